// The "Compare Projects" window driven as a user drives it: Tools > Compare Projects, files added
// through the file dialog (Ctrl+O) and dropped on the window, the differing inputs marked, the
// results and verdicts against vessaro-cli, the unreadable file's message, the limit of six, the
// keyboard (Delete, Escape) and the CSV export.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

#include "core/app/ProjectDocument.h"
#include "core/units/UnitTable.h"
#include "support/RecordingSink.h"
#include "ui/app/MainWindow.h"
#include "ui/compare/CompareProjectsWindow.h"

using namespace vessaro;
using vessaro::ui::CompareProjectsWindow;
using vessaro::ui::MainWindow;

namespace {

QString examplePath(const char* name) { return QStringLiteral(VESSARO_SOURCE_DIR "/examples/") + QLatin1String(name); }

/** File dialogs answered from queues; an empty queue answers "cancelled". */
struct ScriptedCompareDialogs : ui::CompareDialogs
{
    QStringList chooseProjects() override
    {
        if (projects.empty())
            return {};
        QStringList files = projects.front();
        projects.pop_front();
        return files;
    }
    std::optional<QString> chooseCsvFile() override
    {
        if (csvFiles.empty())
            return std::nullopt;
        QString file = csvFiles.front();
        csvFiles.pop_front();
        return file;
    }
    std::deque<QStringList> projects;
    std::deque<QString> csvFiles;
};

ScriptedCompareDialogs& scriptDialogs(CompareProjectsWindow& w)
{
    auto dialogs = std::make_unique<ScriptedCompareDialogs>();
    ScriptedCompareDialogs& script = *dialogs;
    w.setDialogs(std::move(dialogs));
    return script;
}

void activate(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

void drop(QWidget& target, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &dropped);
}

/** vessaro-cli calc --checks --json of a project. */
QJsonObject cliCalc(const QString& file)
{
    QProcess cli;
    cli.start(QStringLiteral(VESSARO_CLI_PATH),
              {QStringLiteral("calc"), file, QStringLiteral("--checks"), QStringLiteral("--json")});
    if (!cli.waitForFinished(30000))
        qFatal("vessaro-cli did not finish");
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

/** The headers' texts; a long one is shown shortened, and read whole by assistive technology. */
QStringList headers(const QTableWidget* table, Qt::Orientation orientation, int role = Qt::AccessibleTextRole)
{
    QStringList texts;
    const int count = orientation == Qt::Horizontal ? table->columnCount() : table->rowCount();
    for (int i = 0; i < count; ++i) {
        QTableWidgetItem* item =
            orientation == Qt::Horizontal ? table->horizontalHeaderItem(i) : table->verticalHeaderItem(i);
        texts << (item ? item->data(role).toString() : QString());
    }
    return texts;
}

/** The table row of the comparison row of this kind and caption; -1 when there is none. */
int tableRowOf(const CompareProjectsWindow& w, ComparisonRowKind kind, const std::string& caption)
{
    for (size_t i = 0; i < w.rows().size(); ++i)
        if (w.rows()[i].kind == kind && w.rows()[i].caption == caption)
            return w.tableRow(i);
    return -1;
}

} // namespace

class tst_CompareProjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InitializeUnits(); }
    void comparesTheCycleExamplesAndAnUnreadableFile();
    void refusesMoreThanSixAndWorksFromTheKeyboard();
};

void tst_CompareProjects::comparesTheCycleExamplesAndAnUnreadableFile()
{
    test::RecordingSink sink;
    QTemporaryDir dir;
    const QString unreadable = dir.filePath(QStringLiteral("blank.Vessaro"));
    QVERIFY(QFile(unreadable).open(QIODevice::WriteOnly));
    const QStringList chosen = {examplePath("press-supplemental-pump.Vessaro"), examplePath("clamp-circuit.Vessaro"),
                                examplePath("bladder-design-checks.Vessaro")};
    const QStringList dropped = {examplePath("emergency-valve-close.Vessaro"),
                                 examplePath("existing-10-gallon.Vessaro"), unreadable};
    const QStringList files = chosen + dropped;

    MainWindow main;
    main.show();
    main.findChild<QAction*>(QStringLiteral("CompareProjects1"))->trigger();
    CompareProjectsWindow* w = main.compareWindow();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Compare Projects"));
    ScriptedCompareDialogs& dialogs = scriptDialogs(*w);
    dialogs.projects.push_back(chosen);
    activate(*w);
    QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
    QTableWidget* table = w->table();
    QCOMPARE(table->columnCount(), 3);
    drop(*w, dropped);
    QTRY_COMPARE(table->columnCount(), 6);

    // One column a project: its file name, its full path as the tooltip.
    QCOMPARE(headers(table, Qt::Horizontal),
             (QStringList{"press-supplemental-pump.Vessaro", "clamp-circuit.Vessaro", "bladder-design-checks.Vessaro",
                          "emergency-valve-close.Vessaro", "existing-10-gallon.Vessaro", "blank.Vessaro"}));
    QCOMPARE(headers(table, Qt::Horizontal, Qt::ToolTipRole), files);

    // The inputs that differ carry the marker, bold, the shade and the description; no other row does.
    QStringList marked;
    for (size_t i = 0; i < w->rows().size(); ++i) {
        const int r = w->tableRow(i);
        const QTableWidgetItem* caption = table->verticalHeaderItem(r);
        const QString text = caption->data(Qt::AccessibleTextRole).toString();
        const bool differs = text.startsWith(QStringLiteral("≠ "));
        if (differs)
            marked << text;
        QCOMPARE(caption->font().bold(), differs);
        QCOMPARE(caption->data(Qt::AccessibleDescriptionRole).toString().isEmpty(), !differs);
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            QCOMPARE(item->background().style() != Qt::NoBrush, differs);
            QCOMPARE(item->font().bold(), differs);
            QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(),
                     differs ? QStringLiteral("Differs between the projects") : QString());
        }
    }
    QCOMPARE(marked, (QStringList{"≠ Application mode", "≠ Actuator Volume Displacement", "≠ Cylinder Dimensions",
                                  "≠ Volume that flows during the actuation time",
                                  "≠ Actuation time (time during which fluid flows)",
                                  "≠ Dwell time (time during which fluid does not flow)",
                                  "≠ Pump actually used will be", "≠ Maximum", "≠ Minimum", "≠ Estimated ambient",
                                  "≠ For a piston accumulator", "≠ For a bladder accumulator"}));
    // The inputs and the results each follow a heading row.
    QCOMPARE(table->verticalHeaderItem(tableRowOf(*w, ComparisonRowKind::Input, "Actual volume of gas as precharged") - 1)
                 ->text(),
             QStringLiteral("Inputs"));
    QCOMPARE(table->verticalHeaderItem(tableRowOf(*w, ComparisonRowKind::Result, "Total Duration of Cycle") - 1)->text(),
             QStringLiteral("Results"));
    const int maximum = tableRowOf(*w, ComparisonRowKind::Input, "Maximum");
    QCOMPARE(table->item(maximum, 2)->text(), QStringLiteral("200 barg"));
    QCOMPARE(table->item(maximum, 5)->text(), QString());

    // The unreadable file's column holds its message and nothing else.
    const int messages = tableRowOf(*w, ComparisonRowKind::Messages, "Messages");
    QCOMPARE(table->item(messages, 5)->text(), QStringLiteral("File ") + unreadable +
                                                   QStringLiteral("\nis empty\nDid not open a file."));
    QCOMPARE(table->item(tableRowOf(*w, ComparisonRowKind::Status, "Status"), 5)->text(), QStringLiteral("Not read"));
    QCOMPARE(table->item(maximum, 5)->text(), QString());

    // Every result as vessaro-cli calc reports it, and the verdict of its design checks.
    const int checks = tableRowOf(*w, ComparisonRowKind::Checks, "Design checks");
    for (int c = 0; c < 5; ++c) {
        const QJsonObject cli = cliCalc(files[c]);
        const QJsonObject results = cli[QStringLiteral("results")].toObject();
        QCOMPARE(w->projects()[static_cast<size_t>(c)].results.size(), static_cast<size_t>(results.size()));
        for (const ComparedValue& v : w->projects()[static_cast<size_t>(c)].results) {
            const int r = tableRowOf(*w, ComparisonRowKind::Result, v.caption);
            QVERIFY2(r >= 0, v.caption.c_str());
            QCOMPARE(table->item(r, c)->text(),
                     results[QString::fromStdString(v.name)].toObject()[QStringLiteral("text")].toString().trimmed());
        }
        const QJsonObject cliChecks = cli[QStringLiteral("checks")].toObject();
        QVERIFY(cliChecks.contains(QStringLiteral("all_pass")));
        const bool pass = cliChecks[QStringLiteral("all_pass")].toBool();
        QCOMPARE(table->item(checks, c)->text(), pass ? QStringLiteral("Passes") : QStringLiteral("Fails"));
    }

    // Nothing was shown in a box, and the project in the main window is untouched.
    QCOMPARE(sink.messages.size(), size_t(0));
    QVERIFY(!main.document().HasUnsavedChanges());
}

void tst_CompareProjects::refusesMoreThanSixAndWorksFromTheKeyboard()
{
    test::RecordingSink sink;
    QTemporaryDir dir;
    CompareProjectsWindow w;
    ScriptedCompareDialogs& dialogs = scriptDialogs(w);
    activate(w);
    QTableWidget* table = w.table();
    QCOMPARE(table->accessibleName(), QStringLiteral("Comparison"));

    QStringList seven;
    for (int i = 0; i < 7; ++i)
        seven << examplePath("press-supplemental-pump.Vessaro");
    dialogs.projects.push_back(seven);
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(sink.texts(), (std::vector<std::string>{"At most 6 projects can be compared at once.\r7 were chosen."}));
    QCOMPARE(table->columnCount(), 0);

    dialogs.projects.push_back({examplePath("press-supplemental-pump.Vessaro"), examplePath("clamp-circuit.Vessaro")});
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdCompareAdd")), Qt::LeftButton);
    QCOMPARE(table->columnCount(), 2);
    drop(w, seven.mid(0, 5));
    QTRY_COMPARE(sink.messages.size(), size_t(2));
    QCOMPARE(sink.messages[1].text,
             std::string("At most 6 projects can be compared at once.\rThe comparison holds 2; 5 more were chosen."));
    QCOMPARE(table->columnCount(), 2);

    // Delete takes out the column of the selected cell.
    const QRect first = table->visualItemRect(table->item(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(table->currentColumn(), 0);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(headers(table, Qt::Horizontal), QStringList{"clamp-circuit.Vessaro"});
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("lblCompareStatus"))->text().startsWith(QStringLiteral("Add 2 to 6")));

    const QString csv = dir.filePath(QStringLiteral("comparison.csv"));
    dialogs.csvFiles.push_back(csv);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdCompareExportCsv")), Qt::LeftButton);
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Section,Row,clamp-circuit.Vessaro,Differs"));
    QVERIFY(lines.contains(QStringLiteral("Result,Required Accumulator Capacity,13.11 gal,")));

    QTest::keyClick(table, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(sink.messages.size(), size_t(2));
}

QTEST_MAIN(tst_CompareProjects)
#include "tst_CompareProjects.moc"
