#include "exercises/exercisemenu.h"

#include "exercises/exercisefile.h"
#include "exercises/exercisemessages.h"
#include "exercises/fichexo.h"
#include "exercises/richtextbox.h"
#include "exercises/textpanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <limits>

namespace {

const QString kTextFilter = QStringLiteral("Texte au format RTF (*.RTF *.rtf)");

bool holdsExercises(const QString &folder)
{
    return !folder.isEmpty() &&
           !QDir(folder).entryList({QStringLiteral("*.E04")}, QDir::Files).isEmpty();
}

} // namespace

ExerciseMenu::ExerciseMenu(TextPanel *panel, QWidget *window)
    : QObject(window), m_panel(panel), m_window(window)
{
    optionexo = new QMenu(window);
    optionexo->setObjectName(QStringLiteral("optionexo"));
    const auto item = [this](const char *name, const char *caption, void (ExerciseMenu::*slot)()) {
        QAction *action = optionexo->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    openexo = item("openexo", "Ouvrir un exercice (énoncé + configuration)",
                   &ExerciseMenu::openexo_Click);
    opencor = item("opencor", "Voir la correction", &ExerciseMenu::opencor_Click);
    optionexo->addSeparator();
    savetexte = item("savetexte", "Enregistrer le contenu de la fenêtre exercice",
                     &ExerciseMenu::savetexte_Click);
    opentexte = item("opentexte", "Retrouver un texte", &ExerciseMenu::opentexte_Click);
    imprimetexte = item("imprimetexte", "Imprimer le contenu de la fenêtre exercice",
                        &ExerciseMenu::imprimetexte_Click);
    optionexo->addSeparator();
    Closexo = item("Closexo", "Fermer l'exercice", &ExerciseMenu::Closexo_Click);
    connect(optionexo, &QMenu::aboutToShow, this, &ExerciseMenu::updateEnabling);

    setUpPrinter = [this](QPrinter &printer) { return defaultPrinterSetUp(printer); };
    askTextToOpen = [this] {
        return QFileDialog::getOpenFileName(m_window, QString(), QDir::currentPath(), kTextFilter);
    };
    askTextToSave = [this] {
        return QFileDialog::getSaveFileName(m_window, QString(), QDir::currentPath(), kTextFilter,
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    };
    panel->exerciseTabClicked = [this] { BTEXO_Click(); };
}

ExerciseMenu::~ExerciseMenu()
{
    if (m_panel)
        m_panel->exerciseTabClicked = nullptr;
}

QString ExerciseMenu::browserStartFolder() const
{
    if (!m_startFolder.isEmpty())
        return m_startFolder;
    const QString program = QCoreApplication::applicationDirPath();
    if (holdsExercises(program))
        return program;
    // The sample exercises: beside the program, where they are installed, or in the
    // source tree the program was built from.
    const QStringList samples{program + QStringLiteral("/examples"),
                              program + QStringLiteral("/../share/veruruzi/examples"),
#ifdef VZ_EXAMPLES_DIR
                              QStringLiteral(VZ_EXAMPLES_DIR)
#endif
    };
    for (const QString &folder : samples) {
        if (holdsExercises(folder))
            return QDir::cleanPath(folder);
    }
    return program;
}

void ExerciseMenu::updateEnabling()
{
    opencor->setEnabled(exocorrige == 1);
    Closexo->setEnabled(!m_panel->fich->text().isEmpty());
}

void ExerciseMenu::BTEXO_Click()
{
    updateEnabling();
    QWidget *tab = m_panel->BTEXO;
    optionexo->popup(tab->mapToGlobal(QPoint(0, tab->height())));
}

bool ExerciseMenu::discardingQuestion()
{
    if (m_panel->textemodif == 1 && !ExerciseMessages::discardChanges(m_window))
        return false;
    m_panel->textemodif = 0;
    return true;
}

void ExerciseMenu::openexo_Click()
{
    if (!discardingQuestion())
        return;
    Fichexo browser(this);
    browser.exec();
}

bool ExerciseMenu::readExerciseNames(const QString &path, int first, int second,
                                     QString &firstName, QString &secondName)
{
    ExerciseFile file;
    const bool read = file.open(path) && file.problem() != FileCheck::Problem::Missing &&
                      file.read(first, firstName) && file.read(second, secondName);
    file.close();
    if (read)
        return true;
    const FileCheck::Problem problem = file.problem();
    ExerciseMessages::readImpossible(
        m_window, problem == FileCheck::Problem::None
                      ? QString()
                      : FileCheck::message(problem, path, FileCheck::Exercise));
    return false;
}

QString ExerciseMenu::usablePath(const QString &folder, const QString &name)
{
    ExerciseFile::NameProblem problem = ExerciseFile::NameProblem::None;
    const QString path = ExerciseFile::resolve(folder, name, &problem);
    if (path.isEmpty()) {
        ExerciseMessages::fileUnusable(m_window, ExerciseFile::nameMessage(problem, name));
        return {};
    }
    if (FileCheck::check(path, std::numeric_limits<qint64>::max()) ==
        FileCheck::Problem::Missing) {
        ExerciseMessages::fileMissing(m_window, path);
        return {};
    }
    return path;
}

bool ExerciseMenu::loadText(const QString &folder, const QString &name)
{
    const QString path = usablePath(folder, name);
    if (path.isEmpty())
        return false;
    QString error;
    if (!m_panel->supertext->loadFile(path, &error)) {
        ExerciseMessages::fileUnusable(m_window, error);
        return false;
    }
    return true;
}

void ExerciseMenu::loadConfiguration(const QString &folder, const QString &name)
{
    if (ExerciseFile::isBlank(name) || !chargeconfig)
        return;
    // A name that leads nowhere is told as such, never as a file of another kind.
    const QString path = usablePath(folder, name);
    if (!path.isEmpty())
        chargeconfig(path);
}

bool ExerciseMenu::openExercise(const QString &path, bool corrected)
{
    QString statement;
    QString configuration;
    if (!readExerciseNames(path, ExerciseFile::Statement, ExerciseFile::Configuration, statement,
                           configuration))
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!loadText(folder, statement))
        return false;
    m_panel->fich->setText(QDir::toNativeSeparators(path));
    exocorrige = corrected ? 1 : 0;
    loadConfiguration(folder, configuration);
    m_panel->supertext->setReadOnly(false);
    m_panel->textemodif = 0;
    return true;
}

void ExerciseMenu::opencor_Click()
{
    if (!discardingQuestion())
        return;
    // The correction's names are relative to the folder of the exercise shown. The
    // text and the configuration show the hourglass while they load.
    const QString path = QDir::fromNativeSeparators(m_panel->fich->text());
    QString correction;
    QString configuration;
    if (!readExerciseNames(path, ExerciseFile::Correction, ExerciseFile::CorrectionConfiguration,
                           correction, configuration))
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!ExerciseFile::isBlank(correction) && !loadText(folder, correction))
        return;
    loadConfiguration(folder, configuration);
    m_panel->supertext->setReadOnly(true);
    m_panel->textemodif = 0;
}

QString ExerciseMenu::exerciseFolder() const
{
    const QString shown = m_panel->fich->text();
    if (shown.isEmpty() || shown.startsWith(QStringLiteral("Texte: ")))
        return {};
    return QFileInfo(QDir::fromNativeSeparators(shown)).absolutePath();
}

void ExerciseMenu::savetexte_Click()
{
    QString name = askTextToSave ? askTextToSave() : QString();
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".RTF");
    // The statement's own folder is where the learner's answer belongs; elsewhere
    // (a teacher's folder beside it) the program asks first.
    const QString folder = exerciseFolder();
    if (!folder.isEmpty()) {
        const auto canonical = [](const QString &p) {
            const QString c = QFileInfo(p).canonicalFilePath();
            return c.isEmpty() ? QDir::cleanPath(QFileInfo(p).absoluteFilePath()) : c;
        };
        const QString inside = canonical(folder) + QLatin1Char('/');
        const QString target = canonical(QFileInfo(name).absolutePath()) + QLatin1Char('/');
        if (!target.startsWith(inside) &&
            !ExerciseMessages::saveOutsideFolder(m_window, name, folder))
            return;
    }
    if (QFileInfo::exists(name) && !ExerciseMessages::overwrite(m_window, name))
        return;
    if (!m_panel->supertext->saveFile(name)) {
        // The text stays marked as changed: it was not saved.
        ExerciseMessages::writeError(m_window);
        return;
    }
    m_panel->textemodif = 0;
}

void ExerciseMenu::opentexte_Click()
{
    if (!discardingQuestion())
        return;
    const QString name = askTextToOpen ? askTextToOpen() : QString();
    if (name.isEmpty())
        return;
    QString error;
    if (!m_panel->supertext->loadFile(name, &error)) {
        // Nothing changes: the panel keeps its text, and `fich` what it names.
        ExerciseMessages::readError(m_window, error);
        return;
    }
    exocorrige = 0;
    m_panel->supertext->setReadOnly(false);
    m_panel->fich->setText(QStringLiteral("Texte: ") + QDir::toNativeSeparators(name));
    m_panel->textemodif = 0;
}

bool ExerciseMenu::defaultPrinterSetUp(QPrinter &printer)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // No printer on this machine: the text goes to a PDF file.
        QString name = QFileDialog::getSaveFileName(
            m_window, QString::fromUtf8("Imprimer le contenu de la fenêtre exercice"),
            QDir::current().filePath(QStringLiteral("exercice.pdf")),
            QStringLiteral("Document PDF (*.pdf)"));
        if (name.isEmpty())
            return false;
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name);
        return true;
    }
    QPrintDialog dialog(&printer, m_window);
    return dialog.exec() == QDialog::Accepted;
}

void ExerciseMenu::imprimetexte_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!setUpPrinter || !setUpPrinter(printer))
        return;
    m_panel->supertext->printContent(&printer);
}

void ExerciseMenu::Closexo_Click()
{
    if (!discardingQuestion())
        return;
    m_panel->fich->clear();
    m_panel->textemodif = 0;
    m_panel->textaccueil();
    exocorrige = 0;
}
