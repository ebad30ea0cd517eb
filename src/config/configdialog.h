#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// What the open and save dialogs share: their look, their labels and
// buttons, and the Enter key.
class ConfigDialog : public QDialog
{
    Q_OBJECT
protected:
    // Fixed border, no minimise, maximise or close box, the background
    // RGB(232, 213, 191), placed 20 pixels right of and below the main
    // window's top-left corner.
    ConfigDialog(QWidget *parent, const QString &title, int width, int height);

    static QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y);
    static QPushButton *button(QWidget *parent, const char *name, const QString &text, int x,
                               int y);

    // The dialog's command (OUVRIR, ENREGISTRER).
    virtual void Command1_Click() = 0;

    // Enter that no list took (in the name field, the drive box...) runs the
    // dialog's command, or presses the button that has the focus.
    void keyPressEvent(QKeyEvent *event) override;
};
