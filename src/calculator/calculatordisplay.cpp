/*
 * A read-only display with green bold text on black. showText puts the calculator's text in it,
 * and every key press is passed on as the keyPressed signal instead of editing the widget.
 */
#include "calculator/calculatordisplay.h"

#include <QKeyEvent>
#include <QScrollBar>

CalculatorDisplay::CalculatorDisplay(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::StrongFocus);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setContextMenuPolicy(Qt::NoContextMenu);
    setUndoRedoEnabled(false);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0, 255, 0));
    colours.setColor(QPalette::Highlight, QColor(0, 128, 0));
    colours.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(colours);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    setFont(font);
}

void CalculatorDisplay::showText(const QString &text)
{
    // Unchanged text returns early, which keeps any selection and scroll position.
    if (toPlainText() == text)
        return;
    setPlainText(text);
    // Focus is taken so that keys typed after a change reach keyPressEvent. The caret then moves
    // to the end and is scrolled into view, so the end of a long wrapped expression stays visible.
    setFocus(Qt::OtherFocusReason);
    QTextCursor caret = textCursor();
    caret.movePosition(QTextCursor::End);
    setTextCursor(caret);
    ensureCursorVisible();
    viewport()->update();
}

void CalculatorDisplay::keyPressEvent(QKeyEvent *event)
{
    // The base keyPressEvent is never called: key handling is left to whatever receives
    // keyPressed.
    emit keyPressed(event);
}
