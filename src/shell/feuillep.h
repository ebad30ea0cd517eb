#pragma once

#include "graph/graphchoice.h"

#include <QString>
#include <QWidget>

#include <memory>

class ColumnCommands;
class ExerciseMenu;
class GasModel;
class MeasuresView;
class MainConfigTarget;
class Prompts;
class QAction;
class QToolButton;
class SimulationView;
class TablePanel;
class TextPanel;
class ValueTable;
class menuf;

// The main window: the simulation's drawing area with every panel, the
// toolbar and the hint line laid over it at their designed places. Its
// panels are its own: the drawing area (SimulationView), the text panel
// (TextPanel) and the exercises (ExerciseMenu) are made with the window;
// the table's frame (TablePanel "Frame4") and the hidden copy window
// (menuf) are made when first needed, or just after the window's first
// frame. The window is 800 x 600 pixels; given more room, it shows its
// design in the middle on a neutral grey.
class feuilleP : public QWidget
{
    Q_OBJECT
public:
    explicit feuilleP(QWidget *parent = nullptr);
    ~feuilleP() override;

    // The gas, the value table and the target of configurations: the
    // models the window shows.
    GasModel &gasModel() const { return *m_gas; }
    ValueTable *table() const { return m_table; }
    MainConfigTarget &configTarget() const { return *m_config; }

    // Opens a file named on the command line: a configuration (".P04") or
    // an exercise (".E04"), whatever the letter case of the extension.
    // False when the name has neither extension.
    bool openFile(const QString &path);

    // The start-up sequence of the window, in its order.
    void Form_Load();

    // The program folder's file of that name (course and help files).
    static QString programFile(const QString &name);

    // The nine toolbar commands, in their order (text, icon, tool tip, and
    // the hint as status tip). Each is attached to its button, whose object
    // name is the form's (Command2, Command11, Command4, Command10, Check1,
    // Command8, Command9, Command7, Command1).
    QList<QAction *> toolbarActions() const;

    // The questions asked and the documents opened; tests replace them
    // (the window does not own them). Null restores the default.
    void setPrompts(Prompts *prompts);

    // The live view of the measurements (large readouts and the graph of
    // the recorded rows): "Vue des mesures" in the window's menu, or F9.
    // Remembered in the settings.
    QAction *measuresAction() const { return m_measuresAction; }
    MeasuresView *measuresView() const { return m_measures; }

signals:
    // The program is about to end: every other window goes.
    void closing();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void ouvrirConfiguration();
    void enregistrerConfiguration();
    void montrerMenuCopie();
    void imprimer();
    void montrerTableau(bool shown);
    void calculatrice();
    void voirLeCours();
    void aide();
    void montrerGraphique();
    void montrerMesures(bool shown);

private:
    QAction *makeCommand(const char *name, const QString &caption, int left, int width,
                         const QString &tip, const QString &hint, const QIcon &icon);
    void hintForButton(QToolButton *button);
    bool openProgramFile(const QString &name);

    void assemble();
    void ensureTablePanel();
    void orderTabs();
    void ensureCopyWindow();
    menuf *copyWindow();

    GasModel *m_gas = nullptr;
    // The 800 x 600 design, every control at its place; in the window's
    // middle when the window is larger (maximised, full screen).
    QWidget *m_design = nullptr;
    SimulationView *m_simulation = nullptr;
    ValueTable *m_table = nullptr;
    TablePanel *m_frame4 = nullptr;
    TextPanel *m_textPanel = nullptr;
    ExerciseMenu *m_exercises = nullptr;
    ColumnCommands *m_columns = nullptr;
    menuf *m_menuf = nullptr;
    std::unique_ptr<MainConfigTarget> m_config;
    QString m_cheminfich; // the path of the last configuration opened or saved
    bool m_cheminfichFromExercise = false; // m_cheminfich names an exercise's configuration
    std::unique_ptr<Prompts> m_defaultPrompts;
    Prompts *m_prompts = nullptr;
    QList<QAction *> m_actions;
    QToolButton *m_copyButton = nullptr; // "Co&pier": its hint yields to the copy message
    QAction *m_releverCache = nullptr;   // Ctrl+R while the table is hidden
    bool m_firstFramePainted = false;
    QAction *m_measuresAction = nullptr;
    MeasuresView *m_measures = nullptr;
    GraphChoice m_graphChoice; // the graph window's last choices
};
