// The Qt side of window placement: the screens as monitor rectangles (primary first) and
// the core's placement answers applied to top-level widgets by their frame position.
#pragma once

#include "placement/FormPositioning.h"

class QWidget;

namespace vessaro::ui {

/** Every screen's available area, the primary screen first. */
MonitorList Monitors();
/** The widget's frame in screen pixels (before the first showing, its geometry). */
ScreenRect FrameOf(const QWidget* window);
/** Moves the widget's frame to the rectangle's left and top. */
void MoveFrameTo(QWidget* window, const ScreenRect& where);

/** Centres window over host (CenterFormIn); nothing happens without a host. */
void CenterOver(QWidget* window, const QWidget* host);
/** Centres window on the host's best monitor (CenterOnSameMonitor). */
void CenterOnHostMonitor(QWidget* window, const QWidget* host);

} // namespace vessaro::ui
