#pragma once

#include "calculator/calculatorkeys.h"

#include <QObject>
#include <QString>

#include <optional>

// The key logic of the calculator window Machine, without any widget.
//
// `saisie` is the expression being entered: every key appends to it and the
// display then shows it. EXE evaluates it with calculexpr and shows the
// result text (or an error message), which it keeps in `reponse` for ANS;
// `codeerr` is the result code of the last EXE: 0 success, 1 to 3 as
// calculexpr returns them, 4 a result too large to be read back.
//
// The display's text is kept here too: after a failed EXE the display shows
// the message while `saisie` holds the failed expression for correction.
class CalculatorCore : public QObject
{
    Q_OBJECT

public:
    // The outcome of one evaluation as EXE carries it out.
    struct Evaluation
    {
        short code = 0;   // codeerr: 0 .. 4
        QString text;     // result text, or the message of the code
        double value = 0; // the result's value when code is 0
    };

    static const QString PatienceText;      // shown while evaluating
    static const QString ScientificPattern; // "#.#######E+00"

    explicit CalculatorCore(QObject *parent = nullptr);

    const QString &saisie() const { return m_saisie; }
    const QString &reponse() const { return m_reponse; }
    short codeerr() const { return m_codeerr; }
    const QString &display() const { return m_display; }

    // Option groups: "Radians" (else "Degrés") and "Scientifique" (else
    // "Standard"). setScientific() is the display option's Click.
    bool radians() const { return m_radians; }
    void setRadians(bool radians) { m_radians = radians; }
    bool scientific() const { return m_scientific; }
    void setScientific(bool scientific);

    // Runs the key's action. EXE evaluates here (the free calculator); in
    // column mode the window runs the column calculation instead.
    void press(const CalculatorKey &key);
    // By name ("B7", "bsin", "Command6(0)"...); false for an unknown name.
    bool press(const QString &keyName);

    // Column mode: the column keys C1 ... C9 are there, that of `col` (0 to
    // 8, the column being computed) refused; -1 for the free calculator,
    // which has none.
    void setColumn(int col);
    int column() const { return m_column; }

    // The keyboard: digits, "." and "," (the decimal key of a French
    // keyboard), "e"/"E"/"d"/"D", brackets, the five operators, backspace
    // (u'\b') and Enter (u'\r' or u'\n'). In column mode "C" (or "c")
    // followed by a digit 1 to 9 is that column key; the key of the column
    // being computed is refused with a beep.
    enum class KeyResult
    {
        Ignored,
        Handled,
        Exe
    };
    // Handles every key but Enter, which it only reports (the window then
    // runs EXE in its current mode).
    KeyResult keyPress(QChar key);

    // The keys' actions.
    void append(const QString &text);
    void appendWithImplicitProduct(const QString &text);
    void appendWithAnswer(const QString &text);
    void operatorKey(const QString &text); // multip, div
    void plus();
    void moins();
    void ANS();
    void EFFACE();
    void RAZ();
    void EXE();
    void memoryAdd();      // M+
    void memorySubtract(); // M-
    void RM();
    void CM();

    // Puts an expression into the input and the display (Recalculer).
    void recalcule(const QString &expression);
    // The display shows the given text (the evaluation's "Patience..." while
    // a column is computed), `saisie` unchanged.
    void setDisplay(const QString &text);

    // How the display writes a value: the decimal conversion (leading space
    // when not negative), or in "Scientifique" the pattern "#.#######E+00";
    // in both the first "," becomes ".".
    static QString resultText(double value, bool scientific);

    // Evaluation as EXE does it, steps 3 to 6: calculexpr, the result read
    // back and written as the display writes it, or the message of the code.
    static Evaluation evaluate(const QString &expression, bool radians, bool scientific);

    // What a computed column's cell takes for one row's text: the result
    // text of evaluate() read back (so "Scientifique" keeps 8 digits), or
    // nothing when the evaluation fails.
    static std::optional<double> rowValue(const QString &text, bool radians, bool scientific);

signals:
    // A failed evaluation, or a refused key, asks for a beep.
    void beep();
    // An evaluation runs: the display shows PatienceText until it ends.
    void busy();

private:
    void showSaisie() { m_display = m_saisie; }
    bool saisieIsBlank() const;
    bool displayIsBlank() const;

    QString m_saisie;
    QString m_reponse;
    short m_codeerr = 0;
    QString m_display;
    bool m_radians = false;
    bool m_scientific = false;
    int m_column = -1;            // the column computed, -1 in the free mode
    bool m_columnLetter = false; // a "C" typed, waiting for its digit
};
