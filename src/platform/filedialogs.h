#pragma once

#include <QFileDialog>
#include <QString>

class QAbstractFileIconProvider;
class QWidget;

// The one place where the program's file dialogs are made: every dialog it opens (texts,
// tables, pictures, PDF files) is a QFileDialog prepared here, so that browsing any
// folder (/proc included) never opens the files listed (see SuffixIconProvider).
class FileDialogs
{
public:
    // Gives `dialog` the program's icon provider. Call it before the dialog is sent to
    // a folder: the folder is listed as soon as it is set.
    static void prepare(QFileDialog &dialog);
    // Shows the folder `place`, or the folder of the file `place` with that file's
    // name proposed.
    static void showPlace(QFileDialog &dialog, const QString &place);
    // The provider every dialog of the program uses.
    static QAbstractFileIconProvider *iconProvider();

    // As QFileDialog::getOpenFileName and getSaveFileName, through a prepared dialog.
    // `place` is the folder shown first, or a file name in it (then proposed).
    static QString openFileName(QWidget *parent, const QString &caption, const QString &place,
                                const QString &filter);
    static QString saveFileName(QWidget *parent, const QString &caption, const QString &place,
                                const QString &filter, QFileDialog::Options options = {});
};
