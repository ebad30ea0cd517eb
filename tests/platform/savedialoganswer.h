#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

// Answers Qt's file dialog of a picture save as a user does: the folder,
// the format chosen in the list of types when `filter` is given, the name
// typed, then the dialog's accept button. Returns whether it was that dialog.
inline bool answerSaveDialog(QWidget *modal, const QString &folder, const QString &name,
                             const QString &filter = QString())
{
    auto *files = qobject_cast<QFileDialog *>(modal);
    if (!files)
        return false;
    files->setDirectory(folder);
    if (!filter.isEmpty()) {
        auto *types = files->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        const int i = types ? types->findText(filter) : -1;
        if (i < 0) {
            files->reject();
            return false;
        }
        types->setCurrentIndex(i);
        emit types->activated(i); // as when the user picks it
        emit types->textActivated(filter);
    }
    auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!edit) {
        files->reject();
        return false;
    }
    edit->setText(name);
    static_cast<QDialog *>(files)->accept(); // QFileDialog::accept, as its button does
    if (files->isVisible())
        files->reject(); // never leave a test waiting on it
    return true;
}

// The text of a message box, closed with its OK button; empty when `modal`
// is not a message box.
inline QString answerMessageBox(QWidget *modal, QMessageBox::Icon *icon = nullptr)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box)
        return {};
    if (icon)
        *icon = box->icon();
    const QString text = box->text();
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
    return text;
}
