// The program's main window: the menu, the tab pages of the application modes
// built from the form description, and the File, Application and Options
// commands over the project session it owns (and the session's document).
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>
#include <string>

#include "ui/app/AppLifecycle.h"
#include "core/app/ApplicationModes.h"

class QTabWidget;
class QMenu;

namespace vessaro {
class EventDialogs;
class MessageSink;
class ProjectDocument;
class ProjectSession;
class FileDialogs;
struct CalcOutcome;
} // namespace vessaro

namespace vessaro::ui {

class MultipleEventsPanel;
class DesignChecksWindow;
class CompareProjectsWindow;
class ParameterStudyWindow;
class PageBuilder;
class PrintDialogs;
class ReportActions;
class OptionsWindow;
class UndoHistory;

/** The open and save dialogs of the desktop program. */
std::unique_ptr<vessaro::FileDialogs> MakeQtFileDialogs(QWidget* parent);

class MainWindow : public QMainWindow, public LifecycleHost
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    vessaro::ProjectDocument& document() override { return *m_doc; }
    /** The project the window shows: its files, calculations and actuator edits. */
    vessaro::ProjectSession& project() override { return *m_project; }
    PageBuilder& pages() { return *m_builder; }
    QTabWidget* tabs() const { return m_tabs; }
    /** The tab of a page, or -1 while the page is not one of the mode's. */
    int tabIndex(vessaro::PageId page) const;
    /** The page on the tab at index. */
    vessaro::PageId pageAt(int index) const;
    /** The page in front. */
    vessaro::PageId currentPage() const;
    OptionsWindow& options() { return *m_options; }
    QMenu* reopenMenu() const { return m_reopenMenu; }
    /** Start-up, settings, the Reopen submenu and the Help menu's windows. */
    AppLifecycle& lifecycle() { return *m_lifecycle; }
    /** The grid and buttons of the Multiple Events page. */
    MultipleEventsPanel* eventsPanel() const { return m_eventsPanel; }

    /** Replaces the open and save dialogs (tests script them). */
    void setFileDialogs(std::unique_ptr<vessaro::FileDialogs> dialogs);
    vessaro::FileDialogs& fileDialogs() { return *m_dialogs; }
    /** Replaces the print and PDF file dialogs (tests script them). */
    void setPrintDialogs(std::unique_ptr<PrintDialogs> dialogs);
    /** File > Print, Print Preview and Export PDF. */
    ReportActions& report() { return *m_report; }

    /** Opens a project after the close question; false when nothing was opened. */
    bool openProject(const std::string& fileName) override;
    /** Runs the Calculate button of a page and shows where it left the user. */
    vessaro::CalcOutcome calculate(vessaro::PageId page);
    /** The modeless "Design Checks" window of the Results page, made on first use. */
    DesignChecksWindow* showDesignChecks();
    /** Vessaro-catalogue.csv in the settings folder, whether or not it exists. */
    static std::string catalogueFile();
    DesignChecksWindow* designChecksWindow() const { return m_checksWindow; }
    /** Tools > Compare Projects: the modeless "Compare Projects" window, made on first use. */
    CompareProjectsWindow* showCompareProjects();
    CompareProjectsWindow* compareWindow() const { return m_compareWindow; }
    /** The modeless "Parameter Study" window of the Tools menu over a copy of the project, made on first use. */
    ParameterStudyWindow* showParameterStudy();
    ParameterStudyWindow* parameterStudyWindow() const { return m_studyWindow; }
    /** Applies the field colour option to the main window's fields and drop-downs. */
    void setNumericFieldColors() override;

    QWidget* mainWidget() override { return this; }
    void setReportFont(const std::string& name, int size) override;
    /** Undo and redo of the project's inputs (the Edit menu). */
    UndoHistory& history() { return *m_history; }
    /** Hands text typed into the focused field to its value, as leaving the field would. */
    void commitPendingEdit();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    /** The Edit menu's Undo and Redo, also while a field has the focus. */
    void createEditMenu();
    /** F9 and Ctrl+Return calculate; Ctrl+PgDown and Ctrl+PgUp step through the tabs. */
    void createShortcuts();
    /** Presses the Calculate button of the page in front. */
    void pressCalculateButton();
    void createPages();
    void syncPages();
    void focusControl(const std::string& name);
    /** Marks the window modified while the project has unsaved changes. */
    void updateChangedMark();
    void showOptions();
    /** Runs a File command with the pending edit committed and errors shown. */
    template <typename Command>
    void fileCommand(Command&& command);

    std::unique_ptr<vessaro::ProjectSession> m_project;
    vessaro::ProjectDocument* m_doc; ///< the session's
    std::unique_ptr<PageBuilder> m_builder;
    std::unique_ptr<vessaro::FileDialogs> m_dialogs;
    std::unique_ptr<vessaro::MessageSink> m_sink;
    std::unique_ptr<PrintDialogs> m_printDialogs;
    std::unique_ptr<ReportActions> m_report;
    std::unique_ptr<EventDialogs> m_eventDialogs;
    MultipleEventsPanel* m_eventsPanel = nullptr;
    OptionsWindow* m_options = nullptr;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    std::unique_ptr<UndoHistory> m_history; ///< goes before the session's document
    DesignChecksWindow* m_checksWindow = nullptr;
    CompareProjectsWindow* m_compareWindow = nullptr;
    ParameterStudyWindow* m_studyWindow = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::array<QWidget*, vessaro::PageCount> m_pages{}; ///< every page, in or out of m_tabs
    QMenu* m_reopenMenu = nullptr;
    QTimer m_changedMark; ///< brings the changed mark up to date after the user's change
    bool m_syncingPages = false;
    bool m_firstShow = true;
};

} // namespace vessaro::ui
