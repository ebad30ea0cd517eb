#include "config/enregistrer.h"

#include "config/cheminfich.h"
#include "config/configbox.h"
#include "config/configdialog.h"
#include "config/configtransfer.h"
#include "config/drivelist.h"
#include "config/filelist.h"
#include "config/folderlist.h"
#include "config/savename.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The hourglass over the dialog while the save command runs.
class WaitCursor
{
public:
    explicit WaitCursor(QWidget *widget) : m_widget(widget) { m_widget->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { m_widget->unsetCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    QWidget *m_widget;
};

} // namespace

enregistrer::enregistrer(ConfigTarget &target, QWidget *parent) : QDialog(parent), m_target(target)
{
    setObjectName(QStringLiteral("enregistrer"));
    ConfigDialog::setUp(this, QStringLiteral("Enregistrer les paramètres."), 369, 433);

    Label1 = ConfigDialog::label(this, "Label1", QStringLiteral("Lecteur:"), 24, 8);
    Drive1 = new DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(24, 24, 161, 21);
    Label3 = ConfigDialog::label(this, "Label3", QStringLiteral("Répertoire:"), 72, 50);
    Dir1 = new FolderList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(24, 67, 161, 261);
    Label4 = ConfigDialog::label(this, "Label4", QStringLiteral("Fichiers enregistrés"), 208, 8);
    File1 = new FileList(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(208, 24, 137, 305);
    File1->setPattern(QStringLiteral("*.P04"));
    Label2 = ConfigDialog::label(this, "Label2", QStringLiteral("Nom du fichier:"), 152, 344);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(48, 360, 289, 21);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setText(QDir::toNativeSeparators(cheminfich));

    Dir1->setAccessibleName(QStringLiteral("Répertoire"));
    File1->setAccessibleName(QStringLiteral("Fichiers enregistrés"));
    Text1->setAccessibleName(QStringLiteral("Nom du fichier"));

    Command2 = ConfigDialog::button(this, "Command2", QStringLiteral("ANNULER"), 48, 400);
    Command1 = ConfigDialog::button(this, "Command1", QStringLiteral("ENREGISTRER"), 216, 400);

    ConfigDialog::startLists(Drive1, Dir1, File1);

    connect(Drive1, &DriveList::driveChosen, this, &enregistrer::Drive1_Change);
    connect(Dir1, &FolderList::pathChanged, this, &enregistrer::Dir1_Change);
    connect(File1, &FileList::pathChanged, this, &enregistrer::File1_PathChange);
    connect(File1, &FileList::fileDoubleClicked, this, &enregistrer::File1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &enregistrer::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void enregistrer::montrer(ConfigTarget &target, QWidget *parent)
{
    enregistrer dialog(target, parent);
    dialog.exec();
}

void enregistrer::Drive1_Change(const QString &rootPath)
{
    ConfigDialog::changeDrive(rootPath, Drive1, Dir1);
    File1->setPath(Dir1->path());
}

void enregistrer::Dir1_Change()
{
    Drive1->showDriveOf(Dir1->path());
    File1->setPath(Dir1->path());
}

void enregistrer::keyPressEvent(QKeyEvent *event)
{
    // Enter that no list took (in the name field, the drive box...) saves,
    // or presses the button that has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            Command1_Click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void enregistrer::File1_PathChange()
{
    // The next save goes to the folder now shown.
    Text1->setText(SaveName::withoutFolder(Text1->text()));
}

void enregistrer::File1_DblClick(const QString &name)
{
    Text1->setText(name);
    Command1_Click();
}

void enregistrer::Command1_Click()
{
    const WaitCursor hourglass(this);

    Text1->setText(Text1->text().trimmed());
    if (Text1->text().isEmpty()) {
        showConfigMessage(this, ConfigMessages::NoName, QMessageBox::Critical);
        return;
    }
    // A path typed relative is taken relative to the folder of the file list.
    QDir::setCurrent(File1->path());
    // "essai.P04" and an existing "essai.p04" are the same file to the user.
    const QString path =
        SaveName::sameFileOnDisk(SaveName::complete(Text1->text(), Dir1->path()));
    Text1->setText(QDir::toNativeSeparators(path));
    cheminfich = path;

    if (QFileInfo::exists(path) &&
        showConfigMessage(this, ConfigMessages::Overwrite, QMessageBox::Warning,
                          QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;

    const ConfigTransfer::SaveResult result = ConfigTransfer::save(path, m_target);
    if (!result.ok) {
        showConfigMessage(this, ConfigMessages::WriteFailure, QMessageBox::Critical,
                          QMessageBox::Ok, result.detail);
        return;
    }
    accept();
}
