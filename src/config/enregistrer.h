#pragma once

#include "config/configdialog.h"

class ConfigTarget;
class FileBrowser;
class QLabel;
class QLineEdit;
class QPushButton;

// The save dialog "Enregistrer les paramètres.": drive, folder and file
// lists ("*.P04"), the name field, and ENREGISTRER, which writes the main
// window's configuration (read through `target`) to the file named.
// `cheminfich`, the path of the last configuration, belongs to the caller:
// the name field starts on it, and ENREGISTRER sets it to the file named.
// When that configuration came from an exercise (`fromExercise`), the dialog
// proposes its name in the user's own folder instead (the last folder a
// configuration was saved in, else the documents folder), never in the
// exercise's folder: a learner's Enter never writes over the teacher's file.
class enregistrer : public ConfigDialog
{
    Q_OBJECT
public:
    enregistrer(ConfigTarget &target, QString &cheminfich, QWidget *parent = nullptr,
                bool fromExercise = false);

    // Shows the dialog modal over `parent` (the main window's "&Enregistrer").
    static void montrer(ConfigTarget &target, QString &cheminfich, QWidget *parent,
                        bool fromExercise = false);

    // The folder where a configuration that came from the exercise folder
    // `exerciseFolder` is proposed.
    static QString ownFolder(const QString &exerciseFolder);

private:
    void File1_PathChange();
    void File1_DblClick(const QString &name);
    // The save command (ENREGISTRER, Enter in the name field, double-click
    // on a file).
    void Command1_Click() override;

    ConfigTarget &m_target;
    QString &m_cheminfich;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    FileBrowser *m_browser;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
};
