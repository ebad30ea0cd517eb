#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class ColumnCommands;
class ExerciseMenu;
class GasModel;
class MainConfigTarget;
class QToolButton;
class SimulationView;
class TablePanel;
class TextPanel;
class ValueTable;
class menuf;

// The main window: the simulation's drawing area with every panel, the
// toolbar and the hint line laid over it at their designed places.
class feuilleP : public QWidget
{
    Q_OBJECT
public:
    explicit feuilleP(QWidget *parent = nullptr);
    ~feuilleP() override;

    SimulationView *simulation() const { return m_simulation; }
    GasModel &gasModel() const { return *m_gas; }
    ValueTable *table() const { return m_table; }
    // The table's frame and the hidden copy window are made when first
    // needed, or just after the window's first frame.
    TablePanel *Frame4();
    TextPanel *textPanel() const { return m_textPanel; }
    ExerciseMenu *exercises() const { return m_exercises; }
    menuf *copyWindow();
    MainConfigTarget &configTarget() const { return *m_config; }

    // Opens a file named on the command line: a configuration (".P04") or
    // an exercise (".E04"), whatever the letter case of the extension.
    // False when the name has neither extension.
    bool openFile(const QString &path);

    // The start-up sequence of the window, in its order.
    void Form_Load();
    // Window sizing rule: on a screen wider than 850 pixels the window is
    // normal, 800 x 600 and centred; on a smaller one it stays maximised.
    void applySizingRule();
    static bool screenAllowsNormalWindow(int screenWidthPx) { return screenWidthPx > 850; }

    // The program folder's file of that name (course and help files).
    static QString programFile(const QString &name);

    // Toolbar, named as the form names its buttons.
    QToolButton *Command2 = nullptr;  // "&Ouvrir"
    QToolButton *Command11 = nullptr; // "&Enregistrer"
    QToolButton *Command4 = nullptr;  // "Co&pier"
    QToolButton *Command10 = nullptr; // "&Imprimer"
    QToolButton *Check1 = nullptr;    // "&Tableau", checkable
    QToolButton *Command8 = nullptr;  // "&Calculatrice"
    QToolButton *Command9 = nullptr;  // "&Voir le cours"
    QToolButton *Command7 = nullptr;  // "&Aide"
    QToolButton *Command1 = nullptr;  // "&Fermer"

    // What the toolbar opens; wired when the window is assembled.
    std::function<void()> openConfiguration;     // ouvrir
    std::function<void()> saveConfiguration;     // enregistrer
    std::function<void(QPoint)> copyMenu;        // menucop at a global position
    std::function<void()> printDialog;           // confimp
    std::function<void(bool)> showTable;         // Frame4 shown or hidden
    std::function<void()> freeCalculator;        // Machine, free mode
    std::function<bool()> textModified;          // textemodif is 1
    std::function<void()> unloadCalculator;      // before the program ends
    // Opens a document with the desktop's viewer; returns false when it
    // could not. Replaceable for tests.
    std::function<bool(const QString &)> openDocument;

    // Answers to the close query's questions: true for OK. Replaceable for
    // tests; by default a message box.
    std::function<bool(const QString &text, const QString &title)> askOkCancel;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *makeButton(const QString &caption, int left, int width, const QString &tip,
                            const QIcon &icon);
    void hintForButton(QToolButton *button);

    void assemble();
    void ensureTablePanel();
    void ensureCopyWindow();

    GasModel *m_gas = nullptr;
    SimulationView *m_simulation = nullptr;
    ValueTable *m_table = nullptr;
    TablePanel *m_frame4 = nullptr;
    TextPanel *m_textPanel = nullptr;
    ExerciseMenu *m_exercises = nullptr;
    ColumnCommands *m_columns = nullptr;
    menuf *m_menuf = nullptr;
    std::unique_ptr<MainConfigTarget> m_config;
    bool m_applyingSize = false;
    bool m_firstFramePainted = false;
};
