// The seven application modes, their menu captions, and the tab pages each one lists.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vessaro {

enum class ApplicationModeType : unsigned char {
    amtTemperature,
    amtSupplemental,
    amtPulsation,
    amtLineShock,
    amtAuxPower,
    amtSuppMult,
    amtExisting
};

inline constexpr int ApplicationModeCount = 7;

/** The main window's ten tab pages, in page-control order. */
enum class PageId {
    tsTemperature,
    tsExistingAccum,
    tsVolDisp,
    tsSuppMult,
    tsSuppPumpFlow,
    tsAuxPower,
    tsPulse,
    tsHydraulicShock,
    tsPolyExp,
    tsResults,
    Options ///< the Options window, whose three controls belong to the project too
};

inline constexpr int PageCount = 10;

/** The enumerator names, indexed by mode value; the items of cbApplication. */
extern const std::array<const char*, ApplicationModeCount> ApplicationModeStrings;
/** The Application menu captions, indexed by mode value. */
extern const std::array<const char*, ApplicationModeCount> ApplicationModeMenuCaptions;
/** The Application menu's items in menu order. */
extern const std::array<ApplicationModeType, ApplicationModeCount> ApplicationMenuOrder;

const char* PageObjectName(PageId page);
const char* PageCaption(PageId page);
std::optional<PageId> PageFromName(const std::string& name);

/** The pages listed on tabs in a mode, in page-control order. */
std::vector<PageId> ModePages(ApplicationModeType mode);
/** The page made active when the mode is chosen. */
PageId ModeFirstPage(ApplicationModeType mode);

/** The mode named by its enumerator name or a short alias ("supplemental", "shock", ...). */
std::optional<ApplicationModeType> ModeFromName(const std::string& name);

} // namespace vessaro
