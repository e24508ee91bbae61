#include "core/app/ControlText.h"

#include "core/app/DesignCheckFields.h"
#include "core/app/ProjectDocument.h"
#include "core/units/TextTools.h"

namespace vessaro {

std::string SetControlText(ProjectDocument& doc, const std::string& name, const std::string& text)
{
    Control* control = doc.Find(name);
    if (!control && (name == DesignCheckTypeName || FindDesignCheckField(name)))
        return SetDesignCheckText(doc, name, text);
    if (!control)
        return "There is no control named " + name;
    switch (control->Kind()) {
    case ControlKind::Number: {
        if (!static_cast<NumberControl*>(control)->Value().SetAsText(text))
            return "The value " + text + " was not accepted by " + name;
        return {};
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        const std::string t = UpperCase(Trim(text));
        if (t == "1" || t == "TRUE" || t == "YES" || t == "ON")
            static_cast<CheckControl*>(control)->SetChecked(true);
        else if (t == "0" || t == "FALSE" || t == "NO" || t == "OFF")
            static_cast<CheckControl*>(control)->SetChecked(false);
        else
            return "A check box or radio button takes 1 or 0, not " + text;
        return {};
    }
    case ControlKind::ComboBox:
    case ControlKind::PipeBox: {
        auto* combo = static_cast<ComboControl*>(control);
        if (control->Kind() == ControlKind::PipeBox) {
            const size_t bar = text.find('|');
            auto& box = *static_cast<PipeBoxControl*>(control);
            const std::vector<std::string>& sizes = box.Box().SizeCaptions();
            const std::string size = Trim(text.substr(0, bar));
            for (int i = 0; i < static_cast<int>(sizes.size()); ++i)
                if (SameText(sizes[static_cast<size_t>(i)], size)) {
                    box.Choose(i);
                    if (bar != std::string::npos)
                        return SetControlText(doc, "cbShockPipeSchedule", text.substr(bar + 1));
                    return {};
                }
            return "There is no pipe size " + size;
        }
        for (int i = 0; i < combo->ItemCount(); ++i)
            if (SameText(Trim(combo->Item(i)), Trim(text))) {
                if (name == "cbApplication")
                    doc.SetApplicationMode(static_cast<ApplicationModeType>(i));
                else
                    combo->Choose(i);
                return {};
            }
        return "There is no item " + text + " in " + name;
    }
    case ControlKind::UnitSelector: {
        EngrUnitValue& value = static_cast<UnitControl*>(control)->Value();
        value.SetDisplayUnit(Trim(text));
        return value.DisplayUnit() == Trim(text) ? std::string() : "The unit " + text + " was not accepted by " + name;
    }
    default: return name + " is not an input";
    }
}

} // namespace vessaro
