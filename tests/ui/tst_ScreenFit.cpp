// Every window of the program opens on the screen whole: the main window in every mode, the
// start-up and Help windows, Options, Design Checks, Parameter Study, the print preview, the
// Multiple Events graph and editors, the format dialog and a message box. CTest runs this also at
// 200 % on a 1400 x 1000 screen, where the larger windows must shrink and scroll inside.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui/app/AboutWindow.h"
#include "ui/app/AppLifecycle.h"
#include "ui/app/DisclaimerWindow.h"
#include "ui/app/MainWindow.h"
#include "ui/app/MessageBoxSink.h"
#include "ui/app/OptionsWindow.h"
#include "ui/app/PageBuilder.h"
#include "core/app/ProjectDocument.h"
#include "ui/checks/DesignChecksWindow.h"
#include "ui/compare/CompareProjectsWindow.h"
#include "ui/events/ActuatorEditorDialog.h"
#include "ui/events/MultipleEventGraph.h"
#include "ui/events/MultipleEventsPanel.h"
#include "ui/fields/NumberField.h"
#include "ui/report/PreviewWindow.h"
#include "ui/study/ParameterStudyWindow.h"
#include "support/EventTestSupport.h"
#include "support/RecordingSink.h"
#include "core/units/UnitTable.h"

using namespace vessaro;
using namespace vessaro::ui;

namespace {

QString rectText(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

/** Windows seen and those that did not fit. */
struct Fits
{
    void check(const QWidget* window, const QString& what)
    {
        if (!window || !window->isVisible()) {
            failures << what + QStringLiteral(": not shown");
            return;
        }
        seen << what;
        const QRect area = window->screen()->availableGeometry();
        if (!area.contains(window->frameGeometry()))
            failures << QStringLiteral("%1: %2 outside %3").arg(what, rectText(window->frameGeometry()), rectText(area));
    }
    /** Checks the next modal window when it shows, then closes it. */
    void checkModal(const QString& what)
    {
        QTimer::singleShot(0, [this, what] {
            QWidget* modal = QApplication::activeModalWidget();
            check(modal, what);
            if (modal)
                modal->close();
        });
    }

    QStringList seen;
    QStringList failures;
};

QAction* action(MainWindow& w, const char* name) { return w.findChild<QAction*>(QLatin1String(name)); }

void chooseMode(MainWindow& w, ApplicationModeType mode)
{
    const char* caption = ApplicationModeMenuCaptions[static_cast<size_t>(mode)];
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("Application1"))->actions())
        if (a->text() == QLatin1String(caption))
            a->trigger();
}

QString examplePath(const char* name) { return QStringLiteral(VESSARO_SOURCE_DIR "/examples/") + QLatin1String(name); }

} // namespace

class tst_ScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InitializeUnits();
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qInfo("screen %s", qPrintable(rectText(QGuiApplication::primaryScreen()->availableGeometry())));
    }

    void mainWindowAndItsWindows();
    void multipleEventsWindows();
    void fieldDialogs();

private:
    QTemporaryDir m_home;
};

void tst_ScreenFit::mainWindowAndItsWindows()
{
    test::RecordingSink sink;
    Fits fits;
    MainWindow w;
    DisclaimerWindow* disclaimer = w.lifecycle().Disclaimer();
    QTimer::singleShot(0, disclaimer, [&] {
        fits.check(disclaimer, QStringLiteral("disclaimer"));
        QTest::mouseClick(disclaimer->AcceptButton(), Qt::LeftButton);
    });
    QVERIFY(w.lifecycle().Start({}));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    fits.check(w.lifecycle().About(), QStringLiteral("About as a splash"));
    w.lifecycle().About()->close();
    for (const ApplicationModeType mode : ApplicationMenuOrder) {
        chooseMode(w, mode);
        fits.check(&w, QStringLiteral("main window in ") + QLatin1String(ApplicationModeStrings[size_t(mode)]));
        // What does not fit scrolls inside its page, downwards: a page too narrow for two columns has one.
        for (int i = 0; i < w.tabs()->count(); ++i) {
            w.tabs()->setCurrentIndex(i);
            QApplication::processEvents();
            auto* page = qobject_cast<QScrollArea*>(w.tabs()->currentWidget());
            if (page->horizontalScrollBar()->maximum() > 0)
                fits.failures << w.tabs()->tabText(i) + QStringLiteral(" scrolls sideways");
        }
    }

    action(w, "Options1")->trigger();
    fits.check(&w.options(), QStringLiteral("Options"));
    w.options().hide();
    for (const char* item : {"NumericfieldswithUnits1", "ProductTechnicalSupport1", "About1"}) {
        fits.checkModal(QLatin1String(item));
        action(w, item)->trigger();
    }

    chooseMode(w, ApplicationModeType::amtSupplemental);
    QVERIFY(w.calculate(PageId::tsVolDisp).calculated);
    DesignChecksWindow* checks = w.showDesignChecks();
    fits.check(checks, QStringLiteral("Design Checks"));
    checks->close();
    action(w, "ParameterStudy1")->trigger();
    fits.check(w.parameterStudyWindow(), QStringLiteral("Parameter Study"));
    w.parameterStudyWindow()->close();
    action(w, "CompareProjects1")->trigger();
    fits.check(w.compareWindow(), QStringLiteral("Compare Projects"));
    w.compareWindow()->close();
    action(w, "PrintPreview1")->trigger();
    fits.check(w.findChild<PreviewWindow*>(), QStringLiteral("print preview"));

    QVERIFY2(fits.failures.isEmpty(), qPrintable(fits.failures.join(QStringLiteral("; "))));
    QCOMPARE(fits.seen.size(), 17);
    QVERIFY(sink.messages.empty());
}

void tst_ScreenFit::multipleEventsWindows()
{
    test::RecordingSink sink;
    Fits fits;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openProject(examplePath("clamp-circuit.Vessaro").toStdString()));
    MultipleEventsPanel* panel = w.eventsPanel();
    test::clickButton(*panel, "cmdShowMultipleGraph");
    fits.check(panel->graphWindow(), QStringLiteral("volume graph"));
    panel->graphWindow()->close();

    test::ModalDriver driver;
    driver.then([&](QDialog& d) {
        fits.check(&d, QStringLiteral("new actuator name"));
        d.reject();
    });
    test::clickButton(*panel, "cmdAddActuator");
    // The actuator editor at its largest: the cylinder dimensions shown.
    test::clickGridRow(*panel->grid(), 1);
    driver.then([&](QDialog& d) {
        auto* editor = qobject_cast<ActuatorEditorDialog*>(&d);
        QRadioButton* cylinder = editor->rbIknowMyCylinderDimensions();
        QTest::mouseClick(cylinder, Qt::LeftButton, {}, QPoint(5, cylinder->height() / 2));
        fits.check(&d, QStringLiteral("actuator editor"));
        d.reject();
    });
    test::clickButton(*panel, "cmdEditEvent");
    test::clickGridRow(*panel->grid(), 2);
    driver.then([&](QDialog& d) {
        fits.check(&d, QStringLiteral("event editor"));
        d.reject();
    });
    test::clickButton(*panel, "cmdEditEvent");
    QVERIFY(driver.done());
    QCOMPARE(driver.failures, std::vector<std::string>());
    QVERIFY2(fits.failures.isEmpty(), qPrintable(fits.failures.join(QStringLiteral("; "))));
    QCOMPARE(fits.seen.size(), 4);
}

// The format dialog of a field, and an error box of a mistyped quantity.
void tst_ScreenFit::fieldDialogs()
{
    Fits fits;
    MessageBoxSink boxes;
    const ScopedMessageSink inForce(boxes);
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* field = qobject_cast<NumberField*>(w.pages().widget("en_teFinalTemperature"));
    fits.checkModal(QStringLiteral("format dialog"));
    field->PopUpFormat();
    fits.checkModal(QStringLiteral("error box"));
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY2(fits.failures.isEmpty(), qPrintable(fits.failures.join(QStringLiteral("; "))));
    QCOMPARE(fits.seen.size(), 2);
}

QTEST_MAIN(tst_ScreenFit)
#include "tst_ScreenFit.moc"
