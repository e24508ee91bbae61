// Setting a control of the document from text, as a user would: quantity text typed into
// a number field, a check, an item chosen from a list, a unit picked in a selector.
#pragma once

#include <string>

namespace vessaro {

class ProjectDocument;

/**
 * Sets the named control. Numbers take quantity text; check boxes and radio buttons
 * "1"/"0"/"true"/"false"/"yes"/"no"; drop-downs an item's text (any letter case); unit
 * selectors a unit; the pipe-size selector "size|schedule". The inputs of the design checks
 * go by the names of their window's fields (SetDesignCheckText). Answers an error text, empty
 * on success; messages of the control itself go through the message sink as usual.
 */
std::string SetControlText(ProjectDocument& doc, const std::string& name, const std::string& text);

} // namespace vessaro
