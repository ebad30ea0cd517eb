#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The questions the exercise menu asks the user about files and printing:
// the standard file dialogs and the printer set-up. Tests replace it to
// answer without any dialog.
class TextPrompts
{
public:
    virtual ~TextPrompts() = default;

    // The rich-text file to open or to save; empty when the user cancels.
    virtual QString textToOpen(QWidget *parent);
    virtual QString textToSave(QWidget *parent);
    // Chooses where the text is printed: the printer set-up dialog, or a PDF
    // file when the machine has no printer. False when the user cancels.
    virtual bool setUpPrinter(QWidget *parent, QPrinter &printer);
};
