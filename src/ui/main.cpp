#include <QApplication>

#include "app/MainWindow.h"
#include "units/EngrStuf.h"

int main(int argc, char* argv[])
{
    vessaro::InitializeUnits();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vessaro"));
    QApplication::setOrganizationName(QStringLiteral("Dravik Lumenhal"));
    vessaro::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
