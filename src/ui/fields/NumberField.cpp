#include "ui/fields/NumberField.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "ui/fields/FormatPopup.h"
#include "ui/fields/ShowErrors.h"
#include "ui/fields/UnitMenu.h"

namespace vessaro::ui {

namespace {

// Focus that goes to a pop-up or another window and comes back is no exit and
// no entry: the field's edit goes on.
bool transientFocusChange(const QFocusEvent* event)
{
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}

/** Enter and Escape; with Ctrl, Enter is the window's (it calculates). */
bool isEnterOrEscape(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return true;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !event->modifiers().testFlag(Qt::ControlModifier);
}

/** The units the field's menu offers, as the line that follows a refused unit. */
std::string acceptedUnits(const vessaro::EngrValue& value)
{
    std::string units;
    for (const vessaro::UnitPopupItem& item : value.Popup())
        if (item.command == vessaro::UnitPopupItem::Command::Unit)
            units += (units.empty() ? "" : ", ") + item.caption;
    return "Accepted units: " + units;
}

/**
 * While it lives, the field's messages are shown under its caption (its accessible name, what a
 * person reads beside it); after a typed unit of another kind, the error adds the units it takes.
 */
class FieldMessages : public vessaro::MessageSink
{
public:
    FieldMessages(NumberField& field, bool typed)
        : m_field(field), m_typed(typed), m_target(vessaro::messageSink()), m_scope(*this)
    {
    }

    vessaro::MsgAnswer message(vessaro::MsgKind kind, vessaro::MsgButtons buttons, const std::string& text) override
    {
        std::string shown = text;
        if (kind == vessaro::MsgKind::Error && m_typed && m_field.value().UnitRefused() &&
            !m_field.value().Popup().empty())
            shown += '\r' + acceptedUnits(m_field.value());
        return m_target.titledMessage(kind, buttons, m_field.accessibleName().toStdString(), shown);
    }

private:
    NumberField& m_field;
    bool m_typed;
    vessaro::MessageSink& m_target;
    vessaro::ScopedMessageSink m_scope;
};

} // namespace

NumberField::NumberField(QWidget* parent)
    : QLineEdit(parent), m_ownValue(std::make_unique<vessaro::EngrValue>()), m_value(m_ownValue.get())
{
    bind();
}

NumberField::NumberField(vessaro::EngrValue& value, QWidget* parent) : QLineEdit(parent), m_value(&value)
{
    setObjectName(QString::fromStdString(value.Name()));
    bind();
}

NumberField::~NumberField()
{
    if (!m_ownValue)
        m_value->OnDisplayChanged = nullptr;
}

void NumberField::bind()
{
    m_value->OnDisplayChanged = [this] {
        showValue();
        emit displayChanged();
    };
    showValue();
}

void NumberField::setComponentName(const QString& name)
{
    setObjectName(name);
    m_value->SetName(name.toStdString());
}

void NumberField::showValue()
{
    const QString shown = QString::fromStdString(m_value->EditText());
    if (shown != text())
        setText(shown);
    setReadOnly(m_value->ReadOnly());
}

void NumberField::parsePendingText()
{
    // A read-only field's text is never the user's, so it is never parsed.
    if (m_parsing || isReadOnly() || !m_keyWasPressed || text() == m_entryText)
        return;
    m_parsing = true;
    bool accepted = false;
    {
        FieldMessages messages(*this, true);
        ShowErrors([&] { accepted = m_value->SetAsText(text().toStdString()); });
    }
    m_parsing = false;
    if (accepted)
        return;
    // After the error the field is where the correction goes: focused, its text selected.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

bool NumberField::event(QEvent* event)
{
    // Enter and Escape belong to the field, not to a shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride && isEnterOrEscape(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        parsePendingText();
        event->accept();
        return;
    case Qt::Key_Escape:
        // The text at entry, unless a value was taken since (Enter, or a change made elsewhere): the field
        // never shows a text other than its value's once the typing is undone.
        if (!isReadOnly())
            setText(QString::fromStdString(m_value->EditText()));
        event->accept();
        return;
    default:
        if (!isReadOnly())
            m_keyWasPressed = true;
        QLineEdit::keyPressEvent(event);
    }
}

void NumberField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (transientFocusChange(event) && m_entered)
        return;
    m_entered = true;
    m_entryText = text();
    m_keyWasPressed = false;
    const qsizetype blank = m_entryText.indexOf(QLatin1Char(' '));
    setSelection(0, int(blank < 0 ? m_entryText.size() : blank));
}

void NumberField::focusOutEvent(QFocusEvent* event)
{
    if (!transientFocusChange(event)) {
        m_entered = false;
        parsePendingText();
    }
    QLineEdit::focusOutEvent(event);
}

void NumberField::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A word is what lies between blanks, with the blanks after it, as in the
    // edit control of the platform this field comes from; Qt's own words would
    // split a number such as 3,000.00 at its punctuation.
    const QString shown = text();
    const qsizetype length = shown.size();
    const auto blank = [&](qsizetype i) { return shown[i] == QLatin1Char(' '); };
    qsizetype at = cursorPositionAt(event->position().toPoint());
    if (at == length || (at > 0 && blank(at) && !blank(at - 1)))
        --at; // the click ended a word: that word
    if (at < 0)
        return;
    qsizetype start = at;
    qsizetype end = at;
    while (start > 0 && blank(start - 1) == blank(at))
        --start;
    while (end < length && blank(end) == blank(at))
        ++end;
    while (end < length && blank(end))
        ++end;
    setSelection(int(start), int(end - start));
    while (hasSelectedText() && selectedText().endsWith(QLatin1Char(' ')))
        setSelection(selectionStart(), selectionLength() - 1);
}

void NumberField::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    parsePendingText();
    if (m_value->Popup().empty())
        return;
    auto* menu = new UnitMenu(m_value->Popup(), this);
    connect(menu, &UnitMenu::triggered, this, &NumberField::onMenuItem);
    menu->popup(event->globalPos());
}

void NumberField::onMenuItem(const vessaro::UnitPopupItem& item)
{
    using Command = vessaro::UnitPopupItem::Command;
    switch (item.command) {
    case Command::Unit: {
        FieldMessages messages(*this, false);
        ShowErrors([&] { m_value->PopupOnClick(item.caption); });
        break;
    }
    case Command::Floating: m_value->PopupSci(); break;
    case Command::FixedFormat: PopUpFormat(); break;
    case Command::Separator: break;
    }
}

void NumberField::PopUpFormat()
{
    FormatPopup dialog(this);
    dialog.Initialize(*this);
    if (dialog.exec() == QDialog::Accepted)
        m_value->PopupFormat(dialog.GetNewFormat());
}

} // namespace vessaro::ui
