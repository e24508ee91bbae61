#include "app/ScreenPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace vessaro::ui {

namespace {

ScreenRect ToRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// A window not yet shown has not had its layout's minimum size applied; centre it at its real size.
void SettleSize(QWidget* window)
{
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
}

} // namespace

MonitorList Monitors()
{
    MonitorList monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        monitors.push_back(ToRect(primary->availableGeometry()));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            monitors.push_back(ToRect(screen->availableGeometry()));
    return monitors;
}

ScreenRect FrameOf(const QWidget* window) { return ToRect(window->frameGeometry()); }

void MoveFrameTo(QWidget* window, const ScreenRect& where) { window->move(where.left, where.top); }

void CenterOver(QWidget* window, const QWidget* host)
{
    if (!host)
        return;
    SettleSize(window);
    MoveFrameTo(window, CenterFormIn(FrameOf(window), FrameOf(host)));
}

void CenterOnHostMonitor(QWidget* window, const QWidget* host)
{
    if (!host)
        return;
    SettleSize(window);
    MoveFrameTo(window, CenterOnSameMonitor(FrameOf(window), FrameOf(host), Monitors()));
}

} // namespace vessaro::ui
