/*
 * Builds the open dialog at fixed pixel places and loads the configuration file picked in it. A
 * file chosen in the browser fills the read-only path field; a file activated fills it and loads
 * at once. That field is the only link between choosing and loading: Command1_Click reads it back,
 * sets the caller's cheminfich, refuses paths that are missing, folders or not regular files, then
 * shows a notice over the dialog and loads through chargeconfig before closing. Frame1 is made
 * after all other controls and stays hidden until loading starts.
 */
#include "config/ouvrir.h"

#include "config/chargeconfig.h"
#include "platform/filecheck.h"
#include "config/configbox.h"
#include "config/filebrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

ouvrir::ouvrir(ConfigTarget &target, QString &cheminfich, QWidget *parent)
    : ConfigDialog(parent, QStringLiteral("Ouvrir une configuration"), 369, 409),
      m_target(target), m_cheminfich(cheminfich)
{
    setObjectName(QStringLiteral("ouvrir"));

    Label1 = label(this, "Label1", QStringLiteral("Lecteur:"), 24, 8);
    Label2 = label(this, "Label2", QStringLiteral("Répertoire"), 24, 49);
    Label3 = label(this, "Label3", QStringLiteral("Fichiers"), 208, 8);
    // The three rectangles are the drive, folder and file lists in the dialog's coordinates.
    m_browser = new FileBrowser(
        this, {QRect(24, 24, 161, 21), QRect(24, 65, 161, 276), QRect(208, 24, 137, 318)},
        QStringLiteral("*.P04"));

    ficharge = new QLineEdit(this);
    ficharge->setObjectName(QStringLiteral("ficharge"));
    // Spans the full 369-pixel width of the dialog, under both lists.
    ficharge->setGeometry(0, 352, 369, 19);
    ficharge->setReadOnly(true);
    ficharge->setFrame(false);
    ficharge->setAlignment(Qt::AlignCenter);
    // Read-only and out of the focus chain: only File1_Click changes its text.
    ficharge->setFocusPolicy(Qt::NoFocus);
    QPalette fichargePalette = ficharge->palette();
    fichargePalette.setColor(QPalette::Base, QColor(232, 213, 191));
    ficharge->setPalette(fichargePalette);

    m_browser->setAccessibleNames(QStringLiteral("Répertoire"), QStringLiteral("Fichiers"));
    ficharge->setAccessibleName(QStringLiteral("Fichier choisi"));

    Command2 = button(this, "Command2", QStringLiteral("ANNULER"), 48, 376);
    Command1 = button(this, "Command1", QStringLiteral("OUVRIR"), 208, 376);

    // The waiting notice, over the whole dialog while a file loads.
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The same size as the dialog, so once shown and raised it covers every control, and its wait
    // cursor is the one the user sees.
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

    // The path field starts empty, so OUVRIR does nothing until a file is picked.
    m_browser->startOnCurrentFolder();

    connect(m_browser, &FileBrowser::fileChosen, this, &ouvrir::File1_Click);
    // A double-click or Enter on a file fills the field, then loads through the same checks as the
    // button.
    connect(m_browser, &FileBrowser::fileActivated, this, [this](const QString &name) {
        File1_Click(name);
        Command1_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &ouvrir::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void ouvrir::montrer(ConfigTarget &target, QString &cheminfich, QWidget *parent)
{
    ouvrir dialog(target, cheminfich, parent);
    dialog.exec();
}

void ouvrir::File1_Click(const QString &name)
{
    QString folder = m_browser->folder();
    // The root already ends in '/': "/" and "a.P04" give "/a.P04", not "//a.P04"; "/home/x" gives
    // "/home/x/a.P04".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    ficharge->setText(QDir::toNativeSeparators(folder + name));
    // The next dialog's startOnCurrentFolder opens in the folder where this file was picked.
    QDir::setCurrent(m_browser->folder());
}

void ouvrir::Command1_Click()
{
    // An empty or blank field does nothing and shows no message.
    if (ficharge->text().trimmed().isEmpty())
        return;
    // The field holds native separators; they are turned back before the path is checked, stored
    // and loaded.
    m_cheminfich = QDir::fromNativeSeparators(ficharge->text());
    // A file gone since the click, a folder, a pipe or a device: refused here,
    // naming it. A file that cannot be read or is too large is told by the load.
    const FileCheck::Problem problem =
        FileCheck::check(m_cheminfich, FileCheck::Configuration.maxBytes);
    // cheminfich has already been set to this path even when it is refused here.
    if (problem == FileCheck::Problem::Missing || problem == FileCheck::Problem::Folder ||
        problem == FileCheck::Problem::NotRegular) {
        showConfigMessage(this, ConfigMessages::NoSuchFile, QMessageBox::Critical,
                          QMessageBox::Ok,
                          FileCheck::message(problem, m_cheminfich, FileCheck::Configuration));
        return;
    }
    Frame1->show();
    Frame1->raise();
    // The notice itself painted now, before the load holds the event loop: a
    // repaint of the dialog alone leaves a child shown just before it
    // unpainted until the loop runs again.
    Frame1->repaint();
    chargeconfig(m_target, m_cheminfich, this);
    // The dialog closes once chargeconfig returns; Frame1 stays over it until then.
    accept();
}
