/*
 * Carries out the calculator's keys on plain strings. Each key action edits m_saisie and copies it
 * into m_display through showSaisie. EXE passes the whole text to calculexpr through the static
 * evaluate(), which reads the result back with valeurtexteChecked and rewrites it with resultText,
 * or replaces it with a French message for a nonzero code. keyPress maps typed characters onto the
 * same actions, or onto named keys through press(QString). The memory keys work on memcalc, taking
 * their number from the displayed text.
 */
#include "calculator/calculatorcore.h"

#include "calculator/memcalc.h"
#include "expression/calculexpr.h"
#include "expression/numbertext.h"

#include <cmath>
#include <string>

const QString CalculatorCore::PatienceText =
    QStringLiteral("    Patience... Calculs en cours.     ");
const QString CalculatorCore::ScientificPattern = QStringLiteral("#.#######E+00");

namespace {

const QString OverflowText = QString::fromUtf8("D\u00e9passement de capacit\u00e9");

// Code 1, and any code outside 2 to 4, falls to the generic message; code 4 is also set by
// evaluate() itself for a result it cannot read back.
QString messageOfCode(short code)
{
    switch (code) {
    case 2:
        return QString::fromUtf8("Erreur saisie: revoir les parenth\u00e8ses");
    case 3:
        return QString::fromUtf8(
            "Erreur saisie: incompr\u00e9hension sur op\u00e9rateurs: ^ * / + -");
    case 4:
        return OverflowText;
    default:
        return QStringLiteral("Calcul impossible");
    }
}

// Only u' ' counts as blank, so an empty text is blank while a tab or newline is not.
bool isBlankText(const QString &text)
{
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

// The number a text starts with, as the display's number is read (a text
// that does not start with a number reads as 0). Nothing when it is beyond
// the range of a double.
std::optional<double> readNumber(const QString &text)
{
    return valeurtexteChecked(text.toStdString());
}

} // namespace

CalculatorCore::CalculatorCore(QObject *parent) : QObject(parent) {}

bool CalculatorCore::saisieIsBlank() const
{
    return isBlankText(m_saisie);
}

bool CalculatorCore::displayIsBlank() const
{
    return isBlankText(m_display);
}

// Both branches end with '.' as the decimal point, the same separator keyPress types for ',' and
// that readNumber reads back.
QString CalculatorCore::resultText(double value, bool scientific)
{
    QString text =
        scientific
            ? QString::fromStdString(formatPattern(value, ScientificPattern.toStdString(), ','))
            : QString::fromStdString(nombretexte(value));
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    return text;
}

CalculatorCore::Evaluation CalculatorCore::evaluate(const QString &expression, bool radians,
                                                    bool scientific)
{
    Evaluation result;
    const ExprResult evaluated =
        calculexpr(expression.toStdString(), radians ? AngleUnit::Radians : AngleUnit::Degrees);
    result.code = evaluated.code;
    if (evaluated.ok()) {
        // The result text is read back rather than trusted: a value beyond double range, or
        // infinite, turns the success into code 4, so the display shows the overflow message
        // instead of a number that ANS could not reuse.
        const std::optional<double> value = valeurtexteChecked(evaluated.text);
        if (value && std::isfinite(*value)) {
            result.value = *value;
            result.text = resultText(*value, scientific);
        } else {
            result.code = 4;
        }
    }
    // A nonzero code, from calculexpr or set just above, replaces the text with its message, and
    // value stays 0.
    if (result.code != 0)
        result.text = messageOfCode(result.code);
    return result;
}

std::optional<double> CalculatorCore::rowValue(const QString &text, bool radians, bool scientific)
{
    const Evaluation result = evaluate(text, radians, scientific);
    if (result.code != 0)
        return std::nullopt;
    return readNumber(result.text);
}

void CalculatorCore::setScientific(bool scientific)
{
    m_scientific = scientific;
    // While an expression is being typed the display shows it, so only a displayed answer is
    // rewritten at once.
    if (!m_saisie.isEmpty())
        return; // the option takes effect at the next EXE
    const std::optional<double> value = readNumber(m_reponse);
    if (!value)
        return;
    // m_saisie is borrowed so that showSaisie can be reused, then cleared so that the next key
    // starts a fresh expression.
    m_saisie = resultText(*value, m_scientific);
    showSaisie();
    m_saisie.clear();
}

void CalculatorCore::append(const QString &text)
{
    m_saisie += text;
    showSaisie();
}

void CalculatorCore::appendWithImplicitProduct(const QString &text)
{
    // After a complete operand, " * " comes first: with input "2" and text "X" the input becomes
    // "2 * X". After "(", a "-" or a space (the end of an operator token) nothing is added.
    if (!m_saisie.isEmpty()) {
        const QChar last = m_saisie.back();
        if (last != u'(' && last != u'-' && last != u' ')
            m_saisie += QStringLiteral(" * ");
    }
    append(text);
}

void CalculatorCore::appendWithAnswer(const QString &text)
{
    // A blank input first takes the last answer, so an operator typed right after EXE continues
    // from its result.
    if (saisieIsBlank())
        ANS();
    append(text);
}

void CalculatorCore::operatorKey(const QString &text)
{
    // A blank display means there is neither a shown answer nor an input to operate on, so the key
    // does nothing.
    if (displayIsBlank())
        return;
    appendWithAnswer(text);
}

void CalculatorCore::plus()
{
    if (displayIsBlank())
        return;
    if (saisieIsBlank())
        ANS();
    // After "E" the sign belongs to an exponent and takes no spaces: "1E" becomes "1E+", not "1E +
    // ".
    append(m_saisie.endsWith(u'E') ? QStringLiteral("+") : QStringLiteral(" + "));
}

void CalculatorCore::moins()
{
    if (m_saisie.isEmpty()) {
        append(QStringLiteral("-"));
        return;
    }
    const QChar last = m_saisie.back();
    // After "(", a space or "E" the minus is a sign and joins the number. After another "-" it
    // gets one leading space. Otherwise it is the binary operator: "3" becomes "3 - ", and "3 - "
    // then becomes "3 - -".
    if (last == u'(' || last == u' ' || last == u'E')
        append(QStringLiteral("-"));
    else if (last == u'-')
        append(QStringLiteral(" -"));
    else
        append(QStringLiteral(" - "));
}

void CalculatorCore::ANS()
{
    // After a failed EXE, reponse holds the error message, so m_codeerr keeps that message out of
    // the input. The display is refreshed either way.
    if (m_codeerr == 0)
        m_saisie += m_reponse.trimmed();
    showSaisie();
}

void CalculatorCore::EFFACE()
{
    if (m_saisie.isEmpty())
        return;
    const qsizetype n = m_saisie.size();
    if (m_saisie.back() != u' ') {
        m_saisie.chop(1);
    } else if (n >= 2 && QStringLiteral("*+/-^").contains(m_saisie.at(n - 2))) {
        m_saisie.chop(3); // an operator token " * "
    } else {
        // A function text ("sin ", "invSIN ") ends the input: back to the
        // nearest space or "(" before the last character, which stays.
        qsizetype keep = -1;
        // For "2 * sin " (n = 8) the search starts at index 6 and finds the space at 3, so
        // truncate(4) leaves "2 * ". When no space or "(" is found, keep stays -1 and the input
        // empties.
        for (qsizetype i = n - 2; i >= 0; --i) {
            if (m_saisie.at(i) == u' ' || m_saisie.at(i) == u'(') {
                keep = i;
                break;
            }
        }
        m_saisie.truncate(keep + 1);
    }
    showSaisie();
}

void CalculatorCore::RAZ()
{
    m_saisie.clear();
    showSaisie();
}

void CalculatorCore::EXE()
{
    m_codeerr = 0;
    // Two copies are taken before m_saisie is replaced by PatienceText: one to evaluate, one to
    // restore on failure. busy is emitted while that text is shown, before the evaluation starts.
    const QString work = m_saisie;
    const QString saved = m_saisie;
    m_saisie = PatienceText;
    showSaisie();
    emit busy();

    const Evaluation result = evaluate(work, m_radians, m_scientific);
    m_codeerr = result.code;
    m_saisie = result.text;
    if (m_codeerr != 0)
        emit beep();

    showSaisie();
    // reponse keeps the displayed text as it is, leading space or message included; ANS trims it,
    // and m_codeerr stops a message from being reused.
    m_reponse = m_saisie;
    m_saisie.clear();
    // On failure the expression returns for correction, while the display keeps the message.
    if (m_codeerr != 0)
        m_saisie = saved;
}

void CalculatorCore::memoryAdd()
{
    // The displayed text is read, not reponse, so M+ takes whatever is shown; per readNumber an
    // input being typed gives its leading number. A sum that would overflow leaves memcalc
    // unchanged.
    const std::optional<double> value = readNumber(m_display);
    if (value && std::isfinite(memcalc + *value))
        memcalc += *value;
}

void CalculatorCore::memorySubtract()
{
    const std::optional<double> value = readNumber(m_display);
    if (value && std::isfinite(memcalc - *value))
        memcalc -= *value;
}

void CalculatorCore::RM()
{
    QString text = resultText(memcalc, m_scientific);
    // resultText puts a space before a value that is not negative; it is dropped so that the
    // recalled number joins the input directly.
    if (text.startsWith(u' '))
        text.remove(0, 1);
    append(text);
}

void CalculatorCore::CM()
{
    memcalc = 0.0;
}

void CalculatorCore::recalcule(const QString &expression)
{
    m_saisie = expression;
    showSaisie();
}

void CalculatorCore::setDisplay(const QString &text)
{
    m_display = text;
}

void CalculatorCore::press(const CalculatorKey &key)
{
    const QString text = QString::fromUtf8(key.text);
    switch (key.action) {
    case KeyAction::Append:
        append(text);
        break;
    case KeyAction::ImplicitProduct:
        appendWithImplicitProduct(text);
        break;
    case KeyAction::WithAnswer:
        appendWithAnswer(text);
        break;
    case KeyAction::Operator:
        operatorKey(text);
        break;
    case KeyAction::Plus:
        plus();
        break;
    case KeyAction::Minus:
        moins();
        break;
    case KeyAction::Ans:
        ANS();
        break;
    case KeyAction::Efface:
        EFFACE();
        break;
    case KeyAction::Raz:
        RAZ();
        break;
    case KeyAction::Exe:
        EXE();
        break;
    case KeyAction::MemoryAdd:
        memoryAdd();
        break;
    case KeyAction::MemorySubtract:
        memorySubtract();
        break;
    case KeyAction::MemoryRecall:
        RM();
        break;
    case KeyAction::MemoryClear:
        CM();
        break;
    }
}

bool CalculatorCore::press(const QString &keyName)
{
    const CalculatorKey *key = findCalculatorKey(keyName);
    if (!key)
        return false;
    press(*key);
    return true;
}

void CalculatorCore::setColumn(int col)
{
    // Out-of-range columns fall back to the free mode, and a pending "C" is dropped so that it
    // never carries across a change of mode.
    m_column = col >= 0 && col < 9 ? col : -1;
    m_columnLetter = false;
}

CalculatorCore::KeyResult CalculatorCore::keyPress(QChar key)
{
    const char16_t c = key.unicode();
    if (m_columnLetter) {
        m_columnLetter = false;
        // '1' to '9' give the column indices 0 to 8, which are turned into key names by
        // columnKeyName.
        if (c >= u'1' && c <= u'9') {
            const int index = c - u'1';
            if (index == m_column) {
                emit beep(); // as the column's own key, which is disabled
            } else {
                press(columnKeyName(index));
            }
            return KeyResult::Handled;
        }
        // Any other key after "C" is taken for itself.
    }
    // In the free mode m_column is -1, so "C" reaches none of the branches below and is Ignored.
    if (m_column >= 0 && (c == u'C' || c == u'c')) {
        m_columnLetter = true;
        return KeyResult::Handled;
    }
    if ((c >= u'0' && c <= u'9') || c == u'.') {
        append(QString(key));
    } else if (c == u',') {
        append(QStringLiteral("."));
    } else if (c == u'e' || c == u'E' || c == u'd' || c == u'D') {
        append(QStringLiteral("E"));
    } else if (c == u'(') {
        press(QStringLiteral("Bpo"));
    } else if (c == u')') {
        press(QStringLiteral("bpf"));
    } else if (c == u'*') {
        press(QStringLiteral("multip"));
    } else if (c == u'/') {
        press(QStringLiteral("div"));
    } else if (c == u'+') {
        plus();
    } else if (c == u'-') {
        moins();
    } else if (c == u'^') {
        press(QStringLiteral("puissance"));
    } else if (c == u'\b') {
        EFFACE();
    } else if (c == u'\r' || c == u'\n') {
        return KeyResult::Exe;
    } else {
        return KeyResult::Ignored;
    }
    return KeyResult::Handled;
}
