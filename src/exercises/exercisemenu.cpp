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

namespace {

const QString kTextFilter = QStringLiteral("Texte au format RTF (*.RTF *.rtf)");

bool holdsExercises(const QString &folder)
{
    return !folder.isEmpty() &&
           !QDir(folder).entryList({QStringLiteral("*.E04")}, QDir::Files).isEmpty();
}

// The hourglass while a correction loads; set back before any box is shown.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    void release()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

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

bool ExerciseMenu::openExercise(const QString &path, bool corrected)
{
    ExerciseFile file;
    QString statement;
    QString configuration;
    if (!file.open(path) || !file.read(ExerciseFile::Statement, statement) ||
        !file.read(ExerciseFile::Configuration, configuration)) {
        file.close();
        ExerciseMessages::readImpossible(m_window);
        return false;
    }
    file.close();
    const QString folder = QFileInfo(path).absolutePath();
    const QString statementPath = ExerciseFile::resolve(folder, statement);
    if (statementPath.isEmpty() || !m_panel->supertext->loadFile(statementPath)) {
        ExerciseMessages::fileMissing(
            m_window, statementPath.isEmpty() ? folder + QLatin1Char('/') + statement.trimmed()
                                              : statementPath);
        return false;
    }
    m_panel->fich->setText(QDir::toNativeSeparators(path));
    exocorrige = corrected ? 1 : 0;
    if (!ExerciseFile::isBlank(configuration) && chargeconfig)
        chargeconfig(ExerciseFile::resolve(folder, configuration));
    m_panel->supertext->setReadOnly(false);
    m_panel->textemodif = 0;
    return true;
}

void ExerciseMenu::opencor_Click()
{
    if (!discardingQuestion())
        return;
    WaitCursor wait;
    // The correction's names are relative to the folder of the exercise shown.
    const QString path = QDir::fromNativeSeparators(m_panel->fich->text());
    ExerciseFile file;
    QString correction;
    QString configuration;
    if (!file.open(path) || !file.read(ExerciseFile::Correction, correction) ||
        !file.read(ExerciseFile::CorrectionConfiguration, configuration)) {
        file.close();
        wait.release();
        ExerciseMessages::readImpossible(m_window);
        return;
    }
    file.close();
    const QString folder = QFileInfo(path).absolutePath();
    if (!ExerciseFile::isBlank(correction)) {
        const QString correctionPath = ExerciseFile::resolve(folder, correction);
        if (correctionPath.isEmpty() || !m_panel->supertext->loadFile(correctionPath)) {
            wait.release();
            ExerciseMessages::fileMissing(m_window,
                                          correctionPath.isEmpty()
                                              ? folder + QLatin1Char('/') + correction.trimmed()
                                              : correctionPath);
            return;
        }
    }
    wait.release();
    if (!ExerciseFile::isBlank(configuration) && chargeconfig)
        chargeconfig(ExerciseFile::resolve(folder, configuration));
    m_panel->supertext->setReadOnly(true);
    m_panel->textemodif = 0;
}

void ExerciseMenu::savetexte_Click()
{
    QString name = askTextToSave ? askTextToSave() : QString();
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".RTF");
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
    if (!m_panel->supertext->loadFile(name)) {
        // Nothing changes: the panel keeps its text, and `fich` what it names.
        ExerciseMessages::readError(m_window);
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
