// The named controls of the main window as the project document holds them: their
// state (value, check, selection, caption, visibility) lives here, widgets show it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fields/EngrUnitValue.h"
#include "core/fields/EngrValue.h"
#include "core/storage/ComboBoxModel.h"

namespace vessaro {

struct FormEntry;

enum class ControlKind { Number, UnitSelector, CheckBox, RadioButton, ComboBox, PipeBox, Label, Group, Page, Button };

/** How a label's text reads: plain, as good news or as bad news. */
enum class ControlTone { Plain, Good, Bad };

class Control
{
public:
    Control(std::string name, ControlKind kind) : m_name(std::move(name)), m_kind(kind) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return m_name; }
    ControlKind Kind() const { return m_kind; }
    /** The description the control was made from; null for controls made at run time. */
    const FormEntry* Form() const { return m_form; }
    void SetForm(const FormEntry* form) { m_form = form; }

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /** Label text of a field, caption of a check box, radio button, label, group or page. */
    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    const std::string& Hint() const { return m_hint; }
    void SetHint(const std::string& hint);
    ControlTone Tone() const { return m_tone; }
    void SetTone(ControlTone tone);

    /** Notifies views that visibility, enabling, caption, hint, tone or state changed. */
    std::function<void(Control&)> OnStateChanged;

    /** General-purpose integer; the field memory records a control's position in it. */
    int Tag = 0;

protected:
    void Changed();

private:
    std::string m_name;
    ControlKind m_kind;
    const FormEntry* m_form = nullptr;
    bool m_visible = true;
    bool m_enabled = true;
    std::string m_caption;
    std::string m_hint;
    ControlTone m_tone = ControlTone::Plain;
};

/** An engineering number field. */
class NumberControl : public Control
{
public:
    explicit NumberControl(const std::string& name) : Control(name, ControlKind::Number), m_value(name) {}
    EngrValue& Value() { return m_value; }
    const EngrValue& Value() const { return m_value; }

private:
    EngrValue m_value;
};

/** A unit selector. */
class UnitControl : public Control
{
public:
    explicit UnitControl(const std::string& name) : Control(name, ControlKind::UnitSelector), m_value(name) {}
    EngrUnitValue& Value() { return m_value; }
    const EngrUnitValue& Value() const { return m_value; }

private:
    EngrUnitValue m_value;
};

class RadioGroup;

/** A check box, or a radio button when it belongs to a group. */
class CheckControl : public Control
{
public:
    CheckControl(const std::string& name, bool radio)
        : Control(name, radio ? ControlKind::RadioButton : ControlKind::CheckBox)
    {}

    bool Checked() const { return m_checked; }
    /** Sets the state as program code or a click would: a check box fires OnClick when its state
        changes, a radio button when it becomes checked (its checked siblings are unchecked first). */
    void SetChecked(bool checked);
    /** Sets the state without any event or sibling change (form loading). */
    void InitChecked(bool checked) { m_checked = checked; }

    RadioGroup* Group() const { return m_group; }
    void SetGroup(RadioGroup* group) { m_group = group; }

    std::function<void(CheckControl&)> OnClick;

private:
    bool m_checked = false;
    RadioGroup* m_group = nullptr;
};

/** The radio buttons of one group: checking one unchecks its siblings. */
class RadioGroup
{
public:
    explicit RadioGroup(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    const std::vector<CheckControl*>& Buttons() const { return m_buttons; }
    void Add(CheckControl* button) { m_buttons.push_back(button); }

private:
    std::string m_name;
    std::vector<CheckControl*> m_buttons;
};

/** A drop-down list. Selecting through SetSelectedIndex raises no change event; a user's
    choice goes through Choose, which fires OnChange. */
class ComboControl : public Control, public ComboBoxModel
{
public:
    explicit ComboControl(const std::string& name, ControlKind kind = ControlKind::ComboBox) : Control(name, kind) {}

    std::string Name() const override { return Control::Name(); }
    int ItemCount() const override { return static_cast<int>(m_items.size()); }
    std::string Item(int i) const override;
    int SelectedIndex() const override { return m_index; }
    void SetSelectedIndex(int i) override;
    std::string Text() const override { return m_text; }
    void SetText(const std::string& text) override;

    const std::vector<std::string>& Items() const { return m_items; }
    /** Replaces the items and clears the selection and text. */
    void SetItems(std::vector<std::string> items);
    /** Selects item i as the user does, then fires OnChange. */
    void Choose(int i);

    std::function<void(ComboControl&)> OnChange;

private:
    std::vector<std::string> m_items;
    int m_index = -1;
    std::string m_text;
};

/** A label, group box, tab page or button: caption, visibility and enabling only. */
class PlainControl : public Control
{
public:
    using Control::Control;
};

} // namespace vessaro
