/*
 * Builds the exercise pop-up menu that opens from the text panel's exercise tab, and carries out
 * its commands on the TextPanel. Opening an exercise reads records 1 and 2, resolves both names
 * against the exercise's folder, loads the statement into the panel, and emits
 * configurationChosen() with the configuration's path. The correction is later read from records 3
 * and 4 of the file that the panel's fich() names. m_exocorrige and fich() together decide which
 * menu items are enabled. Each command that replaces the text first passes discardingQuestion().
 * All dialogs go through m_prompts, which setPrompts() can replace.
 */
#include "exercises/exercisemenu.h"

#include "exercises/exercisefile.h"
#include "exercises/exercisemessages.h"
#include "exercises/fichexo.h"
#include "exercises/textpanel.h"
#include "exercises/textprompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>

#include <limits>

namespace {

// An empty folder string gives false without listing anything. Only "*.E04" files directly in the
// folder count; subfolders are not searched.
bool holdsExercises(const QString &folder)
{
    return !folder.isEmpty() &&
           !QDir(folder).entryList({QStringLiteral("*.E04")}, QDir::Files).isEmpty();
}

} // namespace

// m_prompts starts at the owned default set, so it is never null.
ExerciseMenu::ExerciseMenu(TextPanel *panel, QWidget *window)
    : QObject(window), m_panel(panel), m_window(window),
      m_defaultPrompts(std::make_unique<TextPrompts>()), m_prompts(m_defaultPrompts.get())
{
    optionexo = new QMenu(window);
    optionexo->setObjectName(QStringLiteral("optionexo"));
    // Each item gets an object name and is connected to its slot in one step.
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
    // Enabling is worked out again each time the menu is about to show, as well as in
    // BTEXO_Click().
    connect(optionexo, &QMenu::aboutToShow, this, &ExerciseMenu::updateEnabling);

    connect(panel, &TextPanel::exerciseTabClicked, this, &ExerciseMenu::BTEXO_Click);
}

ExerciseMenu::~ExerciseMenu() = default;

void ExerciseMenu::setPrompts(TextPrompts *prompts)
{
    // Passing null brings back the default prompts.
    m_prompts = prompts ? prompts : m_defaultPrompts.get();
}

QString ExerciseMenu::browserStartFolder() const
{
    // The choice goes in order: a start folder that was set, then the program's folder if it holds
    // exercises, then the sample folders as listed. The program's folder is the fallback.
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
    // The correction is offered only for an exercise opened with `corrected` true.
    opencor->setEnabled(m_exocorrige == 1);
    Closexo->setEnabled(!m_panel->fich().isEmpty());
}

void ExerciseMenu::BTEXO_Click()
{
    updateEnabling();
    optionexo->popup(m_panel->exerciseMenuPosition());
}

bool ExerciseMenu::discardingQuestion()
{
    // The learner is asked only when the text is marked as changed. Once past this point the mark
    // is cleared, even though the command may still stop later.
    if (m_panel->textemodif() == 1 && !ExerciseMessages::discardChanges(m_window))
        return false;
    m_panel->setTextemodif(0);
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
    // open() succeeds on a path that names no file, which reads as empty; the Missing check
    // refuses such a file before any record is read.
    const bool read = file.open(path) && file.problem() != FileCheck::Problem::Missing &&
                      file.read(first, firstName) && file.read(second, secondName);
    file.close();
    if (read)
        return true;
    const FileCheck::Problem problem = file.problem();
    // With no file problem (a damaged record), the message gets an empty detail.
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
    // The size bound is set to the largest value, so only whether the file exists is tested here.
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
    if (!m_panel->loadText(path, &error)) {
        ExerciseMessages::fileUnusable(m_window, error);
        return false;
    }
    return true;
}

void ExerciseMenu::loadConfiguration(const QString &folder, const QString &name)
{
    // A blank configuration name means the exercise has none; no message is shown.
    if (ExerciseFile::isBlank(name))
        return;
    // A name that leads nowhere is told as such, never as a file of another kind.
    const QString path = usablePath(folder, name);
    if (!path.isEmpty())
        emit configurationChosen(path);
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
    // fich() holds native separators; opencor_Click() and exerciseFolder() convert them back to
    // "/".
    m_panel->setFich(QDir::toNativeSeparators(path));
    m_exocorrige = corrected ? 1 : 0;
    // The configuration comes after the text and fich() are set. If its name is refused, the
    // exercise stays open and the call still returns true.
    loadConfiguration(folder, configuration);
    m_panel->setTextReadOnly(false);
    m_panel->setTextemodif(0);
    return true;
}

void ExerciseMenu::opencor_Click()
{
    // Kept because discardingQuestion() clears the mark; if the table question is then cancelled,
    // the mark is put back.
    const qint16 textemodif = m_panel->textemodif();
    if (!discardingQuestion())
        return;
    // The correction's names are relative to the folder of the exercise shown. The
    // text and the configuration show the hourglass while they load.
    const QString path = QDir::fromNativeSeparators(m_panel->fich());
    QString correction;
    QString configuration;
    if (!readExerciseNames(path, ExerciseFile::Correction, ExerciseFile::CorrectionConfiguration,
                           correction, configuration))
        return;
    // The correction's configuration replaces the table: measurements not saved are
    // lost unless the learner says so. Cancel changes nothing.
    if (!ExerciseFile::isBlank(configuration) && m_unsavedTableData && m_unsavedTableData() &&
        !ExerciseMessages::discardTable(m_window)) {
        m_panel->setTextemodif(textemodif);
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    // With a blank correction name the statement stays, but the configuration is still loaded and
    // the text becomes read-only.
    if (!ExerciseFile::isBlank(correction) && !loadText(folder, correction))
        return;
    loadConfiguration(folder, configuration);
    m_panel->setTextReadOnly(true);
    m_panel->setTextemodif(0);
}

QString ExerciseMenu::exerciseFolder() const
{
    const QString shown = m_panel->fich();
    // The "Texte: " prefix, set by opentexte_Click(), marks a loose text that has no exercise
    // folder.
    if (shown.isEmpty() || shown.startsWith(QStringLiteral("Texte: ")))
        return {};
    return QFileInfo(QDir::fromNativeSeparators(shown)).absolutePath();
}

void ExerciseMenu::savetexte_Click()
{
    QString name = m_prompts->textToSave(m_window);
    if (name.isEmpty())
        return;
    // For example, "reponse" is saved as "reponse.RTF", while "reponse.txt" is kept as typed.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".RTF");
    // The statement's own folder is where the learner's answer belongs; elsewhere
    // (a teacher's folder beside it) the program asks first.
    const QString folder = exerciseFolder();
    if (!folder.isEmpty()) {
        // canonicalFilePath() resolves links and is empty for a path that does not exist; the
        // cleaned absolute path stands in for it then.
        const auto canonical = [](const QString &p) {
            const QString c = QFileInfo(p).canonicalFilePath();
            return c.isEmpty() ? QDir::cleanPath(QFileInfo(p).absoluteFilePath()) : c;
        };
        // The trailing "/" on both paths means "/ex" does not count "/exemple" as inside it.
        const QString inside = canonical(folder) + QLatin1Char('/');
        const QString target = canonical(QFileInfo(name).absolutePath()) + QLatin1Char('/');
        if (!target.startsWith(inside) &&
            !ExerciseMessages::saveOutsideFolder(m_window, name, folder))
            return;
    }
    // Asked about a file only: a folder of that name is not written over.
    if (QFileInfo(name).isFile() && !ExerciseMessages::overwrite(m_window, name))
        return;
    QString reason;
    if (!m_panel->saveText(name, &reason)) {
        // The text stays marked as changed: it was not saved.
        ExerciseMessages::writeError(m_window, name, reason);
        return;
    }
    m_panel->setTextemodif(0);
}

void ExerciseMenu::opentexte_Click()
{
    if (!discardingQuestion())
        return;
    const QString name = m_prompts->textToOpen(m_window);
    if (name.isEmpty())
        return;
    QString error;
    if (!m_panel->loadText(name, &error)) {
        // Nothing changes: the panel keeps its text, and `fich` what it names.
        ExerciseMessages::readError(m_window, error);
        return;
    }
    // A loose text has no correction, and fich() names it with the "Texte: " prefix.
    m_exocorrige = 0;
    m_panel->setTextReadOnly(false);
    m_panel->setFich(QStringLiteral("Texte: ") + QDir::toNativeSeparators(name));
    m_panel->setTextemodif(0);
}

void ExerciseMenu::imprimetexte_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_prompts->setUpPrinter(m_window, printer))
        return;
    m_panel->printText(&printer);
}

void ExerciseMenu::Closexo_Click()
{
    if (!discardingQuestion())
        return;
    // An empty fich() disables "Fermer l'exercice" the next time the menu is shown.
    m_panel->setFich(QString());
    m_panel->setTextemodif(0);
    m_panel->textaccueil();
    m_exocorrige = 0;
}
