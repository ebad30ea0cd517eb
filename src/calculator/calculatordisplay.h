#pragma once

#include <QPlainTextEdit>

// The calculator's display z1: green text on black, a vertical scroll bar,
// locked against typing; the keys it receives go to the calculator.
class CalculatorDisplay : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CalculatorDisplay(QWidget *parent = nullptr);

    // Shows the text; a change gives the focus back to the display, puts the
    // caret after the last character and repaints.
    void showText(const QString &text);

signals:
    void keyPressed(QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
