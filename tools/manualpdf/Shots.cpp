#include <QApplication>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "Manual.h"
#include "app/About.h"
#include "app/Disclaimer.h"
#include "app/NumericInstructions.h"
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

} // namespace

QImage Shot(const QString& name)
{
    const auto found = Windows().find(name);
    if (found == Windows().end())
        return {};
    const std::unique_ptr<QWidget> window = found->second();
    window->show();
    QApplication::processEvents();
    return window->grab().toImage();
}
