#pragma once

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;

// "À propos": the program's name, version and what it is made with. The
// labels "title" and "version", the button "ok".
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

    // Gives `window` a context menu (right-click on its background) with
    // an entry opening this window. Returns that menu.
    static QMenu *offerFrom(QWidget *window);

private:
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QPushButton *m_ok = nullptr;
};
