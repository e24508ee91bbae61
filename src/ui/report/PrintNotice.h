// The short notice shown while a report goes to the printer: a borderless-icon window with
// one white, centred, word-wrapped label that hides itself 2 s after it was shown.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace vessaro::ui {

class PrintNotice : public QWidget
{
    Q_OBJECT
public:
    explicit PrintNotice(QWidget* parent = nullptr);

    /** Sets the text, centres the notice over host (the screen when none) and shows it without blocking. */
    void ShowOver(QWidget* host, const QString& text);
    QString Text() const;
    QTimer& Timer() { return m_timer; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label;
    QTimer m_timer;
};

} // namespace vessaro::ui
