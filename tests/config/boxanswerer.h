#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QTimer>

// Answers the message boxes that the code under test opens: every 10 ms it
// looks for a modal message box, records what it says and clicks the next
// answer (OK when no answer is left). Lives for one test.
class BoxAnswerer : public QObject
{
public:
    struct Seen
    {
        QString text;
        QString title;
        QString informative;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    explicit BoxAnswerer(QList<QMessageBox::StandardButton> answers = {})
        : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::look);
        m_timer.start(10);
    }

    QList<Seen> seen;

private:
    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.append({box->text(), box->windowTitle(), box->informativeText(), box->icon(),
                     box->standardButtons()});
        const QMessageBox::StandardButton answer =
            m_answers.isEmpty() ? QMessageBox::Ok : m_answers.takeFirst();
        QAbstractButton *button = box->button(answer);
        if (!button)
            button = box->buttons().value(0);
        button->click();
    }

    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};
