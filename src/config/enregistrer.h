#pragma once

#include <QDialog>

class ConfigTarget;
class DriveList;
class FileList;
class FolderList;
class QLabel;
class QLineEdit;
class QPushButton;

// The save dialog "Enregistrer les paramètres.": drive, folder and file
// lists ("*.P04"), the name field, and ENREGISTRER, which writes the main
// window's configuration (read through `target`) to the file named.
class enregistrer : public QDialog
{
    Q_OBJECT
public:
    explicit enregistrer(ConfigTarget &target, QWidget *parent = nullptr);

    // Shows the dialog modal over `parent` (the main window's "&Enregistrer").
    static void montrer(ConfigTarget &target, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Drive1_Change(const QString &rootPath);
    void Dir1_Change();
    void File1_PathChange();
    void File1_DblClick(const QString &name);
    // The save command (ENREGISTRER, Enter in the name field, double-click
    // on a file).
    void Command1_Click();

    ConfigTarget &m_target;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    DriveList *Drive1;
    FolderList *Dir1;
    FileList *File1;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
};
