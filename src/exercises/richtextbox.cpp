#include "exercises/richtextbox.h"

#include "platform/rtfformat.h"
#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTextFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cmath>
#include <memory>

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    // A learner leaves the text with Tab as any field of a form; a tab is typed with
    // Ctrl+Tab.
    setTabChangesFocus(true);
}

namespace {

bool isCtrlTab(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier;
}

} // namespace

bool RichTextBox::event(QEvent *event)
{
    // Ctrl+Tab is the box's own while it is editable: no shortcut takes it.
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly() &&
        isCtrlTab(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    if (isCtrlTab(event)) {
        if (isReadOnly()) {
            event->ignore();
            return;
        }
        insertPlainText(QStringLiteral("\t"));
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool RichTextBox::loadFile(const QString &path, QString *error)
{
    // A large file takes a moment: the hourglass says so.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The text is built in a document of its own, which nothing lays out while it is
    // filled, and shown once complete; on a failure the box keeps its text.
    // The editor deletes a document of its own when it is replaced; one of ours goes
    // here.
    const QPointer<QTextDocument> current = document();
    auto *loaded = new QTextDocument(this);
    loaded->setDefaultFont(current->defaultFont());
    loaded->setDefaultTextOption(current->defaultTextOption());
    loaded->setDocumentMargin(current->documentMargin());
    loaded->setUseDesignMetrics(current->useDesignMetrics());
    loaded->setUndoRedoEnabled(current->isUndoRedoEnabled());
    RtfReader reader;
    if (!reader.readFile(path, loaded)) {
        delete loaded;
        QGuiApplication::restoreOverrideCursor();
        if (error)
            *error = reader.errorString();
        return false;
    }
    setDocument(loaded);
    if (current && current->parent() == this)
        delete current;
    moveCursor(QTextCursor::Start);
    // The content changed, as when it is replaced in place.
    emit textChanged();
    QGuiApplication::restoreOverrideCursor();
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

namespace {

// Gives `part` the pictures it shows, which live among the resources of `whole`.
void copyPictures(const QTextDocument &whole, QTextDocument &part)
{
    for (QTextBlock b = part.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QUrl name(f.toImageFormat().name());
            part.addResource(QTextDocument::ImageResource, name,
                             whole.resource(QTextDocument::ImageResource, name));
        }
    }
}

// The resolution of a document's own lengths (indents, pictures, frame margins): laid
// out for a printer, the document scales them by the printer's resolution over this
// one, as Qt does, from the primary screen's logical resolution.
double documentDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return std::round(screen->logicalDotsPerInchY());
    return 100;
}

// Prints `document` page by page with margins of 2 cm: the content only, no page
// number or anything else added. The page size is the printer's, in its pixels; the
// margins are the document's own lengths, which its layout scales to the printer.
void printPages(QTextDocument &document, QPrinter *printer)
{
    QPainter painter(printer);
    if (!painter.isActive())
        return;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    layout->setPaintDevice(painter.device());
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(2 / 2.54 * documentDpi());
    frame.setPadding(0);
    document.rootFrame()->setFrameFormat(frame);
    const QSizeF page(printer->width(), printer->height());
    document.setPageSize(page);
    const int pages = document.pageCount();
    int from = printer->fromPage() > 0 ? printer->fromPage() : 1;
    int to = printer->toPage() > 0 ? std::min(printer->toPage(), pages) : pages;
    for (int index = from; index <= to; ++index) {
        if (index > from)
            printer->newPage();
        painter.save();
        const QRectF view(0, (index - 1) * page.height(), page.width(), page.height());
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Black text on paper, whatever the screen's colours.
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
    }
}

} // namespace

void RichTextBox::printContent(QPrinter *printer) const
{
    if (!printer)
        return;
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        const std::unique_ptr<QTextDocument> whole(document()->clone());
        copyPictures(*document(), *whole);
        printPages(*whole, printer);
        return;
    }
    QTextDocument part;
    part.setDefaultFont(document()->defaultFont());
    QTextCursor(&part).insertFragment(cursor.selection());
    copyPictures(*document(), part);
    printPages(part, printer);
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
    // A selection that ends with a line break holds the mark that starts the next
    // line, which carries that line's own format (the height of an empty line): the
    // next line keeps it.
    QTextBlock next;
    QTextCharFormat nextFormat;
    if (cursor.hasSelection()) {
        next = document()->findBlock(cursor.selectionEnd());
        if (next.isValid() && next.position() == cursor.selectionEnd())
            nextFormat = next.charFormat();
        else
            next = QTextBlock();
    }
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
    if (next.isValid())
        QTextCursor(next).setBlockCharFormat(nextFormat);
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
