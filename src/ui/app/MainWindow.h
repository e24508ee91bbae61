// The program's main window.
#pragma once

#include <QMainWindow>

namespace vessaro::ui {

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace vessaro::ui
