#pragma once

#include "calculator/calculatorcore.h"
#include "platform/surface.h"

#include <QDialog>
#include <QHash>

#include <array>

class CalculatorDisplay;
class QGroupBox;
class QPushButton;
class QRadioButton;
class ValueTable;

// The calculator window: a pocket calculator of 301 x 430 pixels, a fixed
// tool window, modal, destroyed when it closes (every opening starts from
// its designed state; only the memory memcalc lasts the whole run).
//
// Two modes:
// - the free calculator (openFree, the toolbar's "&Calculatrice"): title
//   "Machine à calculer", the column keys hidden, EXE shows the result;
// - the column mode (openForColumn, the column menu's "Calculer" and
//   "Recalculer"): title "Calculer: C3 =", the keys C1 ... C9 shown but the
//   column's own, EXE computes the column in the table and closes.
//
// The controls' object names are the form's: the display "z1", each key
// by its name ("B7", "bsin", "EXE", "Command6(0)" ... "Command6(8)"), the
// frames "Frame2" (angles) and "Frame3" (display mode) with their options
// "angle(0)" (degrees), "angle(1)" (radians), "C(0)" (scientific) and
// "C(1)" (standard).
class Machine : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 301;  // pixels
    static constexpr int DesignHeight = 430; // pixels

    explicit Machine(QWidget *parent = nullptr);
    ~Machine() override;

    // The main window's "&Calculatrice": the free calculator, modal.
    static void openFree(QWidget *parent);
    // The column menu's "Calculer" (recalcule false) and "Recalculer"
    // (recalcule true, the input starts as exprcol(col)): modal; on EXE the
    // column is computed in `table` and the window closes.
    static void openForColumn(QWidget *parent, ValueTable *table, int col, bool recalcule);

    // The preparations the two openings make before showing the window.
    void setFreeMode();
    void setColumnMode(ValueTable *table, int col);
    // The input and the display take exprcol of the column.
    void recalcule();

    // Paints the background (gradient, border, frame of the digit keys).
    static void paintBackground(Surface &surface);

    // The design place of a key.
    static QRect keyGeometry(const QString &name);

    bool columnMode() const { return m_table != nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createKeys();
    void createOptions();
    void keyClicked(const CalculatorKey &key);
    void exe();
    void columnExe();
    void handleKey(QKeyEvent *event);
    void showDisplay();

    CalculatorCore m_core;
    Surface m_background;
    CalculatorDisplay *m_z1 = nullptr;
    QHash<QString, QPushButton *> m_keys;
    std::array<QPushButton *, 9> m_command6{};
    std::array<QRadioButton *, 2> m_angle{};
    std::array<QRadioButton *, 2> m_c{};
    QGroupBox *m_frame2 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    ValueTable *m_table = nullptr;
    int m_col = -1;
};
