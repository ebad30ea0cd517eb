#pragma once

#include <QDialog>

class ConfigTarget;
class DriveList;
class FileList;
class FolderList;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The open dialog "Ouvrir une configuration": drive, folder and file lists
// ("*.P04"), the path of the file picked, and OUVRIR, which loads it into
// the main window through `target`.
class ouvrir : public QDialog
{
    Q_OBJECT
public:
    explicit ouvrir(ConfigTarget &target, QWidget *parent = nullptr);

    // Shows the dialog modal over `parent` (the main window's "&Ouvrir").
    static void montrer(ConfigTarget &target, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Drive1_Change(const QString &rootPath);
    void Dir1_Change();
    void File1_Click(const QString &name);
    void Command1_Click();

    ConfigTarget &m_target;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    DriveList *Drive1;
    FolderList *Dir1;
    FileList *File1;
    QLineEdit *ficharge;
    QPushButton *Command1;
    QPushButton *Command2;
    QWidget *Frame1;
};
