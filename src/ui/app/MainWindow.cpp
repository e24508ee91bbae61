#include "app/MainWindow.h"

#include "app/Rev.h"

namespace vessaro::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMainForm"));
    setWindowTitle(QStringLiteral("Vessaro Rev. %1 - Unnamed file").arg(QLatin1String(RevisionNumber)));
    resize(771, 489);
}

} // namespace vessaro::ui
