#pragma once

#include "config/configdialog.h"

class ConfigTarget;
class FileBrowser;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The open dialog "Ouvrir une configuration": drive, folder and file lists
// ("*.P04"), the path of the file picked, and OUVRIR, which loads it into
// the main window through `target`. `cheminfich`, the path of the last
// configuration, belongs to the caller: OUVRIR sets it to the file loaded.
class ouvrir : public ConfigDialog
{
    Q_OBJECT
public:
    ouvrir(ConfigTarget &target, QString &cheminfich, QWidget *parent = nullptr);

    // Shows the dialog modal over `parent` (the main window's "&Ouvrir").
    static void montrer(ConfigTarget &target, QString &cheminfich, QWidget *parent);

private:
    void File1_Click(const QString &name);
    void Command1_Click() override;

    ConfigTarget &m_target;
    QString &m_cheminfich;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    FileBrowser *m_browser;
    QLineEdit *ficharge;
    QPushButton *Command1;
    QPushButton *Command2;
    QWidget *Frame1;
};
