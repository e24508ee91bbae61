#include <QApplication>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/MessageBoxSink.h"
#include "app/Regional.h"
#include "support/Messages.h"
#include "units/EngrStuf.h"

int main(int argc, char* argv[])
{
    vessaro::InitializeUnits();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vessaro"));
    QApplication::setOrganizationName(QStringLiteral("Dravik Lumenhal"));
    vessaro::ui::MessageBoxSink messageBoxes;
    const vessaro::ScopedMessageSink sinkInForce(messageBoxes);
    vessaro::ui::SetRegionalSeparators();
    vessaro::ui::MainWindow window;
    window.show();
    // A project named on the command line opens once the window is up.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        QTimer::singleShot(0, &window, [&window, file = arguments.at(1).toStdString()] { window.openProject(file); });
    return QApplication::exec();
}
