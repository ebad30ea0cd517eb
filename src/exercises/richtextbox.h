#pragma once

#include <QTextEdit>

class QPrinter;

// The rich-text box of the main window: a text edit that loads and saves rich-text
// (RTF) files, prints its content, and formats a selected range of characters the
// way the program's procedures do it (font name and size, colour, offset from the
// baseline, bold, italic, underline, alignment, left indent).
class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // Replaces the whole content by the rich-text file at `path`. On failure the
    // content is unchanged and `error` (when given) tells why.
    bool loadFile(const QString &path, QString *error = nullptr);
    // Saves the content as a rich-text file.
    bool saveFile(const QString &path, QString *error = nullptr) const;
    // Prints the content, or only the selection when text is selected.
    void printContent(QPrinter *printer) const;

    // Selection: `start` characters from the beginning, `length` characters long.
    void setSelection(int start, int length);
    int selStart() const;
    int selLength() const;

    // Formatting of the selection (of the insertion point when nothing is selected).
    void setSelFontName(const QString &family);
    void setSelFontSize(double points);
    void setSelColor(const QColor &color);
    // Raises (positive) or lowers the selection by `twips` (1/1440 inch).
    void setSelCharOffset(int twips);
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    // Alignment and left indent apply to every paragraph the selection touches.
    void setSelAlignment(Qt::Alignment alignment);
    // Left indent in pixels.
    void setSelIndent(double pixels);

protected:
    // Tab and Shift+Tab move the focus on, as in any form; Ctrl+Tab types a tab.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void mergeSelectionFormat(const QTextCharFormat &format);
    void mergeParagraphFormat(const QTextBlockFormat &format);
};
