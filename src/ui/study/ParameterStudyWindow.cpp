#include "ui/study/ParameterStudyWindow.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/app/ProjectDocument.h"
#include "core/storage/ExtendedIniFile.h"
#include "core/support/Messages.h"
#include "ui/checks/DesignChecksWindow.h"

namespace vessaro::ui {

namespace {

constexpr long kMaxPoints = 1000;
constexpr auto kSeparators = fppSeparatorType::fppRegionalSeparators;
const char* const kDefaultResults[] = {"enResultsAccumulatorCapacity", "enResultsPrechargePres"};

QString q(const std::string& s) { return QString::fromStdString(s); }

/** A line edit with its caption as accessible name. */
QLineEdit* entry(QWidget* parent, const char* objectName, const QString& accessibleName)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setAccessibleName(accessibleName);
    return edit;
}

/** Selects the item whose data is name; false when there is none. */
bool choose(QComboBox* box, const QString& name)
{
    const int i = box->findData(name);
    if (i >= 0)
        box->setCurrentIndex(i);
    return i >= 0;
}

} // namespace

ParameterStudyWindow::ParameterStudyWindow(ProjectDocument& doc, QWidget* parent)
    : QWidget(parent, Qt::Window), m_doc(doc), m_dialogs(MakeQtExportDialogs(this)),
      m_jobs(std::max(1u, std::thread::hardware_concurrency()))
{
    setWindowTitle(QStringLiteral("Parameter Study"));
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(40);
    connect(&m_showTimer, &QTimer::timeout, this, &ParameterStudyWindow::showArrived);
    setObjectName(QStringLiteral("frmParameterStudy"));
    // On a small or scaled screen the window is made smaller than its content, which scrolls.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll);
    m_splitter = new QSplitter(scroll);
    m_splitter->setChildrenCollapsible(false);
    m_entries = buildEntries();
    m_splitter->addWidget(m_entries);
    m_splitter->addWidget(buildResults());
    m_splitter->setStretchFactor(1, 1);
    scroll->setWidget(m_splitter);
    const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    resize(110 * em, 46 * fontMetrics().height());
    setRunning(false);
    refresh();
}

ParameterStudyWindow::~ParameterStudyWindow()
{
    if (m_cancel)
        m_cancel->store(true);
    if (m_worker.joinable())
        m_worker.join();
}

void ParameterStudyWindow::setExportDialogs(std::unique_ptr<ExportDialogs> dialogs) { m_dialogs = std::move(dialogs); }

QWidget* ParameterStudyWindow::buildEntries()
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);

    const auto inputGroup = [&](const QString& title, const QString& suffix, QComboBox*& box, QLineEdit*& from,
                                QLineEdit*& to, QLineEdit*& points, const char* names[4]) {
        auto* group = new QGroupBox(title, panel);
        auto* form = new QFormLayout(group);
        box = new QComboBox(group);
        box->setObjectName(QString::fromLatin1(names[0]));
        box->setAccessibleName(QStringLiteral("Input") + suffix);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(30);
        from = entry(group, names[1], QStringLiteral("From") + suffix);
        to = entry(group, names[2], QStringLiteral("To") + suffix);
        points = entry(group, names[3], QStringLiteral("Points") + suffix);
        const auto row = [&](const QString& caption, QWidget* field) {
            auto* label = new QLabel(caption, group);
            label->setBuddy(field);
            form->addRow(label, field);
        };
        row(QStringLiteral("&Input"), box);
        row(QStringLiteral("&From"), from);
        row(QStringLiteral("To"), to); // a mnemonic would split "To" and clip its kerned "o"
        row(QStringLiteral("&Points"), points);
        for (QLineEdit* e : {from, to, points})
            connect(e, &QLineEdit::returnPressed, this, &ParameterStudyWindow::run);
        column->addWidget(group);
        return group;
    };
    const char* first[4] = {"cbStudyInput", "edStudyFrom", "edStudyTo", "edStudyPoints"};
    const char* second[4] = {"cbStudyInput2", "edStudyFrom2", "edStudyTo2", "edStudyPoints2"};
    inputGroup(QStringLiteral("Input to vary"), QString(), m_input, m_from, m_to, m_points, first);
    m_points->setText(QStringLiteral("11"));
    QGroupBox* group2 = inputGroup(QStringLiteral("Second input: one curve per value"),
                                   QStringLiteral(" (second input)"), m_input2, m_from2, m_to2, m_points2, second);
    // The mnemonics belong to the first input; the second group's labels go without.
    for (QLabel* label : group2->findChildren<QLabel*>())
        label->setText(label->text().remove(QLatin1Char('&')));
    m_points2->setText(QStringLiteral("3"));
    connect(m_input2, &QComboBox::currentIndexChanged, this, [this](int index) {
        for (QLineEdit* e : {m_from2, m_to2, m_points2})
            e->setEnabled(index > 0 && !running());
    });

    auto* resultsLabel = new QLabel(QStringLiteral("R&esults"), panel);
    column->addWidget(resultsLabel);
    m_results = new QListWidget(panel);
    m_results->setObjectName(QStringLiteral("lstStudyResults"));
    m_results->setAccessibleName(QStringLiteral("Results"));
    resultsLabel->setBuddy(m_results);
    column->addWidget(m_results, 1);

    auto* buttons = new QHBoxLayout;
    m_run = new QPushButton(QStringLiteral("&Run"), panel);
    m_run->setObjectName(QStringLiteral("cmdStudyRun"));
    m_run->setAccessibleName(QStringLiteral("Run"));
    connect(m_run, &QPushButton::clicked, this, &ParameterStudyWindow::run);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), panel);
    m_cancelButton->setObjectName(QStringLiteral("cmdStudyCancel"));
    m_cancelButton->setToolTip(QStringLiteral("Stop the study (Esc)"));
    connect(m_cancelButton, &QPushButton::clicked, this, &ParameterStudyWindow::cancel);
    buttons->addWidget(m_run);
    buttons->addWidget(m_cancelButton);
    column->addLayout(buttons);
    m_tradeOff = new QPushButton(QStringLiteral("Pump / accumulator &trade-off"), panel);
    m_tradeOff->setObjectName(QStringLiteral("cmdStudyTradeOff"));
    m_tradeOff->setAccessibleName(QStringLiteral("Pump / accumulator trade-off"));
    m_tradeOff->setToolTip(QStringLiteral("The actual pump flow from just above the minimum pump flow to the peak "
                                          "demand, against the required capacity"));
    connect(m_tradeOff, &QPushButton::clicked, this, &ParameterStudyWindow::runTradeOff);
    column->addWidget(m_tradeOff);
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("pbStudyProgress"));
    m_progress->setAccessibleName(QStringLiteral("Progress"));
    m_progress->setFormat(QStringLiteral("%v of %m points"));
    column->addWidget(m_progress);
    m_status = new QLabel(panel);
    m_status->setObjectName(QStringLiteral("lblStudyStatus"));
    m_status->setWordWrap(true);
    column->addWidget(m_status);
    return panel;
}

QWidget* ParameterStudyWindow::buildResults()
{
    m_tabs = new QTabWidget;
    m_tabs->setMinimumHeight(26 * fontMetrics().height());
    auto* page = new QWidget(m_tabs);
    auto* v = new QVBoxLayout(page);
    m_tableWidget = new QTableWidget(0, 0, page);
    m_tableWidget->setObjectName(QStringLiteral("sgStudyTable"));
    m_tableWidget->setAccessibleName(QStringLiteral("Study table"));
    m_tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableWidget->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(m_tableWidget, 1);
    auto* csv = new QPushButton(QStringLiteral("Export CSV..."), page);
    csv->setObjectName(QStringLiteral("cmdStudyExportCsv"));
    connect(csv, &QPushButton::clicked, this, &ParameterStudyWindow::askAndExportTable);
    v->addWidget(csv, 0, Qt::AlignRight);
    m_tabs->addTab(page, QStringLiteral("Table"));
    return m_tabs;
}

QLabel* ParameterStudyWindow::chartNote(size_t chart) const
{
    return chart < m_chartNotes.size() ? m_chartNotes[chart] : nullptr;
}

bool ParameterStudyWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !running())
        refresh();
    return QWidget::event(e);
}

void ParameterStudyWindow::closeEvent(QCloseEvent* e)
{
    cancel();
    QWidget::closeEvent(e);
}

void ParameterStudyWindow::resizeEvent(QResizeEvent* e)
{
    // The table and charts want 60 characters beside the entries; a narrower window (a small or
    // scaled screen) shows them below the entries, and scrolls down to them.
    const int sideBySide = m_entries->sizeHint().width() + 60 * fontMetrics().averageCharWidth();
    m_splitter->setOrientation(e->size().width() >= sideBySide ? Qt::Horizontal : Qt::Vertical);
    QWidget::resizeEvent(e);
}

void ParameterStudyWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && running()) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(e);
}

void ParameterStudyWindow::refresh()
{
    m_copy = ProjectCopy(m_doc);
    m_fileName = m_doc.MyFileName();
    const std::vector<StudyField> inputs = StudyInputFields(m_doc);
    const bool sameInputs = inputs.size() == m_inputFields.size() &&
                            std::equal(inputs.begin(), inputs.end(), m_inputFields.begin(),
                                       [](const StudyField& a, const StudyField& b) { return a.name == b.name; });
    m_inputFields = inputs;
    if (!sameInputs)
        fillInputBoxes();
    const std::vector<StudyField> before = m_probe.results;
    m_probe = ProbeStudy(m_fileName, *m_copy, kSeparators);
    if (before.size() != m_probe.results.size() ||
        !std::equal(before.begin(), before.end(), m_probe.results.begin(),
                    [](const StudyField& a, const StudyField& b) { return a.name == b.name; }))
        fillResults();
    m_tradeOff->setVisible(m_probe.tradeOff.has_value());
}

void ParameterStudyWindow::fillInputBoxes()
{
    const QString first = m_input->currentData().toString();
    const QString second = m_input2->currentData().toString();
    m_input->clear();
    m_input2->clear();
    m_input2->addItem(QStringLiteral("(none)"), QString());
    for (const StudyField& f : m_inputFields) {
        m_input->addItem(q(f.caption), q(f.name));
        m_input2->addItem(q(f.caption), q(f.name));
    }
    choose(m_input, first);
    if (!choose(m_input2, second))
        m_input2->setCurrentIndex(0);
}

void ParameterStudyWindow::fillResults()
{
    QStringList checked;
    for (int i = 0; i < m_results->count(); ++i)
        if (m_results->item(i)->checkState() == Qt::Checked)
            checked << m_results->item(i)->data(Qt::UserRole).toString();
    if (m_results->count() == 0)
        for (const char* name : kDefaultResults)
            checked << QString::fromLatin1(name);
    m_results->clear();
    for (const StudyField& f : m_probe.results) {
        auto* item = new QListWidgetItem(q(f.caption), m_results);
        item->setData(Qt::UserRole, q(f.name));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(q(f.name)) ? Qt::Checked : Qt::Unchecked);
    }
    // A mode without capacity or precharge (temperature effects) shows its first result.
    const bool anyChecked = std::any_of(m_probe.results.begin(), m_probe.results.end(),
                                        [&](const StudyField& f) { return checked.contains(q(f.name)); });
    if (!checked.isEmpty() && !anyChecked && m_results->count() > 0)
        m_results->item(0)->setCheckState(Qt::Checked);
    // Every result in sight, up to ten.
    const int rows = std::clamp(m_results->count(), 3, 10);
    const int rowHeight = m_results->count() > 0 ? m_results->sizeHintForRow(0) : fontMetrics().height();
    m_results->setMinimumHeight(rows * rowHeight + 2 * m_results->frameWidth());
}

void ParameterStudyWindow::setRunning(bool isRunning)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_input, m_from, m_to, m_points, m_input2, m_results, m_run, m_tradeOff})
        w->setEnabled(!isRunning);
    for (QLineEdit* e : {m_from2, m_to2, m_points2})
        e->setEnabled(!isRunning && m_input2->currentIndex() > 0);
    m_cancelButton->setEnabled(isRunning);
}

bool ParameterStudyWindow::readInput(QComboBox* box, QLineEdit* from, QLineEdit* to, QLineEdit* points,
                                     const QString& which, SweepInput& input)
{
    SweepLimits limits;
    limits.maxCount = kMaxPoints;
    limits.distinctEnds = true;
    limits.separators = kSeparators;
    // The study's entries are read against the project as it stands.
    const auto error = ReadSweepInput(m_doc, box->currentData().toString().toStdString(), from->text().toStdString(),
                                      to->text().toStdString(), points->text().toStdString(), limits, input);
    if (!error)
        return true;
    QLineEdit* focus = from;
    std::string message;
    switch (error->problem) {
    case SweepProblem::Count:
        focus = points;
        message = "Points" + which.toStdString() + " must be a whole number from 2 to 1,000, not \"" +
                  points->text().toStdString() + "\"";
        break;
    case SweepProblem::From: message = "From" + which.toStdString() + ": " + error->detail; break;
    case SweepProblem::To:
        focus = to;
        message = "To" + which.toStdString() + ": " + error->detail;
        break;
    case SweepProblem::SameEnds:
        focus = to;
        message = "From and To" + which.toStdString() + " must differ";
        break;
    default: message = "Input" + which.toStdString() + ": choose a number field to vary"; break;
    }
    showError(message);
    focus->setFocus(Qt::OtherFocusReason);
    focus->selectAll();
    return false;
}

bool ParameterStudyWindow::run()
{
    if (running())
        return false;
    std::vector<SweepInput> inputs(1);
    std::vector<StudyField> inputFields;
    if (!readInput(m_input, m_from, m_to, m_points, QString(), inputs[0]))
        return false;
    inputFields.push_back(m_inputFields[static_cast<size_t>(m_input->currentIndex())]);
    if (m_input2->currentIndex() > 0) {
        if (m_input2->currentIndex() - 1 == m_input->currentIndex()) {
            showError("Input (second input) must be another field than Input");
            m_input2->setFocus(Qt::OtherFocusReason);
            return false;
        }
        inputs.emplace_back();
        if (!readInput(m_input2, m_from2, m_to2, m_points2, QStringLiteral(" (second input)"), inputs[1]))
            return false;
        inputFields.push_back(m_inputFields[static_cast<size_t>(m_input2->currentIndex() - 1)]);
    }
    m_chosen.clear();
    for (int i = 0; i < m_results->count(); ++i)
        if (m_results->item(i)->checkState() == Qt::Checked)
            m_chosen.push_back(m_probe.results[static_cast<size_t>(i)]);

    m_table = std::make_unique<StudyTable>(inputs, inputFields, m_chosen, kSeparators);
    // Questions are answered No, as vessaro-cli sweep answers them.
    auto sweep = std::make_shared<const ParameterSweep>(m_fileName, m_copy, std::move(inputs), false);
    m_pointCount = sweep->PointCount();

    const std::vector<std::string> header = m_table->Header();
    m_tableWidget->clear();
    m_tableWidget->setRowCount(0);
    m_tableWidget->setColumnCount(static_cast<int>(header.size()));
    QStringList labels;
    for (const std::string& h : header)
        labels << q(h);
    m_tableWidget->setHorizontalHeaderLabels(labels);
    while (m_tabs->count() > 1)
        delete m_tabs->widget(1);
    m_charts.clear();
    m_chartNotes.clear();
    m_progress->setRange(0, static_cast<int>(m_pointCount));
    m_progress->setValue(0);
    m_status->clear();
    setRunning(true);

    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_worker = std::thread([this, sweep, cancel = m_cancel, jobs = m_jobs] {
        QString error;
        try {
            sweep->Run(
                jobs,
                [this](size_t, SweepPoint&& point) {
                    // The table grows at most 25 times a second: drawing it at every point would
                    // keep the window's thread busier than the calculation.
                    std::lock_guard lock(m_arrivedMutex);
                    m_arrived.push_back(std::move(point));
                    if (m_arrived.size() == 1)
                        QMetaObject::invokeMethod(
                            this,
                            [this] {
                                if (!m_showTimer.isActive())
                                    m_showTimer.start();
                            },
                            Qt::QueuedConnection);
                },
                cancel.get());
        } catch (const std::exception& e) {
            error = QString::fromStdString(e.what());
        }
        QMetaObject::invokeMethod(
            this, [this, error] { studyEnded(error); }, Qt::QueuedConnection);
    });
    return true;
}

void ParameterStudyWindow::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void ParameterStudyWindow::showArrived()
{
    std::vector<SweepPoint> points;
    {
        std::lock_guard lock(m_arrivedMutex);
        points.swap(m_arrived);
    }
    if (points.empty() || (m_cancel && m_cancel->load()))
        return; // points handed on after Cancel are not shown
    int row = m_tableWidget->rowCount();
    m_tableWidget->setRowCount(row + static_cast<int>(points.size()));
    for (const SweepPoint& point : points) {
        m_table->Add(point);
        const std::vector<std::string>& cells = m_table->Rows().back();
        for (size_t c = 0; c < cells.size(); ++c)
            m_tableWidget->setItem(row, static_cast<int>(c), new QTableWidgetItem(q(cells[c])));
        ++row;
    }
    m_progress->setValue(row);
}

void ParameterStudyWindow::studyEnded(const QString& error)
{
    m_worker.join();
    m_showTimer.stop();
    showArrived();
    const bool cancelled = m_cancel->load();
    setRunning(false);
    // Fitted once at the end: fitting the columns at every new row would measure every row each time.
    m_tableWidget->resizeColumnsToContents();
    showCharts();
    if (m_showChart && m_tabs->count() > 1)
        m_tabs->setCurrentIndex(1);
    m_showChart = false;
    const size_t shown = m_table->Rows().size();
    if (cancelled)
        m_status->setText(QStringLiteral("Cancelled after %1 of %2 points.").arg(shown).arg(m_pointCount));
    else
        m_status->setText(QStringLiteral("%1 points calculated, %2 stopped by a check.")
                              .arg(shown - m_table->StoppedCount())
                              .arg(m_table->StoppedCount()));
    if (!error.isEmpty())
        showError(error.toStdString());
    emit finished();
}

void ParameterStudyWindow::showCharts()
{
    const bool family = m_table->Header().size() > m_chosen.size() + 2; // two inputs
    for (size_t r = 0; r < m_chosen.size(); ++r) {
        auto* page = new QWidget(m_tabs);
        auto* v = new QVBoxLayout(page);
        auto* chart = new QChart; // the axis and the tab name the result
        double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin, yMin = xMin, yMax = -xMin;
        for (const StudyTable::Curve& c : m_table->Curves(r)) {
            auto* series = new QLineSeries;
            series->setName(q(c.name));
            series->setPointsVisible(true);
            for (size_t i = 0; i < c.x.size(); ++i) {
                series->append(c.x[i], c.y[i]);
                xMin = std::min(xMin, c.x[i]);
                xMax = std::max(xMax, c.x[i]);
                yMin = std::min(yMin, c.y[i]);
                yMax = std::max(yMax, c.y[i]);
            }
            chart->addSeries(series);
        }
        chart->legend()->setVisible(family);
        chart->legend()->setAlignment(Qt::AlignRight);
        auto* x = new QValueAxis;
        auto* y = new QValueAxis;
        x->setLabelFormat(QStringLiteral("%g"));
        y->setLabelFormat(QStringLiteral("%g"));
        x->setTitleText(q(m_table->InputAxisTitle()));
        y->setTitleText(q(m_table->ResultAxisTitle(r)));
        if (xMin <= xMax) {
            x->setRange(xMin, xMax);
            y->setRange(yMin, yMax == yMin ? yMin + 1 : yMax);
            x->applyNiceNumbers();
            y->applyNiceNumbers();
        }
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (QAbstractSeries* s : chart->series()) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
        auto* view = new QChartView(chart, page);
        view->setObjectName(QStringLiteral("chStudy%1").arg(r));
        view->setAccessibleName(q(m_chosen[r].caption) + QStringLiteral(" chart"));
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(18 * fontMetrics().height());
        v->addWidget(view, 1);
        auto* note = new QLabel(page);
        note->setObjectName(QStringLiteral("lblStudyNote%1").arg(r));
        note->setWordWrap(true);
        const size_t stopped = m_table->StoppedCount();
        if (stopped > 0)
            note->setText(QStringLiteral("%1 of %2 points are left out: a check stopped them (see the Message "
                                         "column of the table).")
                              .arg(stopped)
                              .arg(m_table->Rows().size()));
        note->setVisible(stopped > 0);
        v->addWidget(note);
        auto* button = new QPushButton(QStringLiteral("Export chart..."), page);
        button->setObjectName(QStringLiteral("cmdStudyExportChart%1").arg(r));
        connect(button, &QPushButton::clicked, this, [this, view] { askAndExportChart(view); });
        v->addWidget(button, 0, Qt::AlignRight);
        m_tabs->addTab(page, q(m_chosen[r].caption));
        m_charts.push_back(view);
        m_chartNotes.push_back(note);
    }
}

void ParameterStudyWindow::runTradeOff()
{
    refresh();
    if (!m_probe.tradeOff || running())
        return;
    const PumpTradeOff& t = *m_probe.tradeOff;
    choose(m_input, q(t.input));
    m_from->setText(q(t.from));
    m_to->setText(q(t.to));
    m_input2->setCurrentIndex(0);
    for (int i = 0; i < m_results->count(); ++i)
        m_results->item(i)->setCheckState(
            m_results->item(i)->data(Qt::UserRole).toString() == q(t.result) ? Qt::Checked : Qt::Unchecked);
    if (run())
        m_showChart = true;
}

bool ParameterStudyWindow::exportTable(const QString& fileName) const
{
    if (!m_table)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const std::string csv = m_table->Csv();
    return file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size());
}

void ParameterStudyWindow::askAndExportTable()
{
    if (const auto file =
            m_dialogs->chooseExportFile(QStringLiteral("Export study table"), QStringLiteral("CSV files (*.csv)"))) {
        if (!exportTable(*file))
            showError("Could not write file\r" + file->toStdString());
    }
}

void ParameterStudyWindow::askAndExportChart(QChartView* view)
{
    if (const auto file = m_dialogs->chooseExportFile(QStringLiteral("Export chart"),
                                                      QStringLiteral("PNG image (*.png);;SVG drawing (*.svg)"))) {
        if (!DesignChecksWindow::exportChart(view, *file))
            showError("Could not write file\r" + file->toStdString());
    }
}

} // namespace vessaro::ui
