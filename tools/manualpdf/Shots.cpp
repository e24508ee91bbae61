#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "Manual.h"
#include "app/About.h"
#include "app/ApplicationModes.h"
#include "app/Disclaimer.h"
#include "app/MainWindow.h"
#include "app/ModeCalculations.h"
#include "app/NumericInstructions.h"
#include "app/OptionsWindow.h"
#include "app/ProjectDocument.h"
#include "app/TechnicalHelp.h"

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
        {QStringLiteral("disclaimer"), Make<vessaro::ui::TfrmDisclaimer>()},
        {QStringLiteral("about"), Make<vessaro::ui::TfrmAbout>()},
        {QStringLiteral("numeric-help"), Make<vessaro::ui::TfrmNumericInstructions>()},
        {QStringLiteral("technical-help"), Make<vessaro::ui::TfrmTechnicalHelp>()},
    };
    return windows;
}

QImage Grab(QWidget& window)
{
    window.show();
    QApplication::processEvents();
    return window.grab().toImage();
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
            window.tabs()->tabBar()->setCurrentIndex(static_cast<int>(p));
            return Grab(window);
        }
    }
    return {};
}

} // namespace

QImage Shot(const QString& name)
{
    if (name.startsWith(QLatin1String("main-"))) {
        const QStringList parts = name.split(QLatin1Char('-'));
        return parts.size() == 3 ? MainWindowShot(parts[1], parts[2]) : QImage();
    }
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
