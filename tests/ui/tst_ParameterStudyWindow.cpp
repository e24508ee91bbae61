// The Parameter Study window driven through its widgets over the supplemental example: every
// cell of its table against `vessaro-cli sweep --json` of the same points, two inputs, refused
// entries, cancelling a long study, the pump / accumulator trade-off and the exports.
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

#include "core/app/ProjectDocument.h"
#include "core/session/ParameterStudy.h"
#include "ui/app/MainWindow.h"
#include "ui/checks/DesignChecksWindow.h"
#include "ui/study/ParameterStudyWindow.h"
#include "support/RecordingSink.h"
#include "support/ScriptedExport.h"

using namespace vessaro;
using namespace vessaro::ui;
using vessaro::test::RecordingSink;
using vessaro::test::ScriptedExport;

namespace {

const QString kExample = QStringLiteral(VESSARO_SOURCE_DIR "/examples/press-supplemental-pump.Vessaro");

ParameterStudyWindow* openStudy(MainWindow& w)
{
    w.findChild<QAction*>(QStringLiteral("ParameterStudy1"))->trigger();
    ParameterStudyWindow* study = w.parameterStudyWindow();
    if (!study || !study->isVisible())
        qFatal("the study window did not open");
    QApplication::setActiveWindow(study);
    return study;
}

/** Picks the field named name in a drop-down with the arrow keys, as a user does. */
void chooseWithKeys(QComboBox* box, const QString& name)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentData().toString() != name; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    if (box->currentData().toString() != name)
        qFatal("no item %s", qPrintable(name));
}

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void fillInput(ParameterStudyWindow* study, int input, const QString& name, const QString& from, const QString& to,
               const QString& points)
{
    chooseWithKeys(input == 0 ? study->inputBox() : study->secondInputBox(), name);
    typeInto(study->fromEdit(input), from);
    typeInto(study->toEdit(input), to);
    typeInto(study->pointsEdit(input), points);
}

/** Clicks Run and waits until the study ended. */
bool runAndWait(ParameterStudyWindow* study)
{
    QSignalSpy finished(study, &ParameterStudyWindow::finished);
    QTest::mouseClick(study->runButton(), Qt::LeftButton);
    return finished.wait(120000);
}

QList<QJsonObject> sweepJson(const QStringList& varies)
{
    QStringList args = {QStringLiteral("sweep"), kExample, QStringLiteral("--json")};
    for (const QString& v : varies)
        args << QStringLiteral("--vary") << v;
    QProcess cli;
    cli.start(QStringLiteral(VESSARO_CLI_PATH), args);
    if (!cli.waitForFinished(120000))
        qFatal("vessaro-cli sweep did not finish");
    QList<QJsonObject> points;
    for (const QByteArray& line : cli.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            points << QJsonDocument::fromJson(line).object();
    return points;
}

QString messageLine(const QJsonObject& point)
{
    QStringList texts;
    for (const QJsonValue& m : point[QStringLiteral("messages")].toArray())
        texts << m[QStringLiteral("text")].toString().replace(QLatin1Char('\r'), QLatin1Char(' '));
    return texts.join(QStringLiteral(" / "));
}

/** Every cell of the table against the sweep's point: the inputs and the chosen results as shown
    (results only where the point calculated) and the messages. */
void compareWithSweep(const QTableWidget* table, const QList<QJsonObject>& points, const QStringList& inputs,
                      const QStringList& results)
{
    QCOMPARE(table->rowCount(), points.size());
    QCOMPARE(table->columnCount(), inputs.size() + results.size() + 1);
    for (int row = 0; row < table->rowCount(); ++row) {
        const QJsonObject& p = points[row];
        QStringList expected;
        for (const QString& name : inputs)
            expected << p[QStringLiteral("inputs")][name][QStringLiteral("text")].toString().trimmed();
        const bool ok = p[QStringLiteral("ok")].toBool();
        for (const QString& name : results)
            expected << (ok ? p[QStringLiteral("results")][name][QStringLiteral("text")].toString().trimmed()
                            : QString());
        expected << messageLine(p);
        QStringList shown;
        for (int c = 0; c < table->columnCount(); ++c)
            shown << table->item(row, c)->text();
        QCOMPARE(shown, expected);
    }
}

QStringList checkedResults(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            names << list->item(i)->data(Qt::UserRole).toString();
    return names;
}

QList<QLineSeries*> seriesOf(QChartView* view)
{
    QList<QLineSeries*> series;
    for (QAbstractSeries* s : view->chart()->series())
        series << qobject_cast<QLineSeries*>(s);
    return series;
}

} // namespace

class TestParameterStudyWindow : public QObject
{
    Q_OBJECT

private slots:
    void sevenPointsAreThoseOfTheSweep()
    {
        RecordingSink sink;
        MainWindow w;
        w.show();
        QVERIFY(w.openProject(kExample.toStdString()));
        const std::string pumpBefore = w.document().Num("enPumpFlowActual").AsText();
        ParameterStudyWindow* study = openStudy(w);
        QCOMPARE(study->windowTitle(), QStringLiteral("Parameter Study"));
        QCOMPARE(study->inputBox()->accessibleName(), QStringLiteral("Input"));
        QCOMPARE(checkedResults(study->resultsList()), QStringList({QStringLiteral("enResultsAccumulatorCapacity"),
                                                                    QStringLiteral("enResultsPrechargePres")}));

        // 5 gpm lies below the minimum pump flow: the check stops that point.
        fillInput(study, 0, QStringLiteral("enPumpFlowActual"), QStringLiteral("5 gpm"), QStringLiteral("65 gpm"),
                  QStringLiteral("7"));
        // The discharge exponent too, with the keyboard.
        QListWidget* list = study->resultsList();
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentRow(0);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        const QStringList results = checkedResults(list);
        QCOMPARE(results.size(), 3);
        QVERIFY(runAndWait(study));

        compareWithSweep(study->tableWidget(), sweepJson({QStringLiteral("enPumpFlowActual=5 gpm:65 gpm:7")}),
                         {QStringLiteral("enPumpFlowActual")}, results);
        QCOMPARE(study->tableWidget()->item(0, 0)->text(), QStringLiteral("5 gpm"));
        QVERIFY(!study->tableWidget()->item(0, 4)->text().isEmpty());
        QCOMPARE(study->progress()->value(), 7);

        // One chart a result, without the stopped point, and the note says so.
        QCOMPARE(study->charts().size(), size_t{3});
        const QList<QLineSeries*> capacity = seriesOf(study->charts()[0]);
        QCOMPARE(capacity.size(), 1);
        QCOMPARE(capacity[0]->count(), 6);
        QCOMPARE(capacity[0]->at(0).x(), 15.0);
        QVERIFY(capacity[0]->at(0).y() > capacity[0]->at(5).y());
        QCOMPARE(study->chartNote(0)->text(), QStringLiteral("1 of 7 points are left out: a check stopped them (see "
                                                             "the Message column of the table)."));

        // The study is not the project's.
        QCOMPARE(w.document().Num("enPumpFlowActual").AsText(), pumpBefore);
        QVERIFY(!w.document().HasUnsavedChanges());

        std::deque<QString> answers;
        study->setExportDialogs(std::make_unique<ScriptedExport>(answers));
        QTemporaryDir dir;
        answers = {dir.filePath(QStringLiteral("study.csv")), dir.filePath(QStringLiteral("capacity.png")),
                   dir.filePath(QStringLiteral("capacity.svg"))};
        QTest::mouseClick(study->findChild<QPushButton*>(QStringLiteral("cmdStudyExportCsv")), Qt::LeftButton);
        study->tabs()->setCurrentIndex(1);
        auto* exportChart = study->findChild<QPushButton*>(QStringLiteral("cmdStudyExportChart0"));
        QTest::mouseClick(exportChart, Qt::LeftButton);
        QTest::mouseClick(exportChart, Qt::LeftButton);
        QFile csv(dir.filePath(QStringLiteral("study.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll().toStdString(), study->table()->Csv());
        QVERIFY(!QImage(dir.filePath(QStringLiteral("capacity.png"))).isNull());
        QFile svg(dir.filePath(QStringLiteral("capacity.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("<svg"));
        QVERIFY2(sink.messages.empty(), sink.texts().empty() ? "" : sink.texts().front().c_str());
    }

    void twoInputsGiveOneCurvePerValue()
    {
        RecordingSink sink;
        MainWindow w;
        w.show();
        QVERIFY(w.openProject(kExample.toStdString()));
        ParameterStudyWindow* study = openStudy(w);
        fillInput(study, 0, QStringLiteral("enPumpFlowActual"), QStringLiteral("20 gpm"), QStringLiteral("60 gpm"),
                  QStringLiteral("5"));
        fillInput(study, 1, QStringLiteral("enPumpFlowMinPress"), QStringLiteral("1500 psig"),
                  QStringLiteral("2500 psig"), QStringLiteral("3"));
        QVERIFY(runAndWait(study));
        compareWithSweep(study->tableWidget(),
                         sweepJson({QStringLiteral("enPumpFlowActual=20 gpm:60 gpm:5"),
                                    QStringLiteral("enPumpFlowMinPress=1500 psig:2500 psig:3")}),
                         {QStringLiteral("enPumpFlowActual"), QStringLiteral("enPumpFlowMinPress")},
                         checkedResults(study->resultsList()));
        const QList<QLineSeries*> curves = seriesOf(study->charts()[0]);
        QCOMPARE(curves.size(), 3);
        QStringList names;
        for (QLineSeries* c : curves) {
            names << c->name();
            QCOMPARE(c->count(), 5);
        }
        QCOMPARE(names, QStringList({QStringLiteral("1,500 psig"), QStringLiteral("2,000 psig"),
                                     QStringLiteral("2,500 psig")}));
        QVERIFY(study->charts()[0]->chart()->legend()->isVisible());
        QVERIFY(study->chartNote(0)->text().isEmpty());
        QVERIFY(sink.messages.empty());
    }

    void badEntriesAreRefusedNamingTheEntry()
    {
        RecordingSink sink;
        MainWindow w;
        w.show();
        QVERIFY(w.openProject(kExample.toStdString()));
        ParameterStudyWindow* study = openStudy(w);
        struct Case
        {
            const char* from;
            const char* to;
            const char* points;
            const char* from2; ///< the second input's From, nullptr for none
            const char* message;
            QLineEdit* (ParameterStudyWindow::*focused)(int) const;
            int input;
        };
        const Case cases[] = {
            {"5 xyz", "60 gpm", "7", nullptr, "From: ", &ParameterStudyWindow::fromEdit, 0},
            {"5 gpm", "60 psig", "7", nullptr, "To: ", &ParameterStudyWindow::toEdit, 0},
            {"60 gpm", "60 gpm", "7", nullptr, "From and To must differ", &ParameterStudyWindow::toEdit, 0},
            {"5 gpm", "60 gpm", "1", nullptr, "Points must be a whole number from 2 to 1,000, not \"1\"",
             &ParameterStudyWindow::pointsEdit, 0},
            {"5 gpm", "60 gpm", "1001", nullptr, "Points must be a whole number from 2 to 1,000, not \"1001\"",
             &ParameterStudyWindow::pointsEdit, 0},
            {"5 gpm", "60 gpm", "ten", nullptr, "Points must be a whole number from 2 to 1,000, not \"ten\"",
             &ParameterStudyWindow::pointsEdit, 0},
            {"5 gpm", "60 gpm", "7", "3 gal", "From (second input): ", &ParameterStudyWindow::fromEdit, 1},
        };
        for (const Case& c : cases) {
            sink.messages.clear();
            fillInput(study, 0, QStringLiteral("enPumpFlowActual"), QString::fromLatin1(c.from),
                      QString::fromLatin1(c.to), QString::fromLatin1(c.points));
            if (c.from2)
                fillInput(study, 1, QStringLiteral("enPumpFlowMinPress"), QString::fromLatin1(c.from2),
                          QStringLiteral("2500 psig"), QStringLiteral("3"));
            else
                study->secondInputBox()->setCurrentIndex(0);
            // Return in an entry runs the study, as the Run button does.
            QTest::keyClick(study->pointsEdit(0), Qt::Key_Return);
            QVERIFY(!study->running());
            QCOMPARE(sink.messages.size(), size_t{1});
            QVERIFY2(sink.messages[0].text.rfind(c.message, 0) == 0, sink.messages[0].text.c_str());
            QCOMPARE(QApplication::focusWidget(), (study->*c.focused)(c.input));
        }
        QCOMPARE(study->tableWidget()->rowCount(), 0);
    }

    void cancellingHalfWayLeavesAWorkingWindow()
    {
        RecordingSink sink;
        MainWindow w;
        w.show();
        QVERIFY(w.openProject(kExample.toStdString()));
        ParameterStudyWindow* study = openStudy(w);
        fillInput(study, 0, QStringLiteral("enPumpFlowActual"), QStringLiteral("14 gpm"), QStringLiteral("70 gpm"),
                  QStringLiteral("1000"));
        QSignalSpy finished(study, &ParameterStudyWindow::finished);
        QTest::mouseClick(study->runButton(), Qt::LeftButton);
        QVERIFY(study->running());
        QVERIFY(!study->runButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(study->progress()->value() >= 500, 120000);
        QTest::mouseClick(study->cancelButton(), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        QVERIFY(!study->running());
        const int rows = study->tableWidget()->rowCount();
        QVERIFY2(rows >= 500 && rows < 1000, qPrintable(QString::number(rows)));
        QCOMPARE(study->progress()->value(), rows);
        QCOMPARE(study->findChild<QLabel*>(QStringLiteral("lblStudyStatus"))->text(),
                 QStringLiteral("Cancelled after %1 of 1000 points.").arg(rows));
        QCOMPARE(seriesOf(study->charts()[0])[0]->count(), rows);
        QVERIFY(study->runButton()->isEnabled());
        QVERIFY(!study->cancelButton()->isEnabled());

        typeInto(study->pointsEdit(0), QStringLiteral("3"));
        QVERIFY(runAndWait(study));
        QCOMPARE(study->tableWidget()->rowCount(), 3);
        QCOMPARE(study->tableWidget()->item(1, 0)->text(), QStringLiteral("42 gpm"));
        QVERIFY(sink.messages.empty());
    }

    void tradeOffPlotsTheCapacityAgainstThePumpFlow()
    {
        RecordingSink sink;
        MainWindow w;
        w.show();
        QVERIFY(w.openProject(QStringLiteral(VESSARO_SOURCE_DIR "/examples/pump-pulse-damper.Vessaro").toStdString()));
        ParameterStudyWindow* study = openStudy(w);
        QVERIFY(study->tradeOffButton()->isHidden()); // pulse dampening has no pump to trade
        study->close();

        QVERIFY(w.openProject(kExample.toStdString()));
        study = openStudy(w);
        QVERIFY(!study->tradeOffButton()->isHidden());
        QSignalSpy finished(study, &ParameterStudyWindow::finished);
        QTest::mouseClick(study->tradeOffButton(), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        // From just above the 13.06 gpm minimum pump flow to the 78.3 gpm peak demand.
        QCOMPARE(study->inputBox()->currentData().toString(), QStringLiteral("enPumpFlowActual"));
        QCOMPARE(study->fromEdit()->text(), QStringLiteral("13.2 gpm"));
        QCOMPARE(study->toEdit()->text(), QStringLiteral("78.3 gpm"));
        QCOMPARE(checkedResults(study->resultsList()), QStringList({QStringLiteral("enResultsAccumulatorCapacity")}));
        QCOMPARE(study->tabs()->currentIndex(), 1);
        const QList<QLineSeries*> curve = seriesOf(study->charts()[0]);
        QCOMPARE(curve.size(), 1);
        QCOMPARE(curve[0]->count(), study->tableWidget()->rowCount());
        for (int i = 1; i < curve[0]->count(); ++i)
            QVERIFY(curve[0]->at(i).y() < curve[0]->at(i - 1).y()); // a larger pump needs less accumulator
        QVERIFY(sink.messages.empty());
    }
};

QTEST_MAIN(TestParameterStudyWindow)
#include "tst_ParameterStudyWindow.moc"
