// The form description: one table of every named control of the main window (and the
// three Options controls saved with a project), in page and layout order. The document
// creates its controls from it; the widgets, the project file, the field memory, the
// report and the command-line program all read it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "core/app/ApplicationModes.h"
#include "core/app/Controls.h"

namespace vessaro {

struct FormEntry
{
    const char* name = "";
    ControlKind kind = ControlKind::Label;
    PageId page = PageId::tsTemperature;
    const char* parent = "";  ///< enclosing group box, "" for the page itself
    const char* caption = ""; ///< field label, check/radio caption, label, group or page title
    const char* hint = "";
    // number fields and unit selectors
    const char* exampleUnits = "";
    const char* displayUnit = "";
    const char* desiredUnit = "";
    const char* format = "";
    const char* rangeLo = "";
    const char* rangeHi = "";
    const char* text = ""; ///< design-time AsText of a number field
    bool readOnly = false;
    const char* labelName = ""; ///< the named label that carries a field's caption, if any
    // check boxes and radio buttons
    const char* radioGroup = "";
    bool checked = false;
    bool visible = true;
    // the project file
    const char* section = "";
    const char* key = "";
    int saveOrder = 0; ///< position in the project file's registration order, 0 when not saved
    bool highlight = false; ///< a notice shown on a yellow background
    bool staleResults = false; ///< a new value, click or choice hides the results, which no longer match the inputs
    bool link = false;         ///< a label clicked like a button
};

std::span<const FormEntry> FormDescription();
const FormEntry* FindFormEntry(std::string_view name);
/** The entry's position in FormDescription(), or -1 when no entry has that name. */
std::ptrdiff_t FormEntryIndex(std::string_view name);

} // namespace vessaro
