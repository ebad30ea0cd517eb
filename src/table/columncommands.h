#pragma once

#include "table/columnoperations.h"

#include <QObject>

class QWidget;
class TablePanel;
class ValueTable;

// The commands of the column menu menucol, each for column `col` (0 to 8),
// connected to TablePanel's calcutabTriggered ... triertab2Triggered by
// connectMenu(). Messages and dialogs open over `window` (the main
// window).
//
// "Calculer" and "Recalculer" open the calculator in its column mode, which
// lives above the table: they emit calculatorRequested(), which the main
// window connects. The calculator's EXE then calls runColumnCalculation().
class ColumnCommands : public QObject
{
    Q_OBJECT

public:
    ColumnCommands(ValueTable *table, QWidget *window, QObject *parent = nullptr);

    // Connects the panel's column menu (calcutabTriggered ...) to the slots.
    void connectMenu(TablePanel *panel);

    // The column calculation as the calculator's EXE runs it in column mode:
    // the progress window avancalc shown without blocking over `window`,
    // every data row computed, the closing message when rows were not
    // calculated ("Calcul terminé"), the progress window closed. Returns
    // the number of rows not calculated.
    static int runColumnCalculation(QWidget *window, ValueTable &table, int col,
                                    const QString &expression,
                                    const ColumnOperations::RowEvaluator &evaluate);

    // Why a column title could not be saved with a configuration, as the
    // warning of "Nommer" says it: a character that Windows-1252, the code
    // page of configuration files, cannot hold (θ, Δ...), or a text longer
    // than a configuration's record. Empty when the title can be saved.
    static QString titleProblem(const QString &title);
    static constexpr int MaxTitleLength = 126; // characters of a record

signals:
    // Open the calculator for column `col`, modally; with `recalcule` its
    // input starts as exprcol(col), otherwise empty.
    void calculatorRequested(int col, bool recalcule);

public slots:
    void calcutab(int col);
    void vexpress(int col);
    void recalc(int col);
    void suitar(int col);
    void effcol(int col);
    void titrecol(int col);
    void triertab(int col);
    void triertab2(int col);

private:
    ValueTable *m_table;
    QWidget *m_window;
};
