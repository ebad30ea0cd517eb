#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;
class SimulationView;

// The main window: the simulation's drawing area with every panel, the
// toolbar and the hint line laid over it at their designed places.
class feuilleP : public QWidget
{
    Q_OBJECT
public:
    explicit feuilleP(QWidget *parent = nullptr);

    SimulationView *simulation() const { return m_simulation; }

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

    SimulationView *m_simulation = nullptr;
    bool m_applyingSize = false;
};
