// What the INI file needs of a combo box: its name, items, selection and displayed text.
// A Qt combo box and the project document's drop-downs implement it; SimpleComboBox is a
// plain in-memory one.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vessaro {

class ComboBoxModel
{
public:
    virtual ~ComboBoxModel() = default;
    /** Component name, e.g. "cbShockTubeSize". */
    virtual std::string Name() const = 0;
    virtual int ItemCount() const = 0;
    virtual std::string Item(int i) const = 0;
    /** -1 when nothing is selected. */
    virtual int SelectedIndex() const = 0;
    /** Selects item i (-1 for none) without raising a change event. */
    virtual void SetSelectedIndex(int i) = 0;
    /** The displayed text. */
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

/** A drop-down list in memory: selecting an item also shows its text. */
class SimpleComboBox : public ComboBoxModel
{
public:
    explicit SimpleComboBox(std::string name, std::vector<std::string> items = {}, int selected = -1)
        : m_name(std::move(name)), m_items(std::move(items))
    {
        SetSelectedIndex(selected);
    }

    std::string Name() const override { return m_name; }
    int ItemCount() const override { return static_cast<int>(m_items.size()); }
    std::string Item(int i) const override { return inRange(i) ? m_items[static_cast<size_t>(i)] : std::string(); }
    int SelectedIndex() const override { return m_index; }
    /** An index outside the items clears the selection and the text. */
    void SetSelectedIndex(int i) override
    {
        m_index = inRange(i) ? i : -1;
        m_text = Item(m_index);
    }
    std::string Text() const override { return m_text; }
    void SetText(const std::string& text) override { m_text = text; }

    const std::vector<std::string>& Items() const { return m_items; }
    /** Replaces the items; nothing is selected afterwards. */
    void SetItems(std::vector<std::string> items)
    {
        m_items = std::move(items);
        SetSelectedIndex(-1);
    }

private:
    bool inRange(int i) const { return i >= 0 && i < ItemCount(); }

    std::string m_name;
    std::vector<std::string> m_items;
    int m_index = -1;
    std::string m_text;
};

} // namespace vessaro
