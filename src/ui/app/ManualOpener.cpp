#include "app/ManualOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "support/Messages.h"

namespace vessaro::ui {

bool DesktopManualOpener::Open(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

QStringList ManualLocations()
{
    QStringList candidates{QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(ManualFileName))};
#ifdef VESSARO_INSTALL_DOCDIR
    const QString installed = QDir(QStringLiteral(VESSARO_INSTALL_DOCDIR)).filePath(QLatin1String(ManualFileName));
    if (!candidates.contains(installed))
        candidates << installed;
#endif
    return candidates;
}

void ViewUserManual(ManualOpener& opener, const QStringList& candidates)
{
    for (const QString& path : candidates) {
        if (!QFileInfo(path).isFile())
            continue;
        if (!opener.Open(path))
            showError("Could not open file " + QDir::toNativeSeparators(path).toStdString() +
                      "\ror no PDF viewer is installed");
        return;
    }
    showError("Could not find the refrence manual: \r" + candidates.join(QLatin1Char('\r')).toStdString());
}

} // namespace vessaro::ui
