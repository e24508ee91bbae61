/*
 * Keeps the list of compared projects read from files; each add or remove rebuilds the comparison
 * rows from the core and refills the table, one column per project, with bold heading rows in the
 * row headers before the inputs and the results. File choices go through a CompareDialogs object,
 * the Qt dialogs by default, which setDialogs replaces. Headers are shortened after every rebuild
 * and resize so that the columns keep their room, while the whole text stays in the accessible
 * role. Drops only collect local file paths and read them once the event loop is back.
 */
#include "ui/compare/CompareProjectsWindow.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/support/Messages.h"

namespace vessaro::ui {

using vessaro::ComparisonRowKind;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

const QString kDiffers = QStringLiteral("Differs between the projects");
const QString kMarker = QStringLiteral("≠ ");

// The desktop's dialogs, each opened over the window passed at construction.
class QtCompareDialogs : public CompareDialogs
{
public:
    explicit QtCompareDialogs(QWidget* parent) : m_parent(parent) {}

    QStringList chooseProjects() override
    {
        return QFileDialog::getOpenFileNames(m_parent, QStringLiteral("Compare Projects"), QString(),
                                             QStringLiteral("Vessaro projects (*.Vessaro);;All files (*)"));
    }

    // An empty name from the dialog means cancelled; a name without a suffix gets ".csv", so
    // "results" becomes "results.csv" while "results.txt" is kept as typed.
    std::optional<QString> chooseCsvFile() override
    {
        QString file = QFileDialog::getSaveFileName(m_parent, QStringLiteral("Export comparison"), QString(),
                                                    QStringLiteral("CSV files (*.csv)"));
        if (file.isEmpty())
            return std::nullopt;
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".csv");
        return file;
    }

private:
    QWidget* m_parent;
};

// Without ItemIsEditable among the flags, a cell can be selected but never edited, on top of the
// table's NoEditTriggers.
QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

/** Shortens a header's text to width with an ellipsis; the tooltip and the accessible text keep it whole. */
void elideHeader(QTableWidgetItem* item, int width, Qt::TextElideMode mode)
{
    // The whole text is stored on the first call, so later calls shorten the original and not an
    // already shortened text; otherwise a column made wider again could never show the full name.
    QString whole = item->data(Qt::AccessibleTextRole).toString();
    if (whole.isEmpty()) {
        whole = item->text();
        item->setData(Qt::AccessibleTextRole, whole);
    }
    item->setText(QFontMetrics(item->font()).elidedText(whole, mode, width));
}

} // namespace

// Qt::Window makes the widget a top-level window of its own even when it has a parent.
CompareProjectsWindow::CompareProjectsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_dialogs(std::make_unique<QtCompareDialogs>(this))
{
    setObjectName(QStringLiteral("frmCompareProjects"));
    setWindowTitle(QStringLiteral("Compare Projects"));
    setAcceptDrops(true);

    auto* layout = new QVBoxLayout(this);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("sgComparison"));
    m_table->setAccessibleName(QStringLiteral("Comparison"));
    m_table->setWordWrap(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Bold headers mark the differing inputs, not the selected cell.
    m_table->verticalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    layout->addWidget(m_table, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblCompareStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    // Creates a named push button, adds it to the row of buttons in order and returns it, so that
    // the caller can connect it.
    const auto button = [this, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* add = button("cmdCompareAdd", QStringLiteral("&Add Projects..."));
    add->setToolTip(QStringLiteral("Add project files to the comparison (Ctrl+O)"));
    connect(add, &QPushButton::clicked, this, &CompareProjectsWindow::chooseAndAddProjects);
    m_remove = button("cmdCompareRemove", QStringLiteral("&Remove Project"));
    m_remove->setToolTip(QStringLiteral("Take the selected project's column out (Delete)"));
    connect(m_remove, &QPushButton::clicked, this, &CompareProjectsWindow::removeCurrentProject);
    m_export = button("cmdCompareExportCsv", QStringLiteral("&Export CSV..."));
    connect(m_export, &QPushButton::clicked, this, &CompareProjectsWindow::askAndExportCsv);
    buttons->addStretch(1);
    QPushButton* close = button("cmdCompareClose", QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addLayout(buttons);

    // The shortcuts belong to the window, so they act wherever the focus is inside it.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
            &CompareProjectsWindow::chooseAndAddProjects);
    connect(new QShortcut(QKeySequence::Delete, this), &QShortcut::activated, this,
            &CompareProjectsWindow::removeCurrentProject);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // Room for the captions and six columns in the font in use; placement fits it on the screen.
    const QFontMetrics metrics = fontMetrics();
    // With an average character 7 pixels wide the window starts 7 × (54 + 168) = 1554 pixels wide
    // and 44 lines of text high.
    resize(metrics.averageCharWidth() * (54 + 28 * 6), metrics.height() * 44);
    // With no projects this leaves an empty table, the hint in the status line and Remove and
    // Export disabled.
    rebuild();
}

CompareProjectsWindow::~CompareProjectsWindow() = default;

void CompareProjectsWindow::setDialogs(std::unique_ptr<CompareDialogs> dialogs) { m_dialogs = std::move(dialogs); }

bool CompareProjectsWindow::addProjects(const QStringList& files)
{
    if (files.isEmpty())
        return false;
    // The count is checked before any file is read, so a batch is added whole or not at all: with
    // five projects open, adding two is refused.
    if (const std::string refusal = TooManyProjects(m_projects.size(), static_cast<size_t>(files.size()));
        !refusal.empty()) {
        showError(refusal);
        return false;
    }
    // The wait cursor covers the reading of every file and is restored before the table is
    // rebuilt.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString& file : files)
        m_projects.push_back(ReadComparedProject(file.toStdString()));
    QApplication::restoreOverrideCursor();
    rebuild();
    return true;
}

void CompareProjectsWindow::removeProject(int column)
{
    // Also ignores -1, which currentColumn gives when no cell is current.
    if (column < 0 || static_cast<size_t>(column) >= m_projects.size())
        return;
    m_projects.erase(m_projects.begin() + column);
    rebuild();
    // Keeps the selection at the same index, or on the last column when the last was removed:
    // taking out column 2 of 3 makes column 1 current.
    if (!m_projects.empty())
        m_table->setCurrentCell(0, std::min(column, static_cast<int>(m_projects.size()) - 1));
}

void CompareProjectsWindow::chooseAndAddProjects() { addProjects(m_dialogs->chooseProjects()); }

void CompareProjectsWindow::removeCurrentProject() { removeProject(m_table->currentColumn()); }

bool CompareProjectsWindow::exportCsv(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Written from the rows of the last rebuild, which always match m_projects.
    const std::string csv = ComparisonCsv(m_projects, m_rows);
    // Succeeds only when every byte of the text was written.
    return file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size());
}

void CompareProjectsWindow::askAndExportCsv()
{
    // A cancelled dialog does nothing; a failed write shows the path in an error message.
    if (const auto file = m_dialogs->chooseCsvFile())
        if (!exportCsv(*file))
            showError("Could not write file\r" + file->toStdString());
}

void CompareProjectsWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // One URL that is not a local file refuses the whole drag.
    if (!urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); }))
        event->acceptProposedAction();
}

void CompareProjectsWindow::dropEvent(QDropEvent* event)
{
    // URLs that are not local files are skipped; if none is left the drop is not accepted.
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag's source waits for the drop to end; reading and any refusal come after.
    QTimer::singleShot(0, this, [this, files] { addProjects(files); });
}

void CompareProjectsWindow::fitHeaders()
{
    // Long file names lose their middle and long captions their end, so that the columns keep the room:
    // the captions take at most a third of the window (on a small or scaled screen less than their length).
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_table) * 2 + 4;
    // File names lose their middle, so both the start of the name and its extension stay visible.
    for (int c = 0; c < m_table->columnCount(); ++c)
        elideHeader(m_table->horizontalHeaderItem(c), m_table->columnWidth(c) - margin, Qt::ElideMiddle);
    // For example, with 8-pixel characters and a 900-pixel window the captions get min(432, 300) =
    // 300 pixels.
    const int captionWidth = std::min(fontMetrics().averageCharWidth() * 54, width() / 3);
    for (int r = 0; r < m_table->rowCount(); ++r)
        elideHeader(m_table->verticalHeaderItem(r), captionWidth - margin, Qt::ElideRight);
}

void CompareProjectsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitHeaders();
}

void CompareProjectsWindow::addHeading(const QString& text)
{
    // In the row headers, so that the heading stays in view however far the table is scrolled sideways.
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    QTableWidgetItem* heading = readOnlyItem(text);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_table->setVerticalHeaderItem(row, heading);
    // The heading's empty cells merge into one span across every project column; a single column
    // needs no span.
    if (m_table->columnCount() > 1)
        m_table->setSpan(row, 0, 1, m_table->columnCount());
}

void CompareProjectsWindow::rebuild()
{
    // ComparisonRows is called only with at least one project.
    m_rows = m_projects.empty() ? std::vector<ComparisonRow>{} : ComparisonRows(m_projects);
    // Items, headers, the spans of the headings and the rows of the previous build all go before
    // the table is filled again.
    m_table->clear();
    m_table->clearSpans();
    m_table->setRowCount(0);
    m_table->setColumnCount(static_cast<int>(m_projects.size()));
    for (size_t c = 0; c < m_projects.size(); ++c) {
        QTableWidgetItem* header = readOnlyItem(q(ProjectFileName(m_projects[c].file)));
        header->setToolTip(q(m_projects[c].file));
        m_table->setHorizontalHeaderItem(static_cast<int>(c), header);
    }

    // Shaded with the palette's selection colour, which keeps the text readable in light and dark themes.
    QColor shade = palette().color(QPalette::Highlight);
    // An alpha of 70 out of 255 lets the text show through the shade.
    shade.setAlpha(70);
    m_tableRows.clear();
    // Starting from Mode, a heading goes in whenever the kind changes to Input or to Result; rows
    // of any other kind get none.
    ComparisonRowKind previous = ComparisonRowKind::Mode;
    for (const ComparisonRow& row : m_rows) {
        if (row.kind != previous &&
            (row.kind == ComparisonRowKind::Input || row.kind == ComparisonRowKind::Result))
            addHeading(row.kind == ComparisonRowKind::Input ? QStringLiteral("Inputs") : QStringLiteral("Results"));
        previous = row.kind;
        const int r = m_table->rowCount();
        m_table->insertRow(r);
        // Maps each index in m_rows to its table row, which the heading rows push further down.
        m_tableRows.push_back(r);
        // The differing marker goes only into the header's text; the tooltip holds the caption
        // alone.
        QTableWidgetItem* caption = readOnlyItem((row.differs ? kMarker : QString()) + q(row.caption));
        caption->setToolTip(q(row.caption));
        for (size_t c = 0; c < row.cells.size(); ++c) {
            QTableWidgetItem* item = readOnlyItem(q(row.cells[c]));
            // A screen reader hears the caption with each value, and "none" for an empty cell.
            item->setData(Qt::AccessibleTextRole,
                          q(row.caption) + QStringLiteral(": ") +
                              (row.cells[c].empty() ? QStringLiteral("none") : q(row.cells[c])));
            if (row.kind == ComparisonRowKind::Messages)
                item->setToolTip(q(row.cells[c]));
            if (row.differs) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(shade);
                item->setData(Qt::AccessibleDescriptionRole, kDiffers);
            }
            m_table->setItem(r, static_cast<int>(c), item);
        }
        if (row.differs) {
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            caption->setData(Qt::AccessibleDescriptionRole, kDiffers);
        }
        m_table->setVerticalHeaderItem(r, caption);
    }

    // Columns as wide as their texts, up to a width that leaves room for the others.
    m_table->resizeColumnsToContents();
    const int widest = fontMetrics().averageCharWidth() * 28;
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), widest));
    m_table->resizeRowsToContents();
    // Run after the widths are final, since the shortening depends on them.
    fitHeaders();

    const bool any = !m_projects.empty();
    m_remove->setEnabled(any);
    m_export->setEnabled(any);
    // Fewer than MinComparedProjects projects shows how to add them; otherwise the status line
    // explains the marker and the Delete key.
    m_status->setText(m_projects.size() < MinComparedProjects
                          ? QStringLiteral("Add 2 to 6 projects to compare: Add Projects... (Ctrl+O), or drop project "
                                           "files on this window.")
                          : kMarker + QStringLiteral("marks the inputs that differ between the projects (bold and "
                                                     "shaded). Delete removes the selected project's column."));
}

} // namespace vessaro::ui
