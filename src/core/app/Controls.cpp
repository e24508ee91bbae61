#include "core/app/Controls.h"

namespace vessaro {

void Control::Changed()
{
    if (OnStateChanged)
        OnStateChanged(*this);
}

void Control::SetVisible(bool visible)
{
    if (m_visible != visible) {
        m_visible = visible;
        Changed();
    }
}

void Control::SetEnabled(bool enabled)
{
    if (m_enabled != enabled) {
        m_enabled = enabled;
        Changed();
    }
}

void Control::SetCaption(const std::string& caption)
{
    if (m_caption != caption) {
        m_caption = caption;
        Changed();
    }
}

void Control::SetTone(ControlTone tone)
{
    if (m_tone != tone) {
        m_tone = tone;
        Changed();
    }
}

void Control::SetHint(const std::string& hint)
{
    if (m_hint != hint) {
        m_hint = hint;
        Changed();
    }
}

void CheckControl::SetChecked(bool checked)
{
    if (m_checked == checked)
        return;
    if (checked && m_group) {
        for (CheckControl* sibling : m_group->Buttons()) {
            if (sibling != this && sibling->m_checked) {
                sibling->m_checked = false;
                sibling->Changed();
            }
        }
    }
    m_checked = checked;
    Changed();
    if (OnClick && (Kind() == ControlKind::CheckBox || checked))
        OnClick(*this);
}

std::string ComboControl::Item(int i) const
{
    return (i >= 0 && i < ItemCount()) ? m_items[static_cast<size_t>(i)] : std::string();
}

void ComboControl::SetSelectedIndex(int i)
{
    m_index = (i >= 0 && i < ItemCount()) ? i : -1;
    m_text = Item(m_index);
    Changed();
}

void ComboControl::SetText(const std::string& text)
{
    m_text = text;
    Changed();
}

void ComboControl::SetItems(std::vector<std::string> items)
{
    m_items = std::move(items);
    m_index = -1;
    m_text.clear();
    Changed();
}

void ComboControl::Choose(int i)
{
    SetSelectedIndex(i);
    if (OnChange)
        OnChange(*this);
}

} // namespace vessaro
