#include "ui/app/PageBuilder.h"

#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

#include "core/app/FormDescription.h"
#include "core/app/ProjectDocument.h"
#include "ui/fields/NumberField.h"
#include "ui/fields/UnitField.h"
#include "ui/fields/ShowErrors.h"

// Resources of a static library are registered by hand, outside any namespace.
static void initResourcesOnce()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace vessaro::ui {

void InitUiResources() { initResourcesOnce(); }

using vessaro::Control;
using vessaro::ControlKind;
using vessaro::FormEntry;

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

void setButtonText(QWidget* button, const QString& text) { static_cast<QAbstractButton*>(button)->setText(text); }

bool isField(ControlKind kind)
{
    return kind == ControlKind::Number || kind == ControlKind::UnitSelector || kind == ControlKind::ComboBox ||
           kind == ControlKind::PipeBox;
}

/** A field that takes the cell of the control before it: no caption and no label of its own. */
bool isBareField(const FormEntry* e)
{
    return e && isField(e->kind) && *e->caption == '\0' && *e->labelName == '\0';
}

/** A wrapping label keeps short captions on one line; only long ones wrap. */
void keepShortCaptionsWhole(QLabel* label)
{
    const QFontMetrics metrics = label->fontMetrics();
    label->setMinimumWidth(std::min(metrics.horizontalAdvance(label->text()) + 2, metrics.averageCharWidth() * 28));
}

/** Rows a description entry takes, to balance the two columns of a page. */
int weightOf(const FormEntry& e, const std::vector<const FormEntry*>& page)
{
    if (!e.visible)
        return 0;
    if (e.kind != ControlKind::Group)
        return 1;
    int rows = 2; // title and frame
    for (const FormEntry* child : page)
        if (e.name == std::string(child->parent))
            rows += weightOf(*child, page);
    return rows;
}

/**
 * A page whose flowing items stand in two columns while its scroll area's viewport is wide
 * enough for them, and in one column (read in the same order) while it is not, as on a small
 * or scaled screen: the page then scrolls down rather than sideways.
 */
class ColumnsPage : public QWidget
{
public:
    ColumnsPage() : m_columnsLayout(new QHBoxLayout), m_left(new QVBoxLayout), m_right(new QVBoxLayout)
    {
        m_columnsLayout->addLayout(m_left, 1);
        m_columnsLayout->addLayout(m_right, 0);
    }

    /** The layout of the columns, for the page's layout to take. */
    QHBoxLayout* columnsLayout() const { return m_columnsLayout; }
    /** The items in reading order; those from split on go to the second column while there are two. */
    void setItems(std::vector<QWidget*> items, size_t split)
    {
        m_items = std::move(items);
        m_split = split;
        place(2);
    }

protected:
    bool event(QEvent* e) override
    {
        // The viewport of a scroll area becomes the parent when the page is put into it.
        if (e->type() == QEvent::ParentChange && parentWidget())
            parentWidget()->installEventFilter(this);
        return QWidget::event(e);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == parentWidget() && e->type() == QEvent::Resize && m_split < m_items.size()) {
            if (m_columns == 2)
                m_twoColumnWidth = layout()->minimumSize().width();
            // The width without a vertical scroll bar, which one column may need and two may not.
            const auto* scroll = qobject_cast<const QAbstractScrollArea*>(parentWidget()->parentWidget());
            const int width = scroll ? scroll->maximumViewportSize().width() : parentWidget()->width();
            place(width < m_twoColumnWidth ? 1 : 2);
        }
        return QWidget::eventFilter(watched, e);
    }

private:
    void place(int columns)
    {
        if (columns == m_columns)
            return;
        m_columns = columns;
        for (QVBoxLayout* column : {m_left, m_right})
            while (QLayoutItem* item = column->takeAt(0))
                delete item; // the widgets stay, children of the page
        for (size_t k = 0; k < m_items.size(); ++k)
            (columns == 1 || k < m_split ? m_left : m_right)->addWidget(m_items[k]);
        m_left->addStretch(1);
        m_right->addStretch(1);
        m_columnsLayout->setStretch(1, columns == 2 && m_split < m_items.size() ? 1 : 0);
    }

    QHBoxLayout* m_columnsLayout;
    QVBoxLayout* m_left;
    QVBoxLayout* m_right;
    std::vector<QWidget*> m_items;
    size_t m_split = 0;
    int m_columns = 0;
    int m_twoColumnWidth = 0;
};

} // namespace

/** A widget whose grid holds rows of a label column and a field-cell column. */
struct PageBuilder::Container
{
    QWidget* widget = nullptr;
    QGridLayout* grid = nullptr;
    int row = 0;
};

PageBuilder::PageBuilder(vessaro::ProjectDocument& doc) : m_doc(doc) {}

PageBuilder::~PageBuilder()
{
    for (auto& [control, updates] : m_updates)
        control->OnStateChanged = nullptr;
}

void PageBuilder::setGroupExtension(const std::string& group, std::function<QWidget*(QWidget*)> factory)
{
    m_extensions[group] = std::move(factory);
}

QWidget* PageBuilder::widget(const std::string& name) const
{
    const auto it = m_widgets.find(name);
    return it == m_widgets.end() ? nullptr : it->second.data();
}

void PageBuilder::remember(Control& control, QWidget* widget)
{
    widget->setObjectName(qs(control.Name()));
    m_widgets[control.Name()] = widget;
}

void PageBuilder::bind(Control& control, std::function<void()> update)
{
    update();
    auto& updates = m_updates[&control];
    updates.push_back(std::move(update));
    control.OnStateChanged = [this](Control& c) {
        for (const auto& u : m_updates[&c])
            u();
        if (onStateChanged)
            onStateChanged(c);
    };
}

void PageBuilder::bindCommon(Control& control, QWidget* widget, std::function<void(QWidget*, const QString&)> setCaption)
{
    QPointer<QWidget> w(widget);
    bind(control, [w, &control, setCaption = std::move(setCaption)] {
        if (!w)
            return;
        if (setCaption)
            setCaption(w, qs(control.Caption()));
        w->setHidden(!control.Visible());
        w->setEnabled(control.Enabled());
        w->setToolTip(qs(control.Hint()));
    });
}

std::vector<const FormEntry*> PageBuilder::childrenOf(const std::string& parent, vessaro::PageId page) const
{
    std::vector<const FormEntry*> out;
    for (const FormEntry& e : vessaro::FormDescription())
        if (e.page == page && parent == e.parent && e.kind != ControlKind::Page && e.kind != ControlKind::Button)
            out.push_back(&e);
    return out;
}

QWidget* PageBuilder::makeLogo(QWidget* parent, int width)
{
    InitUiResources();
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("DravikLogo"));
    QSvgRenderer svg(QStringLiteral(":/vessaro/logo.svg"));
    const QSize logical(width, width * svg.defaultSize().height() / std::max(1, svg.defaultSize().width()));
    const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
    QPixmap pixmap(logical * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(logical)));
    painter.end();
    logo->setPixmap(pixmap);
    logo->setFixedSize(logical);
    logo->setAccessibleName(QStringLiteral("Dravik Lumenhal logo"));
    return logo;
}

QLabel* PageBuilder::makeLabel(const FormEntry& e, QWidget* parent)
{
    Control& control = *m_doc.Find(e.name);
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    remember(control, label);
    if (e.highlight) {
        label->setWordWrap(true);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor(255, 255, 0));
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->setMargin(4);
    }
    if (e.link) {
        // A link in the colour of its tone; activating it is clicking a button of that name.
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        const std::string name = e.name;
        QObject::connect(label, &QLabel::linkActivated, label, [this, name] {
            if (onButtonClicked)
                onButtonClicked(name);
        });
        bindCommon(control, label, [&control](QWidget* w, const QString& text) {
            const QString colour = control.Tone() == vessaro::ControlTone::Good  ? QStringLiteral("#17701f")
                                   : control.Tone() == vessaro::ControlTone::Bad ? QStringLiteral("#b00000")
                                                                                 : w->palette().link().color().name();
            static_cast<QLabel*>(w)->setText(QStringLiteral("<a href=\"open\" style=\"color: %1; font-weight: bold;\">%2</a>")
                                                 .arg(colour, text.toHtmlEscaped()));
            w->setAccessibleName(text);
        });
        return label;
    }
    bindCommon(control, label, [](QWidget* w, const QString& text) { static_cast<QLabel*>(w)->setText(text); });
    return label;
}

QLabel* PageBuilder::makeCaptionLabel(Control& field, QWidget* fieldWidget, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setBuddy(fieldWidget);
    QPointer<QLabel> w(label);
    bind(field, [w, &field] {
        if (!w)
            return;
        w->setText(qs(field.Caption()));
        keepShortCaptionsWhole(w);
        w->buddy()->setAccessibleName(w->text());
        w->setHidden(!field.Visible());
        w->setEnabled(field.Enabled());
    });
    return label;
}

QWidget* PageBuilder::makeCheck(const FormEntry& e, QWidget* parent)
{
    auto& control = m_doc.Check(e.name);
    const bool radio = e.kind == ControlKind::RadioButton;
    QAbstractButton* button = radio ? static_cast<QAbstractButton*>(new QRadioButton(parent))
                                    : static_cast<QAbstractButton*>(new QCheckBox(parent));
    if (radio) {
        // The document keeps radio groups exclusive; Qt's own exclusiveness would fight it. A
        // non-exclusive button group switches that off while the button stays auto-exclusive,
        // which is what makes it a radio button to assistive technology and groups its arrow keys.
        QPointer<QButtonGroup>& group = m_radioGroups[*e.radioGroup ? e.radioGroup : e.parent];
        if (!group) {
            group = new QButtonGroup(parent);
            group->setExclusive(false);
        }
        group->addButton(button);
    }
    remember(control, button);
    bindCommon(control, button, setButtonText);
    QPointer<QAbstractButton> w(button);
    bind(control, [w, &control] {
        if (w)
            w->setChecked(control.Checked());
    });
    QObject::connect(button, &QAbstractButton::clicked, button, [w, radio, &control](bool checked) {
        ShowErrors([&] { control.SetChecked(radio ? true : checked); });
        if (w)
            w->setChecked(control.Checked());
    });
    return button;
}

QWidget* PageBuilder::makeField(const FormEntry& e, QWidget* parent)
{
    Control& control = *m_doc.Find(e.name);
    QWidget* field = nullptr;
    switch (e.kind) {
    case ControlKind::Number: {
        auto* number = new NumberField(m_doc.Num(e.name), parent);
        number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 15);
        field = number;
        break;
    }
    case ControlKind::UnitSelector: {
        auto* unit = new UnitField(m_doc.UnitCtl(e.name).Value(), parent);
        unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
        field = unit;
        break;
    }
    default: {
        auto& combo = m_doc.Combo(e.name);
        auto* box = new QComboBox(parent);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        QPointer<QComboBox> w(box);
        bind(combo, [w, &combo] {
            if (!w)
                return;
            const QSignalBlocker blocker(w);
            QStringList items;
            for (const std::string& item : combo.Items())
                items << qs(item);
            QStringList shown;
            for (int i = 0; i < w->count(); ++i)
                shown << w->itemText(i);
            if (items != shown) {
                w->clear();
                w->addItems(items);
            }
            w->setCurrentIndex(combo.SelectedIndex());
        });
        QObject::connect(box, &QComboBox::activated, box, [w, &combo](int index) {
            ShowErrors([&] { combo.Choose(index); });
            if (w && w->currentIndex() != combo.SelectedIndex()) {
                const QSignalBlocker blocker(w);
                w->setCurrentIndex(combo.SelectedIndex());
            }
        });
        field = box;
        break;
    }
    }
    remember(control, field);
    bindCommon(control, field);
    const auto valueShown = [this, &control] {
        if (onStateChanged)
            onStateChanged(control);
    };
    if (auto* number = qobject_cast<NumberField*>(field))
        QObject::connect(number, &NumberField::displayChanged, field, valueShown);
    else if (auto* unit = qobject_cast<UnitField*>(field))
        QObject::connect(unit, &UnitField::displayChanged, field, valueShown);
    return field;
}

QWidget* PageBuilder::makeButton(const FormEntry& e, QWidget* parent)
{
    Control& control = *m_doc.Find(e.name);
    auto* button = new QPushButton(parent);
    remember(control, button);
    bindCommon(control, button, setButtonText);
    if (buttonToolTip) {
        QPointer<QPushButton> w(button);
        bind(control, [this, w, &e, &control] {
            if (w)
                w->setToolTip(buttonToolTip(e, qs(control.Hint())));
        });
    }
    const std::string name = e.name;
    QObject::connect(button, &QPushButton::clicked, button, [this, name] {
        if (onButtonClicked)
            onButtonClicked(name);
    });
    return button;
}

QWidget* PageBuilder::makeGroup(const FormEntry& e, QWidget* parent)
{
    Control& control = *m_doc.Find(e.name);
    auto* group = new QGroupBox(parent);
    remember(control, group);
    Container box{group, new QGridLayout(group)};
    box.grid->setColumnStretch(1, 1);
    box.grid->setVerticalSpacing(4);
    box.grid->setContentsMargins(8, 6, 8, 6);
    fillContainer(box, childrenOf(e.name, e.page));
    if (const auto ext = m_extensions.find(e.name); ext != m_extensions.end())
        box.grid->addWidget(ext->second(group), box.row++, 0, 1, 2);
    bindCommon(control, group, [](QWidget* w, const QString& text) { static_cast<QGroupBox*>(w)->setTitle(text); });
    return group;
}

void PageBuilder::fillContainer(Container& box, const std::vector<const FormEntry*>& entries)
{
    QHBoxLayout* cell = nullptr;  // the field cell of the last row, if it has one
    QLabel* pendingBuddy = nullptr; // a label waiting for the field that follows it
    Control* rowButton = nullptr;   // the check box or radio button leading a row, until its field comes
    const auto newRow = [&box](QWidget* lead) {
        auto* fieldCell = new QHBoxLayout;
        fieldCell->addStretch(1);
        box.grid->addWidget(lead, box.row, 0);
        box.grid->addLayout(fieldCell, box.row, 1);
        ++box.row;
        return fieldCell;
    };
    const auto fullRow = [&box](QWidget* w) { box.grid->addWidget(w, box.row++, 0, 1, 2); };
    const auto addToCell = [](QHBoxLayout* c, QWidget* w) { c->insertWidget(c->count() - 1, w); };
    // The field's accessible name follows a caption shown beside it.
    const auto nameAfter = [this](Control& captionOf, QWidget* field) {
        QPointer<QWidget> named(field);
        bind(captionOf, [named, &captionOf] {
            if (named)
                named->setAccessibleName(qs(captionOf.Caption()));
        });
    };

    for (size_t i = 0; i < entries.size(); ++i) {
        const FormEntry& e = *entries[i];
        const FormEntry* next = i + 1 < entries.size() ? entries[i + 1] : nullptr;
        switch (e.kind) {
        case ControlKind::Group:
            fullRow(makeGroup(e, box.widget));
            cell = nullptr;
            rowButton = nullptr;
            break;
        case ControlKind::Label: {
            QLabel* label = makeLabel(e, box.widget);
            label->setWordWrap(true);
            rowButton = nullptr;
            if (next && isField(next->kind) && (e.name == std::string(next->labelName) || isBareField(next))) {
                QPointer<QLabel> w(label);
                bind(*m_doc.Find(e.name), [w] {
                    if (w)
                        keepShortCaptionsWhole(w);
                });
                cell = newRow(label);
                pendingBuddy = label;
            } else {
                fullRow(label);
                cell = nullptr;
            }
            break;
        }
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: {
            QWidget* button = makeCheck(e, box.widget);
            if (isBareField(next) && next->visible) {
                cell = newRow(button);
                rowButton = m_doc.Find(e.name);
            } else {
                fullRow(button);
                cell = nullptr;
                rowButton = nullptr;
            }
            break;
        }
        case ControlKind::Number:
        case ControlKind::UnitSelector:
        case ControlKind::ComboBox:
        case ControlKind::PipeBox: {
            QWidget* field = makeField(e, box.widget);
            Control& control = *m_doc.Find(e.name);
            Control* label = nullptr; // the label this field's row begins with
            if (pendingBuddy) {
                pendingBuddy->setBuddy(field);
                label = m_doc.Find(entries[i - 1]->name);
                addToCell(cell, field);
                pendingBuddy = nullptr;
            } else if (*e.caption != '\0') {
                cell = newRow(makeCaptionLabel(control, field, box.widget));
                addToCell(cell, field);
            } else if (cell) {
                addToCell(cell, field);
            } else {
                cell = newRow(new QWidget(box.widget));
                addToCell(cell, field);
            }
            // The accessible name is what a person reads beside the field: its caption (set with
            // the caption's label), its named label, the check box or radio button leading its row,
            // its hint when it shares its row's label with other fields, or else that label.
            if (*e.caption == '\0') {
                if (*e.labelName != '\0')
                    nameAfter(*m_doc.Find(e.labelName), field);
                else if (rowButton)
                    nameAfter(*rowButton, field);
                else if (*e.hint != '\0')
                    field->setAccessibleName(qs(e.hint));
                else if (label)
                    nameAfter(*label, field);
            }
            rowButton = nullptr;
            break;
        }
        default: break;
        }
    }
}

QWidget* PageBuilder::buildPage(vessaro::PageId pageId, int columns)
{
    auto* page = new ColumnsPage;
    page->setObjectName(QString::fromLatin1(vessaro::PageObjectName(pageId)));
    std::vector<const FormEntry*> all;
    for (const FormEntry& e : vessaro::FormDescription())
        if (e.page == pageId)
            all.push_back(&e);

    // Items: each top-level group, and each run of loose controls between them.
    struct Item
    {
        QWidget* widget;
        int weight;
        bool wide;
    };
    std::vector<Item> items;
    const std::vector<const FormEntry*> tops = childrenOf("", pageId);
    for (size_t i = 0; i < tops.size();) {
        if (tops[i]->kind == ControlKind::Group) {
            const bool wide = m_extensions.count(tops[i]->name) > 0;
            items.push_back({makeGroup(*tops[i], page), weightOf(*tops[i], all), wide});
            ++i;
            continue;
        }
        std::vector<const FormEntry*> run;
        while (i < tops.size() && tops[i]->kind != ControlKind::Group)
            run.push_back(tops[i++]);
        Container loose{new QWidget(page), nullptr};
        loose.grid = new QGridLayout(loose.widget);
        loose.grid->setContentsMargins(0, 0, 0, 0);
        loose.grid->setColumnStretch(1, 1);
        fillContainer(loose, run);
        int weight = 0;
        for (const FormEntry* e : run)
            weight += weightOf(*e, all);
        items.push_back({loose.widget, weight, false});
    }

    // Two columns in reading order, split where their heights come closest.
    std::vector<Item> flowing;
    std::vector<Item> wide;
    for (const Item& item : items)
        (item.wide ? wide : flowing).push_back(item);
    const int total = std::accumulate(flowing.begin(), flowing.end(), 0,
                                      [](int sum, const Item& item) { return sum + item.weight; });
    // The left column is filled first, until it holds at least half.
    size_t split = flowing.size();
    int left = 0;
    for (size_t k = 0; columns > 1 && k + 1 < flowing.size(); ++k) {
        left += flowing[k].weight;
        if (2 * left >= total) {
            split = k + 1;
            break;
        }
    }
    auto* pageLayout = new QVBoxLayout(page);
    std::vector<QWidget*> flowingWidgets;
    for (const Item& item : flowing)
        flowingWidgets.push_back(item.widget);
    page->setItems(std::move(flowingWidgets), split);
    pageLayout->addLayout(page->columnsLayout());
    for (const Item& item : wide)
        pageLayout->addWidget(item.widget, 1);
    if (wide.empty())
        pageLayout->addStretch(1);

    auto* foot = new QHBoxLayout;
    for (const FormEntry* e : all)
        if (e->kind == ControlKind::Button)
            foot->addWidget(makeButton(*e, page), 0, Qt::AlignBottom);
    foot->addStretch(1);
    foot->addWidget(makeLogo(page, 120), 0, Qt::AlignBottom);
    pageLayout->addLayout(foot);
    return page;
}

} // namespace vessaro::ui
