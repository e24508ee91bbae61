// Pieces the program's small windows share: the logo picture, the window frame styles
// and the default font.
#pragma once

#include <QString>
#include <QWidget>

class QFont;

namespace vessaro::ui {

/** An SVG picture drawn proportionally inside a fixed box. */
QWidget* MakePicture(const QString& resource, int width, int height, QWidget* parent);
/** The maker's logo (":/vessaro/logo.svg") in a 167 x 65 box. */
QWidget* MakeLogo(QWidget* parent);

/** A dialog with a title bar and no close, minimise or maximise buttons. */
void SetNoBorderIcons(QWidget* window);
/** A dialog with a title bar and a close button only. */
void SetCloseBoxOnly(QWidget* window);
/** The windows' default font, Tahoma 8 pt (substituted where it is not installed). */
QFont DefaultWindowFont(int pointSize = 8, bool bold = false);
/** Paints the window's background white. */
void SetWhiteBackground(QWidget* window);

} // namespace vessaro::ui
