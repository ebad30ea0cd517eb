/*
 * Receives the table panel's column commands and runs each one on the table through
 * ColumnOperations, the arith dialog or a message box. Every command checks the column index
 * first, and all but the two that only emit calculatorRequested also require a table.
 * runColumnCalculation shows an avancalc window and runs the calculation with a callback that
 * advances its bar. It then reports any rows left uncalculated and closes the window. titrecol
 * asks for a title in a loop, checking each answer with titleProblem against what a .P04
 * configuration can store.
 */
#include "table/columncommands.h"

#include "platform/cp1252.h"
#include "table/arith.h"
#include "table/avancalc.h"
#include "table/tablepanel.h"
#include "table/valuetable.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

bool validColumn(int col)
{
    return col >= 0 && col < ValueTable::Cols;
}

QString columnName(int col)
{
    return TableLimits::defaultTitle(col);
}

} // namespace

ColumnCommands::ColumnCommands(ValueTable *table, QWidget *window, QObject *parent)
    : QObject(parent), m_table(table), m_window(window)
{
}

void ColumnCommands::connectMenu(TablePanel *panel)
{
    connect(panel, &TablePanel::calcutabTriggered, this, &ColumnCommands::calcutab);
    connect(panel, &TablePanel::vexpressTriggered, this, &ColumnCommands::vexpress);
    connect(panel, &TablePanel::recalcTriggered, this, &ColumnCommands::recalc);
    connect(panel, &TablePanel::suitarTriggered, this, &ColumnCommands::suitar);
    connect(panel, &TablePanel::effcolTriggered, this, &ColumnCommands::effcol);
    connect(panel, &TablePanel::titrecolTriggered, this, &ColumnCommands::titrecol);
    connect(panel, &TablePanel::triertabTriggered, this, &ColumnCommands::triertab);
    connect(panel, &TablePanel::triertab2Triggered, this, &ColumnCommands::triertab2);
}

int ColumnCommands::runColumnCalculation(QWidget *window, ValueTable &table, int col,
                                         const QString &expression,
                                         const ColumnOperations::RowEvaluator &evaluate)
{
    if (!validColumn(col))
        return 0;
    // Repainted first so the window is drawn up to date before the calculation holds the event
    // loop.
    if (window)
        window->repaint();
    avancalc progress(window);
    // The last row index is Rows() - 1, with a floor of 1: a one-row table gives a maximum of 1
    // rather than 0, which setProgress would ignore.
    progress.setProgress(0, std::max(1, table.Rows() - 1));
    progress.showCentred();

    const int notCalculated = ColumnOperations::calculateColumn(
        table, col, expression, evaluate,
        [&progress](int row, int lastRow) { progress.setProgress(row, lastRow); });

    // The message is empty when there is nothing to report, and then no box is shown.
    const QString message = ColumnOperations::notCalculatedMessage(notCalculated);
    if (!message.isEmpty()) {
        // The progress window stays above every other window until it goes,
        // after the message. The message is its child, which window managers
        // keep above it, and stays on top itself: it is never hidden under
        // the progress window, and it takes the keyboard.
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8("Calcul termin\u00e9"), message,
                        QMessageBox::Ok, &progress);
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // The zero-delay timer fires once exec has started its loop, so the raise and activation
        // apply to the box already shown.
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
        box.exec();
    }
    progress.close();
    return notCalculated;
}

// calcutab and recalc only pass the column on, with false and true respectively; neither needs a
// table.
void ColumnCommands::calcutab(int col)
{
    if (validColumn(col))
        emit calculatorRequested(col, false);
}

void ColumnCommands::recalc(int col)
{
    if (validColumn(col))
        emit calculatorRequested(col, true);
}

void ColumnCommands::vexpress(int col)
{
    if (!validColumn(col) || !m_table)
        return;
    QMessageBox::information(m_window, QStringLiteral("Expression de ") + columnName(col),
                             columnName(col) + QStringLiteral(" = ") + m_table->exprcol(col));
}

void ColumnCommands::suitar(int col)
{
    if (!validColumn(col) || !m_table)
        return;
    // The dialog runs modally and writes the table itself when OK succeeds.
    arith dialog(m_table, col, m_window);
    dialog.exec();
}

void ColumnCommands::effcol(int col)
{
    if (validColumn(col) && m_table)
        ColumnOperations::effcol(*m_table, col);
}

QString ColumnCommands::titleProblem(const QString &title)
{
    QByteArray bytes;
    qsizetype bad = -1;
    // bad is the index of the first character the encoding cannot take. A character outside the
    // Basic Multilingual Plane is a surrogate pair, so two UTF-16 units are quoted to show it
    // whole.
    if (!Cp1252::encode(title, bytes, &bad) && bad >= 0) {
        const qsizetype length = bad + 1 < title.size() && title.at(bad).isHighSurrogate() ? 2 : 1;
        return QString::fromUtf8(
                   "Le titre \u00ab %1 \u00bb contient le caract\u00e8re \u00ab %2 \u00bb, que "
                   "les fichiers de configuration (.P04) ne peuvent pas enregistrer: la "
                   "configuration ne pourrait plus \u00eatre enregistr\u00e9e.\n"
                   "Remplacer ce caract\u00e8re, par exemple par son nom en lettres.")
            .arg(title, title.mid(bad, length));
    }
    // CP1252 uses one byte per character, so the byte count is the title's length in characters.
    if (bytes.size() > MaxTitleLength)
        return QString::fromUtf8("Le titre a %1 caract\u00e8res: une configuration (.P04) en "
                                 "enregistre au plus %2.\nRaccourcir le titre.")
            .arg(bytes.size())
            .arg(MaxTitleLength);
    return QString();
}

void ColumnCommands::titrecol(int col)
{
    if (!validColumn(col) || !m_table)
        return;
    const QString caption = QStringLiteral("Nommer ") + columnName(col);
    QString proposed = m_table->TextMatrix(0, col);
    for (;;) {
        bool ok = false;
        const QString answer = QInputDialog::getText(
            m_window, caption,
            QString::fromUtf8("Saisir le texte \u00e0 afficher pour la colonne ") +
                columnName(col),
            QLineEdit::Normal, proposed, &ok);
        if (!ok)
            return;
        // A title the configuration files cannot hold would make every
        // later save fail: the learner is told now and asked again, with
        // the answer to correct.
        const QString problem = titleProblem(answer);
        // An answer of blanks only is passed on whatever titleProblem found. Any other problem
        // shows a warning and asks again, with the rejected answer proposed for correction.
        if (problem.isEmpty() || answer.trimmed().isEmpty()) {
            ColumnOperations::titrecol(*m_table, col, answer);
            return;
        }
        QMessageBox(QMessageBox::Warning, caption, problem, QMessageBox::Ok, m_window).exec();
        proposed = answer;
    }
}

void ColumnCommands::triertab(int col)
{
    // triertab and triertab2 differ only in the flag passed to ColumnOperations::trier.
    if (validColumn(col) && m_table)
        ColumnOperations::trier(*m_table, col, false);
}

void ColumnCommands::triertab2(int col)
{
    if (validColumn(col) && m_table)
        ColumnOperations::trier(*m_table, col, true);
}
