// The Design Checks window over a project document: inputs typed and chosen with the
// keyboard, the checks and charging table it shows, and its exports.
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QStyleHints>
#include <QTest>

#include <deque>

#include "ui/app/MainWindow.h"
#include "core/app/ModeCalculations.h"
#include "ui/app/PageBuilder.h"
#include "core/app/ProjectDocument.h"
#include "ui/checks/DesignChecksWindow.h"
#include "ui/fields/NumberField.h"
#include "support/FieldTestSupport.h"
#include "support/RecordingSink.h"
#include "support/ScriptedExport.h"
#include "core/units/UnitTable.h"

using namespace vessaro;
using namespace vessaro::ui;
using vessaro::test::RecordingSink;
using vessaro::test::ScriptedExport;

namespace {

/** 10 L between 100 and 200 barg, auxiliary power, bladder rule, charged at 20 °C. */
void sizeTheExample(ProjectDocument& doc)
{
    doc.SetApplicationMode(ApplicationModeType::amtAuxPower);
    doc.Num("enActuatorVolume").SetAsText("10 L");
    doc.Num("enAuxPowerMaxPress").SetAsText("200 barg");
    doc.Num("enAuxPowerMinPress").SetAsText("100 barg");
    doc.Num("enAuxPowerAmbientTemp").SetAsText("20 C");
    doc.Check("rbxAuxPowerUseBladderPrecharge").SetChecked(true);
    doc.Num("enResultsPrechargePres").SetDisplayUnit("barg");
    doc.Num("enResultsAccumulatorCapacity").SetDisplayUnit("L");
}

QString text(QTableWidget* t, int row, int column) { return t->item(row, column)->text(); }

} // namespace

class TestDesignChecksWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { vessaro::test::initFieldTests(); }

    void waitsForResultsThenShowsEveryCheck()
    {
        RecordingSink sink;
        ProjectDocument doc;
        sizeTheExample(doc);
        DesignChecksWindow w(doc);
        QVERIFY(!w.report());
        QCOMPARE(w.reasonLabel()->text(), QStringLiteral("Calculate the results first."));
        QVERIFY(!w.tabs()->isEnabled());

        QVERIFY(CalculateMode(doc).calculated);
        w.refresh();
        QVERIFY(w.report());
        QVERIFY(w.tabs()->isEnabled());
        QCOMPARE(w.typeBox()->currentText(), QStringLiteral("Bladder"));
        QCOMPARE(w.verdictLabel()->text(), QStringLiteral("Design checks: C1, C3 min, C3 max, C5 fail"));
        QTableWidget* t = w.checksTable();
        QCOMPARE(t->rowCount(), 6);
        QCOMPARE(text(t, 0, 0), QStringLiteral("C1"));
        QCOMPARE(text(t, 0, 3), QStringLiteral("90.00 barg")); // 0.9·p1
        QCOMPARE(text(t, 0, 5), QStringLiteral("Fail"));
        QCOMPARE(text(t, 0, 6), QStringLiteral("Charge to at most 80.16 barg at 20.0 C."));
        QCOMPARE(text(t, 1, 6), QString()); // C2 passes
        QCOMPARE(text(t, 4, 0), QStringLiteral("C4"));
        QCOMPARE(text(t, 4, 3), QStringLiteral("PS not given"));
        QCOMPARE(text(t, 4, 5), QStringLiteral("Rating"));
        QCOMPARE(text(t, 5, 0), QStringLiteral("C5"));
        QCOMPARE(text(t, 5, 3), QStringLiteral("-20.0 C to 80.0 C"));
        QCOMPARE(text(t, 5, 5), QStringLiteral("Fail"));
        QVERIFY(w.warningsLabel()->isHidden());
        QVERIFY(w.rangeSizingLabel()->text().startsWith(QStringLiteral("Capacity ")));
        QCOMPARE(w.rangeChecksTable()->rowCount(), 6);
        for (int row = 0; row < 6; ++row)
            QVERIFY(text(w.rangeChecksTable(), row, 5) != QStringLiteral("Fail"));
        QCOMPARE(w.tabs()->tabText(3), QStringLiteral("Size for the temperature range"));
        QVERIFY(w.windowLabel()->text().startsWith(QStringLiteral("Charge to between ")));
        QCOMPARE(w.chargingTable()->rowCount(), 11); // 0 .. 50 C by 5
        QCOMPARE(text(w.chargingTable(), 4, 1), QStringLiteral("90.00 barg"));
        QCOMPARE(w.chargingTable()->columnCount(), 4);
        QCOMPARE(text(w.chargingTable(), 4, 3), QStringLiteral("80.16 barg")); // the window's top at 20 C
        QCOMPARE(w.chargingTable()->item(4, 1)->toolTip(),
                 QStringLiteral("charging temperature; outside the window"));
        QCOMPARE(w.field("enChecksMaxAllowable")->text(), QString());
        QCOMPARE(w.field("enChecksTolerance")->text(), QStringLiteral("0.0 bar"));
        QVERIFY(!doc.DesignChecksChanged);
        QVERIFY(sink.messages.empty());
    }

    void keyboardInputsChangeTheProjectAndTheChecks()
    {
        RecordingSink sink;
        ProjectDocument doc;
        sizeTheExample(doc);
        QVERIFY(CalculateMode(doc).calculated);
        DesignChecksWindow w(doc);
        w.show();
        QApplication::setActiveWindow(&w);

        NumberField* tmax = w.field("enChecksMaxTemp");
        tmax->setFocus(Qt::TabFocusReason);
        tmax->selectAll();
        QTest::keyClicks(tmax, "60 C");
        QTest::keyClick(tmax, Qt::Key_Return);
        QVERIFY(doc.DesignChecksChanged);
        QVERIFY(doc.DesignChecks.maxTemperature.has_value());
        QCOMPARE(*doc.DesignChecks.maxTemperature, ConvertToMKS(60, "C"));
        QCOMPARE(w.chargingTable()->rowCount(), 13);
        QVERIFY(tmax->font().bold());

        NumberField* tmin = w.field("enChecksMinTemp");
        tmin->setFocus(Qt::TabFocusReason);
        tmin->selectAll();
        QTest::keyClicks(tmin, "-10 C");
        QTest::keyClick(tmin, Qt::Key_Return);
        QCOMPARE(w.chargingTable()->rowCount(), 15);
        QCOMPARE(text(w.chargingTable(), 0, 0), QStringLiteral("-10.0 C"));

        // A piston: the ceiling becomes p1 less 100 psi and the compression limit 10.
        w.typeBox()->setFocus();
        QTest::keyClick(w.typeBox(), Qt::Key_Down);
        QCOMPARE(w.typeBox()->currentText(), QStringLiteral("Piston"));
        QCOMPARE(doc.DesignChecks.type, AccumulatorType::Piston);
        QCOMPARE(text(w.checksTable(), 0, 3), QStringLiteral("93.11 barg"));
        QCOMPARE(text(w.checksTable(), 1, 3), QStringLiteral("10.00"));
        QCOMPARE(w.field("enChecksMaxRatio")->text().trimmed(), QStringLiteral("10.00"));

        // PS given: C4 is checked against it; cleared: the rating needed again.
        NumberField* ps = w.field("enChecksMaxAllowable");
        ps->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(ps, "250 barg");
        QTest::keyClick(ps, Qt::Key_Return);
        QCOMPARE(text(w.checksTable(), 4, 3), QStringLiteral("250.0 barg"));
        QCOMPARE(text(w.checksTable(), 4, 5), QStringLiteral("Pass"));
        QCOMPARE(ps->text(), QStringLiteral("250 barg"));
        QTest::mouseClick(w.button("cmdClearChecksMaxAllowable"), Qt::LeftButton);
        QVERIFY(!doc.DesignChecks.maxAllowablePressure);
        QCOMPARE(text(w.checksTable(), 4, 5), QStringLiteral("Rating"));
        QCOMPARE(ps->text(), QString());

        // An input that cannot be used: the window says which, and the inputs stay open to correct it.
        NumberField* ratio = w.field("enChecksMaxRatio");
        ratio->setFocus(Qt::TabFocusReason);
        ratio->selectAll();
        QTest::keyClicks(ratio, "-4");
        QTest::keyClick(ratio, Qt::Key_Return);
        QVERIFY(!w.report());
        QCOMPARE(w.reasonLabel()->text(), QStringLiteral("\"Maximum compression ratio P2/P0\" must be above 1."));
        QVERIFY(!w.tabs()->isEnabled());
        QVERIFY(ratio->isEnabled());
        QCOMPARE(ratio->text().trimmed(), QStringLiteral("-4.00"));

        QTest::mouseClick(w.button("cmdChecksDefaults"), Qt::LeftButton);
        QVERIFY(doc.DesignChecks.AllDefault());
        QVERIFY(w.report());
        QCOMPARE(w.typeBox()->currentText(), QStringLiteral("Bladder"));
        QCOMPARE(w.chargingTable()->rowCount(), 11);
        QVERIFY(sink.messages.empty());
    }

    void curvesAndExports()
    {
        RecordingSink sink;
        ProjectDocument doc;
        sizeTheExample(doc);
        QVERIFY(CalculateMode(doc).calculated);
        DesignChecksWindow w(doc);
        std::deque<QString> answers;
        w.setExportDialogs(std::make_unique<ScriptedExport>(answers));
        w.resize(1200, 800);
        w.show();
        w.tabs()->setCurrentIndex(2);
        QApplication::processEvents();

        const auto series = w.pressureChart()->chart()->series();
        QVERIFY(series.size() >= 4); // gas pressure, p2, p1, p0
        // The gas temperature at the charging, lowest and highest temperature, and the two limits of C5.
        QCOMPARE(w.temperatureChart()->chart()->series().size(), 5);
        auto* gas = qobject_cast<QLineSeries*>(series[0]);
        QVERIFY(gas);
        QVERIFY(gas->count() > 102 && gas->count() <= 202); // the recharge stops at p2
        // Starts at p2 and ends the discharge at p1 (in barg).
        QVERIFY(qAbs(gas->at(0).y() - 200) < 0.01);
        QVERIFY(qAbs(gas->at(100).y() - 100) < 0.2);

        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("table.csv"));
        const QString png = dir.filePath(QStringLiteral("pressure.png"));
        const QString svg = dir.filePath(QStringLiteral("temperature.svg"));
        answers = {png, svg, csv};
        QTest::mouseClick(w.button("cmdChecksExportPressure"), Qt::LeftButton);
        QTest::mouseClick(w.button("cmdChecksExportTemperature"), Qt::LeftButton);
        w.tabs()->setCurrentIndex(1);
        QTest::mouseClick(w.button("cmdChecksExportCsv"), Qt::LeftButton);
        QFile table(csv);
        QVERIFY(table.open(QIODevice::ReadOnly));
        const QByteArray bytes = table.readAll();
        QVERIFY(bytes.startsWith("Charging temperature (C),Precharge (barg),Window lowest (barg),"));
        QVERIFY(bytes.contains("\n20,90,"));
        QVERIFY(bytes.contains(",charging temperature; outside the window\n"));
        QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 300);
        QFile drawing(svg);
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        QVERIFY(drawing.readAll().contains("<svg"));

        // A cancelled dialog writes nothing; an unwritable file is reported.
        QTest::mouseClick(w.button("cmdChecksExportCsv"), Qt::LeftButton);
        answers = {dir.filePath(QStringLiteral("missing/folder/table.csv"))};
        // Later than a double click would be.
        QTest::mouseClick(w.button("cmdChecksExportCsv"), Qt::LeftButton, {}, QPoint(),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QVERIFY(answers.empty());
        QCOMPARE(sink.messages.size(), size_t(1));
        QVERIFY(sink.texts()[0].starts_with("Could not write file\r"));

        if (const QByteArray shots = qgetenv("VESSARO_SCREENSHOTS"); !shots.isEmpty()) {
            for (int tab = 0; tab < 3; ++tab) {
                w.tabs()->setCurrentIndex(tab);
                QApplication::processEvents();
                w.grab().save(QString::fromUtf8(shots) + QStringLiteral("/checks-%1.png").arg(tab));
            }
        }
    }

    void standardSizeFromTheBuiltInListOrTheUsersCatalogue()
    {
        RecordingSink sink;
        ProjectDocument doc;
        sizeTheExample(doc);
        QVERIFY(CalculateMode(doc).calculated);
        DesignChecksWindow w(doc);
        QCOMPARE(w.tabs()->tabText(4), QStringLiteral("Standard size"));
        // 121.5 L for the range: five 25 L units make the smallest bank of the built-in sizes.
        QVERIFY2(w.selectionLabel()->text().startsWith(QStringLiteral("A bank of 5 × Bladder 25 L, 125.0 L in all")),
                 qPrintable(w.selectionLabel()->text()));
        QCOMPARE(w.selectionChecksTable()->rowCount(), 6);
        QVERIFY(w.catalogueLabel()->text().startsWith(QStringLiteral("Built-in bladder sizes")));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Vessaro-catalogue.csv"));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("name,type,volume,pressure\nRound,bladder,40 L,300 barg\nOdd,bladder,forty L,300 barg\n");
        csv.close();
        w.setCatalogueFile(file.toStdString());
        QVERIFY2(w.selectionLabel()->text().startsWith(QStringLiteral("A bank of 4 × Round, 160.0 L in all, rated 300.0 barg")),
                 qPrintable(w.selectionLabel()->text()));
        QVERIFY(w.catalogueLabel()->text().contains(
            QStringLiteral("Vessaro-catalogue.csv, line 3: the volume \"forty L\" cannot be read")));
        QVERIFY(sink.messages.empty());
    }

    void resultsPageButtonOpensTheWindowInTheCycleModes()
    {
        RecordingSink sink;
        MainWindow w;
        w.show();
        ProjectDocument& doc = w.document();
        sizeTheExample(doc);
        auto* button = qobject_cast<QPushButton*>(w.pages().widget("cmdDesignChecks"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Design checks"));
        QVERIFY(!button->isEnabled());
        QVERIFY(w.calculate(PageId::tsAuxPower).calculated);
        QCOMPARE(w.currentPage(), PageId::tsResults);
        QVERIFY(button->isEnabled());
        // The verdict under the results, in red, opens the window.
        auto* verdict = qobject_cast<QLabel*>(w.pages().widget("lblChecksVerdict"));
        QVERIFY(verdict && verdict->isVisible());
        QCOMPARE(verdict->accessibleName(), QStringLiteral("Design checks: C1, C3 min, C3 max, C5 fail"));
        QVERIFY(verdict->text().contains(QStringLiteral("color: #b00000")));
        QVERIFY(!w.designChecksWindow());
        QTest::mouseClick(verdict, Qt::LeftButton, {}, QPoint(8, verdict->height() / 2));
        DesignChecksWindow* checks = w.designChecksWindow();
        QVERIFY(checks && checks->isVisible());
        checks->hide();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(checks->isVisible());
        QCOMPARE(checks->windowTitle(), QStringLiteral("Design Checks"));
        QVERIFY(checks->report());
        QCOMPARE(checks->checksTable()->rowCount(), 6);
        if (const QByteArray shots = qgetenv("VESSARO_SCREENSHOTS"); !shots.isEmpty())
            w.grab().save(QString::fromUtf8(shots) + QStringLiteral("/results-page.png"));

        // An input changed in the window changes the verdict at once.
        NumberField* ratio = checks->field("enChecksMaxRatio");
        ratio->setFocus(Qt::TabFocusReason);
        ratio->selectAll();
        QTest::keyClicks(ratio, "2");
        QTest::keyClick(ratio, Qt::Key_Return);
        QCOMPARE(verdict->accessibleName(), QStringLiteral("Design checks: C1, C2, C3 min, C3 max, C5 fail"));
        QTest::mouseClick(checks->button("cmdChecksDefaults"), Qt::LeftButton);

        // A changed input hides the results: the button and the verdict follow, the window says why it shows
        // nothing.
        doc.Num("enActuatorVolume").SetAsText("12 L");
        QVERIFY(!button->isEnabled());
        QVERIFY(!verdict->isVisible());
        checks->refresh();
        QCOMPARE(checks->reasonLabel()->text(), QStringLiteral("Calculate the results first."));
        // Calculating again brings the open window up to date.
        QVERIFY(w.calculate(PageId::tsAuxPower).calculated);
        QVERIFY(checks->report());
        QVERIFY(qAbs(checks->report()->design.requiredVolume - 0.012) < 1e-12);

        // A new project empties the window at once.
        doc.DesignChecks.type = AccumulatorType::Piston;
        doc.DesignChecksChanged = true;
        sink.answers.push_back(MsgAnswer::No);
        w.findChild<QAction*>(QStringLiteral("Close1"))->trigger();
        QVERIFY(sink.answers.empty()); // the changed checks asked to save
        QVERIFY(doc.DesignChecks.AllDefault());
        QVERIFY(!checks->report());

        doc.SetApplicationMode(ApplicationModeType::amtPulsation);
        QVERIFY(!button->isEnabled());
    }
};

QTEST_MAIN(TestDesignChecksWindow)
#include "tst_DesignChecksWindow.moc"
