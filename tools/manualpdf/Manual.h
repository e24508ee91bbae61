// The manual's Markdown pages laid out into one PDF.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

/** Writes the pages (relative to sourceDir) to out; false after a message on stderr. */
bool WriteManual(const QString& out, const QString& sourceDir, const QStringList& pages);

/** A picture of the program window NAME, or a null image when there is no such name. Example
    projects are read from examplesDir. */
QImage Shot(const QString& name, const QString& examplesDir);
