#include <QApplication>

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
    // Declining the disclaimer ends the program before any setting is read or written.
    if (!window.session().Start(QApplication::arguments().mid(1)))
        return 0;
    return QApplication::exec();
}
