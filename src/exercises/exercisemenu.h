#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;
class TextPanel;
class TextPrompts;

// The exercise menu `optionexo` that the exercise tab BTEXO pops up, its commands,
// and what the exercises remember between commands (`dossierexo`, `exocorrige`).
// Opening an exercise goes through the browser window Fichexo. The menu and its
// actions are children of the main window, found by their object names (optionexo,
// openexo, opencor, savetexte, opentexte, imprimetexte, Closexo).
class ExerciseMenu : public QObject
{
    Q_OBJECT
public:
    // `window` is the main window: the browser covers it and the boxes sit over it.
    ExerciseMenu(TextPanel *panel, QWidget *window);
    ~ExerciseMenu() override;

    // Folder of the exercise file last selected in the browser, ending with "/".
    QString dossierexo() const { return m_dossierexo; }
    void setDossierexo(const QString &folder) { m_dossierexo = folder; }
    // 1 while the exercise opened last has a correction.
    int exocorrige() const { return m_exocorrige; }

    // Where the browser starts: the program's folder, or the sample exercises when
    // the program's folder holds none.
    QString browserStartFolder() const;
    // Replaces the start folder (empty: the rule above).
    void setBrowserStartFolder(const QString &folder) { m_startFolder = folder; }

    // The file dialogs and the printer set-up; tests replace them (the menu does
    // not own them). Null restores the standard dialogs.
    void setPrompts(TextPrompts *prompts);

    QWidget *window() const { return m_window; }

    // Whether the value table holds measurements not saved in a configuration:
    // the correction's configuration would replace them, so the learner is asked
    // first. None set: never.
    void setUnsavedTableData(std::function<bool()> check) { m_unsavedTableData = std::move(check); }

    // Opens the exercise file at `path`: its statement in the panel, its configuration
    // through configurationChosen. `corrected` tells whether it has a correction. False
    // (after its message) when the file or the statement cannot be read.
    bool openExercise(const QString &path, bool corrected);

public slots:
    // The exercise tab's click: sets the enabling rules and pops the menu up under it.
    void BTEXO_Click();

    void openexo_Click();
    void opencor_Click();
    void savetexte_Click();
    void opentexte_Click();
    void imprimetexte_Click();
    void Closexo_Click();

signals:
    // An exercise names a configuration file, found at `path`: the main window loads
    // it (cheminfich, then chargeconfig) and reports its own failures.
    void configurationChosen(const QString &path);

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

    QPointer<TextPanel> m_panel; // the panel may go first when the window closes
    QWidget *m_window;
    QString m_startFolder;
    QString m_dossierexo;
    int m_exocorrige = 0;
    std::unique_ptr<TextPrompts> m_defaultPrompts;
    TextPrompts *m_prompts = nullptr;
    std::function<bool()> m_unsavedTableData;

    QMenu *optionexo = nullptr;
    QAction *openexo = nullptr;      // "Ouvrir un exercice (énoncé + configuration)"
    QAction *opencor = nullptr;      // "Voir la correction"
    QAction *savetexte = nullptr;    // "Enregistrer le contenu de la fenêtre exercice"
    QAction *opentexte = nullptr;    // "Retrouver un texte"
    QAction *imprimetexte = nullptr; // "Imprimer le contenu de la fenêtre exercice"
    QAction *Closexo = nullptr;      // "Fermer l'exercice"
};
