/*
 * Gives the open and save dialogs one fixed-size, tinted window without window buttons, placed
 * near the main window. It also gives them helpers that create named, positioned labels and
 * buttons, and an Enter handler that presses the focused button or else calls the subclass's
 * Command1_Click.
 */
#include "config/configdialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

ConfigDialog::ConfigDialog(QWidget *parent, const QString &title, int width, int height)
    : QDialog(parent)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(width, height);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(232, 213, 191));
    setPalette(background);
    setAutoFillBackground(true);
    if (parent)
        move(parent->window()->frameGeometry().topLeft() + QPoint(20, 20));
}

QLabel *ConfigDialog::label(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    // Only the position is given, so adjustSize makes the label fit its text.
    label->adjustSize();
    return label;
}

QPushButton *ConfigDialog::button(QWidget *parent, const char *name, const QString &text, int x,
                                  int y)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 121, 25);
    // The Enter key belongs to the lists and the name field, not to a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void ConfigDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A focused button is clicked, as with the space bar; focus anywhere else hands Enter to
        // the dialog's own command.
        if (auto *focused = qobject_cast<QPushButton *>(focusWidget()))
            focused->click();
        else
            Command1_Click();
        // Returning without calling QDialog::keyPressEvent keeps the base class from handling
        // Enter itself.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
