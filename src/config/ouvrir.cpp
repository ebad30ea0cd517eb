#include "config/ouvrir.h"

#include "config/chargeconfig.h"
#include "platform/filecheck.h"
#include "config/cheminfich.h"
#include "config/configbox.h"
#include "config/configdialog.h"
#include "config/drivelist.h"
#include "config/filelist.h"
#include "config/folderlist.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

ouvrir::ouvrir(ConfigTarget &target, QWidget *parent) : QDialog(parent), m_target(target)
{
    setObjectName(QStringLiteral("ouvrir"));
    ConfigDialog::setUp(this, QStringLiteral("Ouvrir une configuration"), 369, 409);

    Label1 = ConfigDialog::label(this, "Label1", QStringLiteral("Lecteur:"), 24, 8);
    Drive1 = new DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(24, 24, 161, 21);
    Label2 = ConfigDialog::label(this, "Label2", QStringLiteral("Répertoire"), 24, 49);
    Dir1 = new FolderList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(24, 65, 161, 276);
    Label3 = ConfigDialog::label(this, "Label3", QStringLiteral("Fichiers"), 208, 8);
    File1 = new FileList(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(208, 24, 137, 318);
    File1->setPattern(QStringLiteral("*.P04"));

    ficharge = new QLineEdit(this);
    ficharge->setObjectName(QStringLiteral("ficharge"));
    ficharge->setGeometry(0, 352, 369, 19);
    ficharge->setReadOnly(true);
    ficharge->setFrame(false);
    ficharge->setAlignment(Qt::AlignCenter);
    ficharge->setFocusPolicy(Qt::NoFocus);
    QPalette fichargePalette = ficharge->palette();
    fichargePalette.setColor(QPalette::Base, QColor(232, 213, 191));
    ficharge->setPalette(fichargePalette);

    Dir1->setAccessibleName(QStringLiteral("Répertoire"));
    File1->setAccessibleName(QStringLiteral("Fichiers"));
    ficharge->setAccessibleName(QStringLiteral("Fichier choisi"));

    Command2 = ConfigDialog::button(this, "Command2", QStringLiteral("ANNULER"), 48, 376);
    Command1 = ConfigDialog::button(this, "Command1", QStringLiteral("OUVRIR"), 208, 376);

    // The waiting notice, over the whole dialog while a file loads.
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, 0, 369, 409);
    Frame1->setAutoFillBackground(true);
    Frame1->setCursor(Qt::WaitCursor);
    auto *icon = new QLabel(Frame1);
    icon->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    icon->setGeometry(168, 128, 32, 32);
    auto *notice = new QLabel(QStringLiteral("Patience: chargement du fichier"), Frame1);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setGeometry(8, 168, 353, 33);
    notice->setAlignment(Qt::AlignCenter);
    QFont noticeFont = notice->font();
    noticeFont.setPointSizeF(13.5);
    notice->setFont(noticeFont);
    QPalette noticePalette = notice->palette();
    noticePalette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    notice->setPalette(noticePalette);
    Frame1->hide();

    ConfigDialog::startLists(Drive1, Dir1, File1);

    connect(Drive1, &DriveList::driveChosen, this, &ouvrir::Drive1_Change);
    connect(Dir1, &FolderList::pathChanged, this, &ouvrir::Dir1_Change);
    connect(File1, &FileList::fileClicked, this, &ouvrir::File1_Click);
    connect(File1, &FileList::fileDoubleClicked, this, [this](const QString &name) {
        File1_Click(name);
        Command1_Click();
    });
    connect(File1, &FileList::fileEntered, this, [this](const QString &name) {
        File1_Click(name);
        Command1_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &ouvrir::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void ouvrir::keyPressEvent(QKeyEvent *event)
{
    // Enter that no list took opens the chosen file, or presses the
    // button that has the focus.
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

void ouvrir::montrer(ConfigTarget &target, QWidget *parent)
{
    ouvrir dialog(target, parent);
    dialog.exec();
}

void ouvrir::Drive1_Change(const QString &rootPath)
{
    ConfigDialog::changeDrive(rootPath, Drive1, Dir1);
    File1->setPath(Dir1->path());
}

void ouvrir::Dir1_Change()
{
    Drive1->showDriveOf(Dir1->path());
    File1->setPath(Dir1->path());
}

void ouvrir::File1_Click(const QString &name)
{
    QString folder = File1->path();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    ficharge->setText(QDir::toNativeSeparators(folder + name));
    QDir::setCurrent(File1->path());
}

void ouvrir::Command1_Click()
{
    if (ficharge->text().trimmed().isEmpty())
        return;
    cheminfich = QDir::fromNativeSeparators(ficharge->text());
    // A file gone since the click, a folder, a pipe or a device: refused here,
    // naming it. A file that cannot be read or is too large is told by the load.
    const FileCheck::Problem problem =
        FileCheck::check(cheminfich, FileCheck::Configuration.maxBytes);
    if (problem == FileCheck::Problem::Missing || problem == FileCheck::Problem::Folder ||
        problem == FileCheck::Problem::NotRegular) {
        showConfigMessage(this, ConfigMessages::NoSuchFile, QMessageBox::Critical,
                          QMessageBox::Ok,
                          FileCheck::message(problem, cheminfich, FileCheck::Configuration));
        return;
    }
    Frame1->show();
    Frame1->raise();
    repaint();
    chargeconfig(m_target, this);
    accept();
}
