#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "Manual.h"
#include "ui/app/AboutWindow.h"
#include "core/app/ApplicationModes.h"
#include "ui/app/DisclaimerWindow.h"
#include "ui/app/MainWindow.h"
#include "core/app/ModeCalculations.h"
#include "ui/app/NumericInstructionsWindow.h"
#include "ui/app/OptionsWindow.h"
#include "core/app/ProjectDocument.h"
#include "ui/app/TechnicalHelpWindow.h"
#include "ui/checks/DesignChecksWindow.h"
#include "ui/events/MultipleEventGraph.h"
#include "ui/events/MultipleEventsPanel.h"
#include "ui/study/ParameterStudyWindow.h"

namespace {

using Factory = std::function<std::unique_ptr<QWidget>()>;

template <class Window>
Factory Make()
{
    return [] { return std::make_unique<Window>(); };
}

const std::map<QString, Factory>& Windows()
{
    static const std::map<QString, Factory> windows{
        {QStringLiteral("disclaimer"), Make<vessaro::ui::DisclaimerWindow>()},
        {QStringLiteral("about"), Make<vessaro::ui::AboutWindow>()},
        {QStringLiteral("numeric-help"), Make<vessaro::ui::NumericInstructionsWindow>()},
        {QStringLiteral("technical-help"), Make<vessaro::ui::TechnicalHelpWindow>()},
    };
    return windows;
}

QImage Grab(QWidget& window)
{
    window.show();
    QApplication::processEvents();
    return window.grab().toImage();
}

/** The main window showing a page, made taller where the page would otherwise scroll. */
QImage GrabPage(vessaro::ui::MainWindow& window, vessaro::PageId page)
{
    window.show();
    window.tabs()->tabBar()->setCurrentIndex(window.tabIndex(page));
    QApplication::processEvents();
    if (auto* scroll = qobject_cast<QScrollArea*>(window.tabs()->currentWidget())) {
        const int missing = scroll->widget()->sizeHint().height() - scroll->viewport()->height();
        if (missing > 0)
            window.resize(window.width(), window.height() + missing);
    }
    return Grab(window);
}

// "main-MODE-PAGE": the main window in a mode (amtSupplemental ...) showing a page (tsVolDisp ...),
// calculated first when the page is the Results page.
QImage MainWindowShot(const QString& mode, const QString& page)
{
    vessaro::ui::MainWindow window;
    vessaro::ProjectDocument& doc = window.document();
    for (size_t m = 0; m < vessaro::ApplicationModeStrings.size(); ++m) {
        if (mode != QLatin1String(vessaro::ApplicationModeStrings[m]))
            continue;
        doc.SetApplicationMode(static_cast<vessaro::ApplicationModeType>(m));
        for (const vessaro::PageId p : vessaro::ModePages(doc.ApplicationMode())) {
            if (page != QLatin1String(vessaro::PageObjectName(p)))
                continue;
            window.show();
            if (p == vessaro::PageId::tsResults)
                window.calculate(vessaro::ModeFirstPage(doc.ApplicationMode()));
            return GrabPage(window, p);
        }
    }
    return {};
}

// "example-NAME-PAGE": the main window with examples/NAME.Vessaro open and calculated, showing
// PAGE; "graph-NAME": the volume graph of that example.
QImage ExampleShot(const QString& example, const QString& page, bool graph, const QString& examplesDir)
{
    vessaro::ui::MainWindow window;
    window.show();
    if (!window.openProject(QDir(examplesDir).filePath(example + QStringLiteral(".Vessaro")).toStdString()))
        return {};
    vessaro::ProjectDocument& doc = window.document();
    window.calculate(vessaro::ModeFirstPage(doc.ApplicationMode()));
    if (graph) {
        QWidget* chart = window.eventsPanel()->graphWindow();
        return Grab(*chart);
    }
    for (const vessaro::PageId p : vessaro::ModePages(doc.ApplicationMode()))
        if (page == QLatin1String(vessaro::PageObjectName(p)))
            return GrabPage(window, p);
    return {};
}

// "checks-NAME-TAB": the Design Checks window over examples/NAME.Vessaro, calculated, showing tab TAB (0 ..).
QImage ChecksShot(const QString& example, int tab, const QString& examplesDir)
{
    vessaro::ui::MainWindow window;
    window.show();
    if (!window.openProject(QDir(examplesDir).filePath(example + QStringLiteral(".Vessaro")).toStdString()))
        return {};
    window.calculate(vessaro::ModeFirstPage(window.document().ApplicationMode()));
    vessaro::ui::DesignChecksWindow* checks = window.showDesignChecks();
    checks->tabs()->setCurrentIndex(tab);
    return Grab(*checks);
}

// "study-tradeoff": the Parameter Study window after its pump / accumulator trade-off on the
// supplemental example.
QImage TradeOffShot(const QString& examplesDir)
{
    vessaro::ui::MainWindow window;
    window.show();
    if (!window.openProject(
            QDir(examplesDir).filePath(QStringLiteral("press-supplemental-pump.Vessaro")).toStdString()))
        return {};
    vessaro::ui::ParameterStudyWindow* study = window.showParameterStudy();
    QEventLoop loop;
    QObject::connect(study, &vessaro::ui::ParameterStudyWindow::finished, &loop, &QEventLoop::quit);
    study->runTradeOff();
    if (study->running())
        loop.exec();
    study->resize(1100, 640); // wide enough for the chart beside the entries on any screen
    return Grab(*study);
}

} // namespace

QImage Shot(const QString& name, const QString& examplesDir)
{
    if (name.startsWith(QLatin1String("checks-"))) {
        const int tabAt = name.lastIndexOf(QLatin1Char('-'));
        return ChecksShot(name.mid(7, tabAt - 7), name.mid(tabAt + 1).toInt(), examplesDir);
    }
    if (name.startsWith(QLatin1String("example-"))) {
        const int pageAt = name.lastIndexOf(QLatin1Char('-'));
        return ExampleShot(name.mid(8, pageAt - 8), name.mid(pageAt + 1), false, examplesDir);
    }
    if (name.startsWith(QLatin1String("graph-")))
        return ExampleShot(name.mid(6), QString(), true, examplesDir);
    if (name.startsWith(QLatin1String("main-"))) {
        const QStringList parts = name.split(QLatin1Char('-'));
        return parts.size() == 3 ? MainWindowShot(parts[1], parts[2]) : QImage();
    }
    if (name == QLatin1String("study-tradeoff"))
        return TradeOffShot(examplesDir);
    if (name == QLatin1String("options")) {
        vessaro::ui::MainWindow window;
        return Grab(window.options());
    }
    const auto found = Windows().find(name);
    if (found == Windows().end())
        return {};
    const std::unique_ptr<QWidget> window = found->second();
    return Grab(*window);
}
