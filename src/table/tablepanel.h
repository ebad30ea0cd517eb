#pragma once

#include "table/tablefileprompts.h"

#include <QFrame>
#include <QImage>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class ValueGrid;
class ValueTable;
struct GasMeasurement;

// The frame Frame4 of the main window: the title bar Label9 (" Tableau de
// valeurs  ") with the menu button Image5 at its left end, and the grid
// MSFlexGrid1 below. It owns the pop-up menus menutableau (row commands,
// formats, graph, clearing, hiding) and menucol (column commands).
// "Relever la mesure" is the action "relever": the menu item, the button
// "releverButton" on the title bar and the shortcut Ctrl+R (active while
// the table is shown) all trigger it. Each control, menu and action has
// the object name written here.
//
// The main window places it (designGeometry()), shows and hides it with its
// check box Check1, shows its hints (hintRequested) on the hint line, and
// connects the commands that open other windows: the graph, the calculator
// and the column commands.
class TablePanel : public QFrame
{
    Q_OBJECT

public:
    TablePanel(ValueTable *table, QWidget *parent = nullptr);

    // Place and size on the 800 x 600 main window: the lower band, below the
    // manometer, the full width of the nine columns.
    static QRect designGeometry();

    ValueTable *table() const { return m_table; }

    // The grid MSFlexGrid1 drawn as on screen, every column and the rows a
    // copy holds (ValueGrid::pictureRows).
    QImage picture() const;

    // Gives the keyboard to the grid, at its current cell.
    void focusGrid();
    // "Relever la mesure" (Ctrl+R), for the owner's own shortcut while the
    // panel is hidden.
    QAction *releverAction() const { return m_relever; }

    // Who answers the file questions of "Exporter le tableau (CSV)…" and
    // "Importer un tableau (CSV)…"; null restores Qt's file dialogs. The
    // panel does not own it.
    void setFilePrompts(TableFilePrompts *prompts);

signals:
    // A text for the hint line `info`.
    void hintRequested(const QString &text);
    void repgrapheTriggered(); // "Représentation graphique": open the graph window
    void fermtabTriggered();   // "Cacher le tableau": the owner unchecks Check1
    // "Relever la mesure": the owner answers with recordMeasurement().
    void releverRequested();

    // Column menu commands, for column `col` (0 to 8).
    void calcutabTriggered(int col);
    void vexpressTriggered(int col);
    void recalcTriggered(int col);
    void suitarTriggered(int col);
    void effcolTriggered(int col);
    void titrecolTriggered(int col);
    void triertabTriggered(int col);
    void triertab2Triggered(int col);

public slots:
    void Image5_Click();
    void nblignes_Click();
    void insligsous_Click();
    void insereligne_Click();
    void efflig_Click();
    void formatsc_Click();
    void efftableau_Click();
    void exportCsv_Click();
    void importCsv_Click();
    // Writes a measurement of the gas into the next row, asking before it
    // uses free columns of a table holding other data and saying when the
    // table is full. Returns whether it was written.
    bool recordMeasurement(const GasMeasurement &measurement);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MSFlexGrid1_MouseMove(bool overTitles);
    void showTitleMenu(const QPoint &globalPos);
    void showTableMenu(Qt::MouseButton button, const QPoint &globalPos);
    void updateRowItems();
    void hint(const QString &text);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption);

    ValueTable *m_table;
    ValueGrid *m_grid;
    QLabel *m_title;
    QToolButton *m_menuButton;
    TableFilePrompts m_defaultPrompts;
    TableFilePrompts *m_prompts = &m_defaultPrompts;

    QMenu *m_menutableau;
    QAction *m_nblignes;
    QAction *m_insligsous;
    QAction *m_insereligne;
    QAction *m_efflig;
    QAction *m_formatsc;
    QAction *m_repgraphe;
    QAction *m_efftableau;
    QAction *m_fermtab;
    QAction *m_exportCsv;
    QAction *m_importCsv;
    QAction *m_relever;
    QToolButton *m_releverButton;

    QMenu *m_menucol;
    QAction *m_calcutab;
    QAction *m_vexpress;
    QAction *m_recalc;
    QAction *m_suitar;
    QAction *m_effcol;
    QAction *m_titrecol;
    QAction *m_triertab;
    QAction *m_triertab2;
};
