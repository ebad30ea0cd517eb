#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>

class HelpWindow;
class QWidget;

// Opens the help window for the rest of the program: the user's guide, the
// course, or, on F1, the guide's page of the window or control that has the
// focus. One help window serves the whole program; it lives with the main
// window and, while a modal window is open, goes over it so that it can be
// read and used.
class HelpLauncher : public QObject
{
    Q_OBJECT
public:
    static HelpLauncher &instance();

    // `from` is the window asking (its main window keeps the help window).
    // `page` is a path such as "guide/tableau.html#formats"; empty for the
    // book's first page.
    void showGuide(QWidget *from, const QString &page = {});
    void showCourse(QWidget *from, const QString &page = {});

    // F1 anywhere in the program opens the guide at the page of the
    // focused window or control.
    void enableF1();
    void showContextHelp(QWidget *focus);

    // The guide's page for a widget: that of the first of it and its
    // parents that has one, else the guide's first page.
    static QString pageFor(const QWidget *widget);

    // The help window, or null before the first opening.
    HelpWindow *window() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit HelpLauncher(QObject *parent);
    void open(QWidget *from, const QString &page);
    void placeBeside(const QWidget *mainWindow, const QMargins *knownFrame = nullptr);
    void placeInOwnFrame();
    static QMargins frameMargins(const QWidget *window);
    void placeOver(QWidget *owner);

    QPointer<HelpWindow> m_window;
    QPointer<QWidget> m_home;  // the main window that keeps the help window
    QPointer<QWidget> m_modal; // the modal window the help window is over
    bool m_f1Enabled = false;
    int m_frameChecks = 0; // 1 until the help window is shown after a placement
};
