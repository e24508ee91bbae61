#include "ui/checks/DesignChecksWindow.h"

#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScatterSeries>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/app/DesignCheckFields.h"
#include "core/app/DesignCheckText.h"
#include "core/app/ProjectDocument.h"
#include "ui/fields/NumberField.h"
#include "core/physics/GasModel.h"
#include "core/support/Messages.h"
#include "core/units/UnitTable.h"

namespace vessaro::ui {

namespace {

class QtExportDialogs : public ExportDialogs
{
public:
    explicit QtExportDialogs(QWidget* parent) : m_parent(parent) {}
    std::optional<QString> chooseExportFile(const QString& caption, const QString& filter) override
    {
        const QString file = QFileDialog::getSaveFileName(m_parent, caption, QString(), filter);
        if (file.isEmpty())
            return std::nullopt;
        return file;
    }

private:
    QWidget* m_parent;
};

} // namespace

std::unique_ptr<ExportDialogs> MakeQtExportDialogs(QWidget* parent)
{
    return std::make_unique<QtExportDialogs>(parent);
}

namespace {

const AccumulatorType kTypes[] = {AccumulatorType::Bladder, AccumulatorType::Piston, AccumulatorType::Diaphragm};

QString q(const std::string& s) { return QString::fromStdString(s); }

QTableWidgetItem* cell(const std::string& text)
{
    auto* item = new QTableWidgetItem(q(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QLineSeries* levelLine(QChart* chart, const QString& name, double t0, double t1, double y, const QColor& color)
{
    auto* s = new QLineSeries;
    s->setName(name);
    s->append(t0, y);
    s->append(t1, y);
    QPen pen(color);
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(1.5);
    s->setPen(pen);
    chart->addSeries(s);
    return s;
}

void attach(QChart* chart, QValueAxis* x, QValueAxis* y)
{
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

} // namespace

DesignChecksWindow::DesignChecksWindow(ProjectDocument& doc, QWidget* parent)
    : QWidget(parent, Qt::Window), m_doc(doc), m_dialogs(MakeQtExportDialogs(this))
{
    setWindowTitle(QStringLiteral("Design Checks"));
    // On a small or scaled screen the window is made smaller than its content, which scrolls.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll);
    auto* content = new QWidget(scroll);
    auto* contentLayout = new QHBoxLayout(content);
    m_splitter = new QSplitter(content);
    contentLayout->addWidget(m_splitter);
    scroll->setWidget(content);
    m_inputs = new QWidget(m_splitter);
    buildInputs(m_inputs);
    m_tabs = new QTabWidget(m_splitter);
    buildResults();
    m_splitter->addWidget(m_inputs);
    m_splitter->addWidget(m_tabs);
    m_splitter->setStretchFactor(1, 1);
    resize(1240, 820);
    refresh();
}

DesignChecksWindow::~DesignChecksWindow() = default;

void DesignChecksWindow::setExportDialogs(std::unique_ptr<ExportDialogs> dialogs) { m_dialogs = std::move(dialogs); }

void DesignChecksWindow::buildInputs(QWidget* panel)
{
    auto* column = new QVBoxLayout(panel);
    auto* group = new QGroupBox(QStringLiteral("Inputs"), panel);
    auto* form = new QFormLayout(group);
    m_type = new QComboBox(group);
    m_type->setObjectName(QString::fromLatin1(DesignCheckTypeName));
    for (AccumulatorType t : kTypes)
        m_type->addItem(QString::fromLatin1(AccumulatorTypeName(t)));
    form->addRow(QString::fromLatin1(DesignCheckTypeLabel), m_type);
    connect(m_type, &QComboBox::currentIndexChanged, this, &DesignChecksWindow::typeChanged);
    for (const DesignCheckField& f : DesignCheckFields()) {
        auto* field = new NumberField(group);
        field->setComponentName(QString::fromLatin1(f.name));
        LoadDesign(field->value(), f.design);
        field->value().Loaded();
        const char* name = f.name;
        field->value().OnNewValue = [this, name](EngrValue& v) { inputChanged(name, v); };
        if (!f.leftOut) {
            form->addRow(QString::fromUtf8(f.label), field);
            continue;
        }
        // An input that may be left out: empty while it is, and a button to leave it out again.
        field->setPlaceholderText(QStringLiteral("not given"));
        field->setToolTip(QString::fromUtf8(f.leftOut));
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        auto* clear = new QPushButton(QStringLiteral("Clear"), group);
        clear->setObjectName(QStringLiteral("cmdClear") + QString::fromLatin1(name).mid(2));
        clear->setToolTip(QStringLiteral("Leave this input out"));
        connect(clear, &QPushButton::clicked, this, [this, input = f.input] {
            if (!(m_doc.DesignChecks.*input))
                return;
            m_doc.DesignChecks.*input = std::nullopt;
            m_doc.DesignChecksChanged = true;
            refresh();
        });
        row->addWidget(clear);
        form->addRow(QString::fromUtf8(f.label), row);
        static_cast<QLabel*>(form->labelForField(row))->setBuddy(field);
    }
    column->addWidget(group);
    auto* defaults = new QPushButton(QStringLiteral("Restore defaults"), panel);
    defaults->setObjectName(QStringLiteral("cmdChecksDefaults"));
    connect(defaults, &QPushButton::clicked, this, &DesignChecksWindow::restoreDefaults);
    column->addWidget(defaults);
    auto* note = new QLabel(QStringLiteral("The capacity, precharge, pressures and times come from the results of "
                                           "the last calculation. Limits follow the accumulator type until edited."),
                            panel);
    note->setWordWrap(true);
    column->addWidget(note);
    m_reason = new QLabel(panel);
    m_reason->setObjectName(QStringLiteral("lblChecksReason"));
    m_reason->setWordWrap(true);
    m_reason->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    column->addWidget(m_reason);
    column->addStretch(1);
}

void DesignChecksWindow::buildResults()
{
    auto* checksPage = new QWidget(m_tabs);
    auto* v = new QVBoxLayout(checksPage);
    m_verdict = new QLabel(checksPage);
    m_verdict->setObjectName(QStringLiteral("lblChecksVerdictWindow"));
    m_verdict->setWordWrap(true);
    v->addWidget(m_verdict);
    m_checks = makeChecksTable(checksPage, QStringLiteral("sgChecks"));
    v->addWidget(m_checks, 1);
    m_warnings = new QLabel(checksPage);
    m_warnings->setObjectName(QStringLiteral("lblChecksWarnings"));
    m_warnings->setWordWrap(true);
    m_warnings->setStyleSheet(QStringLiteral("color: #8a4b00; font-weight: bold;"));
    v->addWidget(m_warnings);
    for (QLabel** label : {&m_window, &m_governing, &m_precharge, &m_ped, &m_energy}) {
        *label = new QLabel(checksPage);
        (*label)->setWordWrap(true);
        (*label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(*label);
    }
    m_window->setObjectName(QStringLiteral("lblChecksWindow"));
    m_window->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_tabs->addTab(checksPage, QStringLiteral("Checks"));

    auto* tablePage = new QWidget(m_tabs);
    auto* t = new QVBoxLayout(tablePage);
    m_chargingNote = new QLabel(tablePage);
    m_chargingNote->setWordWrap(true);
    t->addWidget(m_chargingNote);
    m_charging = new QTableWidget(0, 4, tablePage);
    m_charging->setObjectName(QStringLiteral("sgChargingTable"));
    m_charging->verticalHeader()->hide();
    m_charging->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->addWidget(m_charging, 1);
    auto* csv = new QPushButton(QStringLiteral("Export CSV..."), tablePage);
    csv->setObjectName(QStringLiteral("cmdChecksExportCsv"));
    connect(csv, &QPushButton::clicked, this, &DesignChecksWindow::askAndExportTable);
    t->addWidget(csv, 0, Qt::AlignRight);
    m_tabs->addTab(tablePage, QStringLiteral("Charging table"));

    auto* curvesPage = new QWidget(m_tabs);
    auto* c = new QVBoxLayout(curvesPage);
    m_pressureChart = new QChartView(curvesPage);
    m_temperatureChart = new QChartView(curvesPage);
    for (QChartView* view : {m_pressureChart, m_temperatureChart}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(220);
        c->addWidget(view, 1);
    }
    m_curveNote = new QLabel(curvesPage);
    m_curveNote->setWordWrap(true);
    c->addWidget(m_curveNote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    struct ExportButton
    {
        const char* name;
        const char* caption;
        QChartView* view;
    };
    for (const ExportButton& b : {ExportButton{"cmdChecksExportPressure", "Export pressure chart...", m_pressureChart},
                                  ExportButton{"cmdChecksExportTemperature", "Export temperature chart...",
                                               m_temperatureChart}}) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), curvesPage);
        button->setObjectName(QString::fromLatin1(b.name));
        QChartView* view = b.view;
        connect(button, &QPushButton::clicked, this, [this, view] { askAndExportChart(view); });
        buttons->addWidget(button);
    }
    c->addLayout(buttons);
    m_tabs->addTab(curvesPage, QStringLiteral("Discharge curves"));

    // A design found by the checks: what it is, above its checks.
    auto designPage = [this](const QString& caption, const QString& labelName, const QString& tableName,
                             QLabel*& label, QTableWidget*& table) {
        auto* page = new QWidget(m_tabs);
        auto* column = new QVBoxLayout(page);
        label = new QLabel(page);
        label->setObjectName(labelName);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(label);
        table = makeChecksTable(page, tableName);
        column->addWidget(table, 1);
        m_tabs->addTab(page, caption);
        return page;
    };
    designPage(QStringLiteral("Size for the temperature range"), QStringLiteral("lblRangeSizing"),
               QStringLiteral("sgRangeChecks"), m_rangeSizing, m_rangeChecks);
    QWidget* selectPage = designPage(QStringLiteral("Standard size"), QStringLiteral("lblSelection"),
                                     QStringLiteral("sgSelectionChecks"), m_selection, m_selectionChecks);
    auto* z2 = static_cast<QVBoxLayout*>(selectPage->layout());
    m_catalogueNote = new QLabel(selectPage);
    m_catalogueNote->setObjectName(QStringLiteral("lblCatalogue"));
    m_catalogueNote->setWordWrap(true);
    m_catalogueNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    z2->addWidget(m_catalogueNote);
}

QTableWidget* DesignChecksWindow::makeChecksTable(QWidget* parent, const QString& name)
{
    auto* table = new QTableWidget(0, 7, parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels({QStringLiteral("Check"), QStringLiteral("Rule and formula"),
                                      QStringLiteral("Value"), QStringLiteral("Limit"), QStringLiteral("Margin"),
                                      QStringLiteral("Result"), QStringLiteral("What to change")});
    table->verticalHeader()->hide();
    table->setWordWrap(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The name and the result as wide as they are; the text columns share the rest (spreadColumns).
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(5, QHeaderView::ResizeToContents);
    // Wrapped rows take the height of their text at the column's present width.
    table->viewport()->installEventFilter(this);
    return table;
}

void DesignChecksWindow::spreadColumns(QTableWidget* table)
{
    // Shares of the width left by the name and the result: rule and formula, value, limit, margin, what to change.
    // Without anything to change, the rule takes the last column's share too.
    const bool fixes = !table->isColumnHidden(6);
    const std::pair<int, double> shares[] = {{1, fixes ? 0.31 : 0.56}, {2, 0.17}, {3, 0.15}, {4, 0.12}, {6, 0.25}};
    QHeaderView* header = table->horizontalHeader();
    const int rest = table->viewport()->width() - header->sectionSize(0) - header->sectionSize(5);
    for (const auto& [column, share] : shares)
        if (!table->isColumnHidden(column))
            header->resizeSection(column, std::max(40, static_cast<int>(rest * share)));
    table->resizeRowsToContents();
}

void DesignChecksWindow::fillChecksTable(QTableWidget* table, const std::vector<CheckRow>& rows)
{
    table->setRowCount(static_cast<int>(rows.size()));
    table->setColumnHidden(6, std::all_of(rows.begin(), rows.end(), [](const CheckRow& r) { return r.fix.empty(); }));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const CheckRow& row = rows[static_cast<size_t>(i)];
        const std::string cells[] = {row.name,   row.rule + "\n" + row.formula,
                                     row.value,  row.limit,
                                     row.margin, row.rating ? "Rating" : row.pass ? "Pass" : "Fail",
                                     row.fix};
        for (int c = 0; c < 7; ++c)
            table->setItem(i, c, cell(cells[c]));
        QTableWidgetItem* result = table->item(i, 5);
        result->setBackground(row.rating ? QColor(0xd8, 0xe4, 0xf8)
                              : row.pass ? QColor(0xc8, 0xf0, 0xc8)
                                         : QColor(0xf8, 0xc0, 0xc0));
        QFont bold = result->font();
        bold.setBold(true);
        result->setFont(bold);
    }
    spreadColumns(table);
}

NumberField* DesignChecksWindow::field(const char* name) const
{
    return findChild<NumberField*>(QString::fromLatin1(name));
}

QPushButton* DesignChecksWindow::button(const char* name) const
{
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

bool DesignChecksWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize)
        for (QTableWidget* table : {m_checks, m_rangeChecks, m_selectionChecks})
            if (table && watched == table->viewport())
                spreadColumns(table);
    return QWidget::eventFilter(watched, e);
}

bool DesignChecksWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        refresh();
    return QWidget::event(e);
}

void DesignChecksWindow::resizeEvent(QResizeEvent* e)
{
    // The results want about twice the inputs' width beside them; a narrower window (a small or
    // scaled screen) shows them below the inputs, and scrolls down to them.
    const int sideBySide = 3 * m_inputs->sizeHint().width();
    m_splitter->setOrientation(e->size().width() >= sideBySide ? Qt::Horizontal : Qt::Vertical);
    QWidget::resizeEvent(e);
}

void DesignChecksWindow::refresh()
{
    std::string reason;
    m_report.reset();
    m_settings.reset();
    if (const auto design = ReadSizedDesign(m_doc, &reason)) {
        m_settings = ResolveSettings(m_doc, m_doc.DesignChecks, *design);
        // The user's catalogue is read again each time, so an edit of it shows at once.
        m_catalogue = m_catalogueFile.empty() ? std::nullopt : ReadCatalogueFile(m_catalogueFile);
        m_sizes = EntriesInForce(m_catalogue);
        CheckScope scope;
        scope.catalogue = &m_sizes;
        DesignCheckOutcome outcome = EvaluateDesignChecks(m_doc, m_doc.DesignChecks, scope);
        // The Results page's verdict follows the inputs changed here.
        ShowDesignVerdict(m_doc, outcome);
        m_report = std::move(outcome.report);
        reason = outcome.reason;
    }
    m_reason->setText(q(m_report ? std::string() : reason));
    m_reason->setVisible(!m_report);
    m_tabs->setEnabled(m_report.has_value());
    showInputs();
    showReport();
    showCurves();
}

void DesignChecksWindow::showInputs()
{
    m_showing = true;
    const DesignCheckInputs& in = m_doc.DesignChecks;
    if (m_settings) {
        m_type->setCurrentIndex(static_cast<int>(
            std::find(std::begin(kTypes), std::end(kTypes), m_settings->type) - std::begin(kTypes)));
    }
    if (m_report && !m_unitsChosen) {
        // Pressures start in the unit of the results.
        const std::string gauge = UnitsOf(m_doc, *m_report).pressure;
        field("enChecksMaxAllowable")->value().SetDisplayUnit(gauge);
        for (const char* name : {"enChecksTolerance", "enChecksCeilingOffset"})
            field(name)->value().SetDisplayUnit(PressureDifferenceUnit(gauge));
        m_unitsChosen = true;
    }
    for (const DesignCheckField& f : DesignCheckFields()) {
        NumberField* w = field(f.name);
        EngrValue& v = w->value();
        if (f.temperature && m_settings && v.DisplayUnit() != m_settings->temperatureUnit)
            v.SetDisplayUnit(m_settings->temperatureUnit);
        const std::optional<double> setting = m_settings ? f.setting(*m_settings) : std::nullopt;
        if (setting)
            v.SetAsMKS(*setting);
        else if (m_settings)
            w->clear();
        // A value the user set shows in bold; a default in the plain font.
        QFont font = w->font();
        font.setBold((in.*f.input).has_value());
        w->setFont(font);
        w->setEnabled(m_settings.has_value());
    }
    m_type->setEnabled(m_settings.has_value());
    QFont font = m_type->font();
    font.setBold(in.type.has_value());
    m_type->setFont(font);
    m_showing = false;
}

void DesignChecksWindow::showReport()
{
    m_checks->setRowCount(0);
    m_rangeChecks->setRowCount(0);
    m_selectionChecks->setRowCount(0);
    m_selection->clear();
    m_catalogueNote->clear();
    m_charging->setRowCount(0);
    m_rangeSizing->clear();
    for (QLabel* l : {m_verdict, m_window, m_governing, m_precharge, m_ped, m_energy, m_chargingNote, m_warnings})
        l->clear();
    if (!m_report)
        return;
    const DesignCheckReport& r = *m_report;
    const CheckUnits u = UnitsOf(m_doc, r);
    m_verdict->setText(q(VerdictText(r)));
    m_verdict->setStyleSheet(r.AllPass() ? QStringLiteral("font-weight: bold; color: #17701f;")
                                         : QStringLiteral("font-weight: bold; color: #b00000;"));
    fillChecksTable(m_checks, CheckRows(r, u));
    m_rangeSizing->setText(q(RangeSizingText(r, u)));
    const bool sized = r.rangeSizing && r.rangeSizing->failure == RangeSizing::Failure::None;
    m_rangeSizing->setStyleSheet(sized ? QStringLiteral("font-weight: bold;")
                                       : QStringLiteral("font-weight: bold; color: #a00000;"));
    if (r.rangeSizing && r.rangeSizing->checks)
        fillChecksTable(m_rangeChecks, CheckRows(*r.rangeSizing->checks, u));
    m_selection->setText(q(SelectionText(r, u)));
    const bool chosen = r.selection && r.selection->failure == StandardSelection::Failure::None &&
                        r.selection->checks && r.selection->checks->AllPass();
    m_selection->setStyleSheet(chosen ? QStringLiteral("font-weight: bold;")
                                      : QStringLiteral("font-weight: bold; color: #a00000;"));
    if (r.selection && r.selection->checks)
        fillChecksTable(m_selectionChecks, CheckRows(*r.selection->checks, u));
    std::string sizes = m_catalogue ? "Sizes from " + m_catalogueFile + " for the types it lists, the built-in bladder "
                                     "sizes for the others."
                                   : "Built-in bladder sizes (generic ratings). Sizes of your own, of any type, go in " +
                                         std::string(CatalogueFileName) + " in the settings folder" +
                                         (m_catalogueFile.empty() ? "." : " (" + m_catalogueFile + ").");
    if (m_catalogue)
        for (const std::string& message : m_catalogue->messages)
            sizes += "\n" + message;
    m_catalogueNote->setText(q(sizes));
    m_window->setText(q(WindowText(r, u)));
    m_window->setStyleSheet(r.window ? QStringLiteral("font-weight: bold;")
                                     : QStringLiteral("font-weight: bold; color: #a00000;"));
    m_governing->setText(q(GoverningText(r, u)));
    m_precharge->setText(q(PrechargeText(r, u)));
    m_ped->setText(q(PressureEquipmentText(r, u)));
    m_energy->setText(q(StoredEnergyText(r)));
    std::string warnings;
    for (const ModelRangeWarning& w : r.warnings)
        warnings += (warnings.empty() ? "" : "\n") + WarningText(w, u);
    m_warnings->setText(q(warnings));
    m_warnings->setVisible(!warnings.empty());

    std::string note = "The precharge to set when the gas is at the charging temperature, so that it is " +
                       QuantityText(r.design.p0, u.pressure, u.punctuation) + " at " +
                       TemperatureText(r.settings.chargingTemperature, u) + ".";
    if (r.settings.tolerance > 0)
        note += " Keep within ± " + QuantityText(r.settings.tolerance, PressureDifferenceUnit(u.pressure), u.punctuation) +
                " of it.";
    if (r.window)
        note += " Anywhere within the window meets the rules that bound the precharge (C1, C2 and a bladder's fluid "
                "left at p1); the design's precharge is marked red where it lies outside.";
    else
        note += " " + WindowText(r, u);
    m_chargingNote->setText(q(note));
    m_charging->setHorizontalHeaderLabels({q("Charging temperature (" + u.temperature + ")"),
                                           q("Precharge to set (" + u.pressure + ")"),
                                           q("Window lowest (" + u.pressure + ")"),
                                           q("Window highest (" + u.pressure + ")")});
    m_charging->setRowCount(static_cast<int>(r.chargingTable.size()));
    auto P = [&](std::optional<double> v) { return v ? QuantityText(*v, u.pressure, u.punctuation) : "-"; };
    for (int i = 0; i < static_cast<int>(r.chargingTable.size()); ++i) {
        const ChargingRow& row = r.chargingTable[static_cast<size_t>(i)];
        m_charging->setItem(i, 0, cell(TemperatureText(row.temperature, u)));
        m_charging->setItem(i, 1, cell(P(row.precharge)));
        m_charging->setItem(i, 2, cell(P(row.low)));
        m_charging->setItem(i, 3, cell(P(row.high)));
        for (int c = 0; c < 4; ++c)
            m_charging->item(i, c)->setToolTip(q(RowNote(row)));
        if (row.charging) {
            for (int c = 0; c < 4; ++c) {
                QTableWidgetItem* item = m_charging->item(i, c);
                item->setBackground(QColor(0xe0, 0xe8, 0xff));
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
        }
        if (row.outside)
            m_charging->item(i, 1)->setBackground(QColor(0xf8, 0xc0, 0xc0));
    }
}

void DesignChecksWindow::showCurves()
{
    auto* pressure = new QChart;
    auto* temperature = new QChart;
    m_curveNote->clear();
    if (m_report) {
        const DesignCheckReport& r = *m_report;
        const CheckUnits u = UnitsOf(m_doc, r);
        const double OneAtm = r.constants.oneAtm;
        auto P = [&](double absolute) { return ConvertFromMKS(absolute - OneAtm, u.pressure); };
        auto T = [&](double kelvin) { return ConvertFromMKS(kelvin, u.temperature); };
        auto* gasP = new QLineSeries;
        gasP->setName(QStringLiteral("Gas pressure"));
        auto* gasT = new QLineSeries;
        gasT->setName(QStringLiteral("Gas temperature"));
        for (const auto* part : {&r.curves.discharge, &r.curves.recharge})
            for (const GasSample& s : *part) {
                gasP->append(s.time, P(s.pressure));
                gasT->append(s.time, T(s.temperature));
            }
        QPen pen(QColor(0x1f, 0x4e, 0xa0));
        pen.setWidthF(2);
        gasP->setPen(pen);
        gasT->setPen(QPen(QColor(0xc0, 0x40, 0x20), 2));
        pressure->addSeries(gasP);
        const double end = r.design.dischargeTime + r.design.chargeTime;
        const auto& d = r.design;
        levelLine(pressure, q("p2 " + QuantityText(d.p2, u.pressure, u.punctuation)), 0, end, P(d.p2 + OneAtm),
                  QColor(0x40, 0x80, 0x40));
        levelLine(pressure, q("p1 " + QuantityText(d.p1, u.pressure, u.punctuation)), 0, end, P(d.p1 + OneAtm),
                  QColor(0xc0, 0x60, 0x00));
        levelLine(pressure, q("p0 " + QuantityText(d.p0, u.pressure, u.punctuation)), 0, end, P(d.p0 + OneAtm),
                  QColor(0x80, 0x80, 0x80));
        double low = P(d.p0 + OneAtm), high = P(d.p2 + OneAtm);
        for (const QPointF& p : gasP->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
        std::string note = "Discharge of " + QuantityText(d.requiredVolume, u.volume, u.punctuation) + " in " +
                           QuantityText(d.dischargeTime, "sec", u.punctuation) + ", recharge in " +
                           QuantityText(d.chargeTime, "sec", u.punctuation) + ", gas starting at " +
                           TemperatureText(r.settings.chargingTemperature, u) + ". ";
        if (r.timeAtP1) {
            auto* mark = new QScatterSeries;
            mark->setName(q("p1 reached at " + QuantityText(*r.timeAtP1, "sec", u.punctuation)));
            mark->setMarkerSize(11);
            mark->setColor(QColor(0xc0, 0x00, 0x00));
            mark->append(*r.timeAtP1, P(d.p1 + OneAtm));
            pressure->addSeries(mark);
            note += "The pressure first reaches p1 at " + QuantityText(*r.timeAtP1, "sec", u.punctuation) + ".";
        } else {
            note += "The discharge ends at " +
                    QuantityText(r.curves.discharge.back().pressure - OneAtm, u.pressure, u.punctuation) +
                    ", above p1.";
        }
        if (r.timeAtP2)
            note += " The recharge reaches p2 at " + QuantityText(*r.timeAtP2, "sec", u.punctuation) +
                    ", where the pump stops.";
        m_curveNote->setText(q(note));
        auto* x = new QValueAxis;
        x->setTitleText(QStringLiteral("Time (sec)"));
        x->setRange(0, end);
        auto* y = new QValueAxis;
        y->setTitleText(q("Pressure (" + u.pressure + ")"));
        const double pad = (high - low) * 0.05;
        y->setRange(low - pad, high + pad);
        y->applyNiceNumbers();
        x->applyNiceNumbers();
        attach(pressure, x, y);
        pressure->setTitle(QStringLiteral("Gas pressure during the discharge and recharge"));

        gasT->setName(q("Gas at " + TemperatureText(r.settings.chargingTemperature, u)));
        temperature->addSeries(gasT);
        // C5: the gas with the surroundings at the lowest and the highest temperature, against the type's limits.
        const std::pair<const GasCycle*, double> extremes[] = {{&r.curvesAtMin, r.settings.minTemperature},
                                                              {&r.curvesAtMax, r.settings.maxTemperature}};
        for (const auto& [cycle, ambient] : extremes) {
            auto* series = new QLineSeries;
            series->setName(q("Gas at " + TemperatureText(ambient, u)));
            for (const auto* part : {&cycle->discharge, &cycle->recharge})
                for (const GasSample& sample : *part)
                    series->append(sample.time, T(sample.temperature));
            const bool cold = cycle == &r.curvesAtMin;
            series->setPen(QPen(cold ? QColor(0x20, 0x60, 0xc0) : QColor(0xd0, 0x80, 0x10), 1.5));
            temperature->addSeries(series);
        }
        const GasTemperatureCheck& c5 = r.C5;
        levelLine(temperature, q("Lowest allowed " + TemperatureText(c5.lowLimit, u)), 0, end, T(c5.lowLimit),
                  QColor(0x60, 0x60, 0x60));
        levelLine(temperature, q("Highest allowed " + TemperatureText(c5.highLimit, u)), 0, end, T(c5.highLimit),
                  QColor(0x60, 0x60, 0x60));
        auto* tx = new QValueAxis;
        tx->setTitleText(QStringLiteral("Time (sec)"));
        tx->setRange(0, end);
        tx->applyNiceNumbers();
        auto* ty = new QValueAxis;
        ty->setTitleText(q("Gas temperature (" + u.temperature + ")"));
        double tlow = std::min(T(c5.lowest), T(c5.lowLimit)), thigh = std::max(T(c5.highest), T(c5.highLimit));
        for (const QPointF& p : gasT->points()) {
            tlow = std::min(tlow, p.y());
            thigh = std::max(thigh, p.y());
        }
        ty->setRange(tlow - 1, thigh + 1);
        ty->applyNiceNumbers();
        attach(temperature, tx, ty);
        temperature->setTitle(QStringLiteral("Gas temperature (C5)"));
    }
    for (QChart* chart : {pressure, temperature}) {
        chart->legend()->setAlignment(Qt::AlignRight);
        chart->setMargins(QMargins(4, 4, 4, 4));
    }
    QChart* oldP = m_pressureChart->chart();
    QChart* oldT = m_temperatureChart->chart();
    m_pressureChart->setChart(pressure);
    m_temperatureChart->setChart(temperature);
    delete oldP;
    delete oldT;
}

void DesignChecksWindow::inputChanged(const char* name, EngrValue& value)
{
    if (m_showing)
        return;
    for (const DesignCheckField& f : DesignCheckFields()) {
        if (std::string(f.name) != name)
            continue;
        m_doc.DesignChecks.*f.input = value.AsMKS();
        if (f.temperature && m_settings && value.DisplayUnit() != m_settings->temperatureUnit)
            m_doc.DesignChecks.temperatureUnit = value.DisplayUnit();
    }
    m_doc.DesignChecksChanged = true;
    refresh();
    emit inputsChanged();
}

void DesignChecksWindow::typeChanged(int index)
{
    if (m_showing || index < 0)
        return;
    DesignCheckInputs& in = m_doc.DesignChecks;
    in.type = kTypes[index];
    // The limits follow the new type.
    in.ceilingFactor.reset();
    in.ceilingOffset.reset();
    in.maxCompressionRatio.reset();
    in.minFluidFraction.reset();
    in.minGasTemperature.reset();
    in.maxGasTemperature.reset();
    m_doc.DesignChecksChanged = true;
    refresh();
    emit inputsChanged();
}

void DesignChecksWindow::restoreDefaults()
{
    if (!m_doc.DesignChecks.AllDefault())
        m_doc.DesignChecksChanged = true;
    m_doc.DesignChecks = {};
    refresh();
    emit inputsChanged();
}

bool DesignChecksWindow::exportChargingTable(const QString& fileName)
{
    if (!m_report)
        return false;
    const CheckUnits u = UnitsOf(m_doc, *m_report);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const std::string csv =
        ChargingTableCsv(m_report->chargingTable, u.temperature, u.pressure);
    return file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size());
}

bool DesignChecksWindow::exportChart(QChartView* view, const QString& fileName)
{
    if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(fileName);
        svg.setSize(view->size());
        svg.setViewBox(QRect(QPoint(0, 0), view->size()));
        svg.setTitle(view->chart()->title());
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        view->render(&painter);
        return painter.end();
    }
    return view->grab().save(fileName, "PNG");
}

void DesignChecksWindow::askAndExportTable()
{
    if (const auto file = m_dialogs->chooseExportFile(QStringLiteral("Export charging table"),
                                                      QStringLiteral("CSV files (*.csv)"))) {
        if (!exportChargingTable(*file))
            showError("Could not write file\r" + file->toStdString());
    }
}

void DesignChecksWindow::askAndExportChart(QChartView* view)
{
    if (const auto file = m_dialogs->chooseExportFile(QStringLiteral("Export chart"),
                                                      QStringLiteral("PNG image (*.png);;SVG drawing (*.svg)"))) {
        if (!exportChart(view, *file))
            showError("Could not write file\r" + file->toStdString());
    }
}

} // namespace vessaro::ui
