#include "config/enregistrer.h"

#include "config/configbox.h"
#include "config/configtransfer.h"
#include "config/filebrowser.h"
#include "config/savename.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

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

// The folder of the last configuration saved in this session.
QString &lastSaveFolder()
{
    static QString folder;
    return folder;
}

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

} // namespace

QString enregistrer::ownFolder(const QString &exerciseFolder)
{
    const QString exercise = canonicalFolder(exerciseFolder);
    QStringList candidates{lastSaveFolder(),
                           QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                           QDir::homePath()};
    for (const QString &folder : candidates) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && canonicalFolder(folder) != exercise)
            return QDir::cleanPath(folder);
    }
    return QDir::homePath();
}

enregistrer::enregistrer(ConfigTarget &target, QString &cheminfich, QWidget *parent,
                         bool fromExercise)
    : ConfigDialog(parent, QStringLiteral("Enregistrer les paramètres."), 369, 433),
      m_target(target), m_cheminfich(cheminfich)
{
    setObjectName(QStringLiteral("enregistrer"));

    Label1 = label(this, "Label1", QStringLiteral("Lecteur:"), 24, 8);
    Label3 = label(this, "Label3", QStringLiteral("Répertoire:"), 72, 50);
    Label4 = label(this, "Label4", QStringLiteral("Fichiers enregistrés"), 208, 8);
    m_browser = new FileBrowser(
        this, {QRect(24, 24, 161, 21), QRect(24, 67, 161, 261), QRect(208, 24, 137, 305)},
        QStringLiteral("*.P04"));
    Label2 = label(this, "Label2", QStringLiteral("Nom du fichier:"), 152, 344);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(48, 360, 289, 21);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setText(QDir::toNativeSeparators(m_cheminfich));

    m_browser->setAccessibleNames(QStringLiteral("Répertoire"),
                                  QStringLiteral("Fichiers enregistrés"));
    Text1->setAccessibleName(QStringLiteral("Nom du fichier"));

    Command2 = button(this, "Command2", QStringLiteral("ANNULER"), 48, 400);
    Command1 = button(this, "Command1", QStringLiteral("ENREGISTRER"), 216, 400);

    // The lists start before the name field follows them: it keeps its path.
    m_browser->startOnCurrentFolder();
    if (fromExercise && !m_cheminfich.isEmpty()) {
        // The exercise's file keeps its name, in the user's own folder.
        const QFileInfo original(m_cheminfich);
        const QString folder = ownFolder(original.absolutePath());
        m_browser->setFolder(folder);
        Text1->setText(QDir::toNativeSeparators(QDir(folder).filePath(original.fileName())));
    }

    connect(m_browser, &FileBrowser::folderChanged, this, &enregistrer::File1_PathChange);
    // Only a double-click saves over a file: Enter in the list does nothing.
    connect(m_browser, &FileBrowser::fileDoubleClicked, this, &enregistrer::File1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &enregistrer::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void enregistrer::montrer(ConfigTarget &target, QString &cheminfich, QWidget *parent,
                          bool fromExercise)
{
    enregistrer dialog(target, cheminfich, parent, fromExercise);
    dialog.exec();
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
    QDir::setCurrent(m_browser->folder());
    // "essai.P04" and an existing "essai.p04" are the same file to the user.
    const QString path =
        SaveName::sameFileOnDisk(SaveName::complete(Text1->text(), m_browser->folder()));
    Text1->setText(QDir::toNativeSeparators(path));
    m_cheminfich = path;

    // Asked about a file only: a folder or a device of that name is never
    // written over, and the save below says so. No is the default answer.
    if (QFileInfo(path).isFile() &&
        showConfigMessage(this, ConfigMessages::Overwrite, QMessageBox::Warning,
                          QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;

    const ConfigTransfer::SaveResult result = ConfigTransfer::save(path, m_target);
    if (!result.ok) {
        showConfigMessage(this, ConfigMessages::WriteFailure, QMessageBox::Critical,
                          QMessageBox::Ok, result.detail);
        return;
    }
    lastSaveFolder() = QFileInfo(path).absolutePath();
    accept();
}
