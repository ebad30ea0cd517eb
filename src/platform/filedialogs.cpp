/*
 * Builds every file dialog on one shared icon provider and sets where it opens before showing it.
 * openFileName and saveFileName configure a QFileDialog, then hand it to run. run applies
 * showPlace, executes the dialog, and returns the first selected path, or an empty string on
 * cancel.
 */
#include "platform/filedialogs.h"

#include "platform/suffixiconprovider.h"

#include <QFileInfo>

QAbstractFileIconProvider *FileDialogs::iconProvider()
{
    // Made once, in the user-interface thread, and kept for the program's life: the
    // dialogs' file-information threads may still ask it while a dialog closes.
    static SuffixIconProvider *provider = new SuffixIconProvider;
    return provider;
}

void FileDialogs::prepare(QFileDialog &dialog)
{
    // Must come before showPlace, which sets the directory and so starts the listing.
    dialog.setIconProvider(iconProvider());
}

void FileDialogs::showPlace(QFileDialog &dialog, const QString &place)
{
    if (place.isEmpty())
        return;
    const QFileInfo info(place);
    // A path that is not an existing folder, including one that does not exist, is taken as a file
    // name: its folder is shown and its name selected.
    if (info.isDir()) {
        dialog.setDirectory(place);
        return;
    }
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
}

namespace {

QString run(QFileDialog &dialog, const QString &place)
{
    FileDialogs::showPlace(dialog, place);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) yields an empty string should the list be empty.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString FileDialogs::openFileName(QWidget *parent, const QString &caption, const QString &place,
                                  const QString &filter)
{
    QFileDialog dialog(parent, caption);
    prepare(dialog);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, place);
}

QString FileDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &place,
                                  const QString &filter, QFileDialog::Options options)
{
    QFileDialog dialog(parent, caption);
    prepare(dialog);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // setOptions replaces every option, so the caller's set is the whole of them.
    dialog.setOptions(options);
    return run(dialog, place);
}
