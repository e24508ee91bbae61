// Help > "View User Manual": finds "Vessaro_Reference_Manual.pdf" and asks the desktop to
// open it. The opener is an interface so tests see the request without a viewer.
#pragma once

#include <QString>
#include <QStringList>

namespace vessaro::ui {

inline constexpr const char* ManualFileName = "Vessaro_Reference_Manual.pdf";

class ManualOpener
{
public:
    virtual ~ManualOpener() = default;
    /** Opens the file with the program the desktop associates with it; false when that fails. */
    virtual bool Open(const QString& path) = 0;
};

/** QDesktopServices::openUrl over a local file. */
class DesktopManualOpener : public ManualOpener
{
public:
    bool Open(const QString& path) override;
};

/** Beside the executable, then in the installed documentation folder. */
QStringList ManualLocations();
/** Opens the first existing candidate; error boxes when none exists or it cannot be opened. */
void ViewUserManual(ManualOpener& opener, const QStringList& candidates = ManualLocations());

} // namespace vessaro::ui
