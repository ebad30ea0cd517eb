#pragma once

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;

// "À propos": the program's name, version and what it is made with.
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

    QLabel *title() const { return m_title; }
    QLabel *version() const { return m_version; }
    QPushButton *okButton() const { return m_ok; }

    // Gives `window` a context menu (right-click on its background) with
    // an entry opening this window. Returns that menu.
    static QMenu *offerFrom(QWidget *window);

private:
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QPushButton *m_ok = nullptr;
};
