#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "exercises/textpanel.h"

#include <functional>

class QAction;
class QMenu;
class QPrinter;
class QWidget;

// The exercise menu `optionexo` that the exercise tab BTEXO pops up, its commands,
// and what the exercises remember between commands (`dossierexo`, `exocorrige`).
// Opening an exercise goes through the browser window Fichexo.
class ExerciseMenu : public QObject
{
    Q_OBJECT
public:
    // `window` is the main window: the browser covers it and the boxes sit over it.
    ExerciseMenu(TextPanel *panel, QWidget *window);
    ~ExerciseMenu() override;

    QMenu *optionexo = nullptr;
    QAction *openexo = nullptr;      // "Ouvrir un exercice (énoncé + configuration)"
    QAction *opencor = nullptr;      // "Voir la correction"
    QAction *savetexte = nullptr;    // "Enregistrer le contenu de la fenêtre exercice"
    QAction *opentexte = nullptr;    // "Retrouver un texte"
    QAction *imprimetexte = nullptr; // "Imprimer le contenu de la fenêtre exercice"
    QAction *Closexo = nullptr;      // "Fermer l'exercice"

    // Folder of the exercise file last selected in the browser, ending with "/".
    QString dossierexo;
    // 1 while the exercise opened last has a correction.
    int exocorrige = 0;

    // Loads the configuration file at the path given (cheminfich, then chargeconfig);
    // set by the main window. The loader reports its own failures.
    std::function<void(const QString &path)> chargeconfig;

    // Where the browser starts: the program's folder, or the sample exercises when
    // the program's folder holds none.
    QString browserStartFolder() const;
    // Replaces the start folder (empty: the rule above).
    void setBrowserStartFolder(const QString &folder) { m_startFolder = folder; }

    // Ask for the rich-text file to open or to save (empty when the user cancels);
    // by default the standard file dialogs. Replaceable.
    std::function<QString()> askTextToOpen;
    std::function<QString()> askTextToSave;

    // Chooses where the text is printed: the printer set-up dialog, or a PDF file
    // when the machine has no printer. False when the user cancels. Replaceable.
    std::function<bool(QPrinter &printer)> setUpPrinter;

    TextPanel *panel() const { return m_panel; }
    QWidget *window() const { return m_window; }

    // The exercise tab's click: sets the enabling rules and pops the menu up under it.
    void BTEXO_Click();

    void openexo_Click();
    void opencor_Click();
    void savetexte_Click();
    void opentexte_Click();
    void imprimetexte_Click();
    void Closexo_Click();

    // Opens the exercise file at `path`: its statement in the panel, its configuration
    // through chargeconfig. `corrected` tells whether it has a correction. False (after
    // its message) when the file or the statement cannot be read.
    bool openExercise(const QString &path, bool corrected);

private:
    // Reads records `first` and `second` of the exercise file at `path`; false after
    // the "Lecture impossible" message.
    bool readExerciseNames(const QString &path, int first, int second, QString &firstName,
                           QString &secondName);
    // The file that `name` names in `folder`; empty after a message when the name
    // cannot be used or the file is missing.
    QString usablePath(const QString &folder, const QString &name);
    // Loads a statement or correction into the panel; false after its message.
    bool loadText(const QString &folder, const QString &name);
    // Loads a configuration named by an exercise (a blank name loads nothing).
    void loadConfiguration(const QString &folder, const QString &name);
    // The folder of the exercise open in the panel; empty when none is.
    QString exerciseFolder() const;
    bool discardingQuestion();
    void updateEnabling();
    bool defaultPrinterSetUp(QPrinter &printer);

    QPointer<TextPanel> m_panel; // the panel may go first when the window closes
    QWidget *m_window;
    QString m_startFolder;
};
