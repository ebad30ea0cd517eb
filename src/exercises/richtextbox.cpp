#include "exercises/richtextbox.h"

#include "platform/rtfformat.h"
#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"

#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cmath>

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
}

bool RichTextBox::loadFile(const QString &path, QString *error)
{
    // The reader leaves the document untouched when the file cannot be read or holds
    // no rich text; the changes it makes raise the change notification.
    RtfReader reader;
    if (!reader.readFile(path, document())) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    moveCursor(QTextCursor::Start);
    return true;
}

bool RichTextBox::saveFile(const QString &path, QString *error) const
{
    RtfWriter writer;
    if (!writer.writeFile(path, document())) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return true;
}

void RichTextBox::printContent(QPrinter *printer) const
{
    if (!printer)
        return;
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        document()->print(printer);
        return;
    }
    QTextDocument part;
    part.setDefaultFont(document()->defaultFont());
    QTextCursor(&part).insertFragment(cursor.selection());
    // The selection's pictures live among the resources of the whole text.
    for (QTextBlock b = part.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QUrl name(f.toImageFormat().name());
            part.addResource(QTextDocument::ImageResource, name,
                             document()->resource(QTextDocument::ImageResource, name));
        }
    }
    part.print(printer);
}

void RichTextBox::setSelection(int start, int length)
{
    QTextCursor cursor(document());
    const int last = std::max(0, document()->characterCount() - 1);
    const int from = std::clamp(start, 0, last);
    const int to = std::clamp(start + std::max(0, length), from, last);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int RichTextBox::selStart() const
{
    return textCursor().selectionStart();
}

int RichTextBox::selLength() const
{
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

void RichTextBox::mergeSelectionFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(format);
        // An empty line wholly in the selection takes the format too (its height).
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end;
             b = b.next()) {
            if (b.length() == 1 && b.position() >= start) {
                QTextCursor(b).mergeBlockCharFormat(format);
            }
        }
    }
    mergeCurrentCharFormat(format);
}

void RichTextBox::mergeParagraphFormat(const QTextBlockFormat &format)
{
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    int end = selection.selectionEnd();
    // A selection that ends with a line break does not reach into the next paragraph.
    if (end > start)
        --end;
    QTextBlock block = document()->findBlock(start);
    const QTextBlock last = document()->findBlock(end);
    while (block.isValid()) {
        QTextCursor c(block);
        c.mergeBlockFormat(format);
        if (block == last)
            break;
        block = block.next();
    }
}

void RichTextBox::setSelFontName(const QString &family)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    mergeSelectionFormat(f);
}

void RichTextBox::setSelFontSize(double points)
{
    if (!(points > 0))
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelectionFormat(f);
}

void RichTextBox::setSelColor(const QColor &color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeSelectionFormat(f);
}

void RichTextBox::setSelCharOffset(int twips)
{
    // Kept in half-points, as rich text writes it; shown as a baseline shift of the
    // same height in the selection's own font size.
    const int halfPoints = int(std::nearbyint(twips / 10.0));
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const auto formatFor = [&](const QTextCharFormat &current) {
        QTextCharFormat f;
        const double points = current.fontPointSize() > 0 ? current.fontPointSize()
                                                          : document()->defaultFont().pointSizeF();
        f.setProperty(RtfFormat::offsetProperty, halfPoints);
        f.setBaselineOffset(RtfFormat::baselinePercent(halfPoints, points));
        return f;
    };
    if (start == end) {
        mergeCurrentCharFormat(formatFor(currentCharFormat()));
        return;
    }
    // Character by character run: each run keeps its own size.
    int position = start;
    while (position < end) {
        QTextCursor probe(document());
        probe.setPosition(position + 1);
        const QTextCharFormat current = probe.charFormat();
        const QTextBlock block = document()->findBlock(position);
        int runEnd = end;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.contains(position)) {
                runEnd = std::min(end, fragment.position() + fragment.length());
                break;
            }
        }
        if (runEnd <= position)
            runEnd = position + 1;
        QTextCursor run(document());
        run.setPosition(position);
        run.setPosition(runEnd, QTextCursor::KeepAnchor);
        run.mergeCharFormat(formatFor(current));
        position = runEnd;
    }
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(f);
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelectionFormat(f);
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelectionFormat(f);
}

void RichTextBox::setSelAlignment(Qt::Alignment alignment)
{
    QTextBlockFormat f;
    f.setAlignment(alignment);
    mergeParagraphFormat(f);
}

void RichTextBox::setSelIndent(double pixels)
{
    QTextBlockFormat f;
    f.setLeftMargin(pixels);
    mergeParagraphFormat(f);
}
