/*
 * Gives the help window and its page browser their own accessibility interfaces, so that screen
 * readers see a window holding a read-only document. A factory, installed once, acts only on
 * widgets whose top window is named "HelpWindow": the window gets the Window role, and the
 * QTextBrowser named "browser" gets a HelpPageAccessible. For every other object it returns null.
 * HelpPageAccessible answers the text interface from the browser's document as plain text, with
 * offsets into that text. It reads and moves the caret and the single selection through the
 * browser's text cursor, clamping offsets to the text's length.
 */
#include "help/helppageaccessible.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// False for objects that are not widgets and for widgets in any other window.
bool inHelpWindow(const QObject *object)
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget && widget->window() &&
           widget->window()->objectName() == QLatin1String("HelpWindow");
}

// Returning null leaves the object to the other factories and to Qt's own interfaces. The object
// names checked here are the ones HelpWindow sets, so renaming either breaks this match.
QAccessibleInterface *helpFactory(const QString &className, QObject *object)
{
    if (!inHelpWindow(object))
        return nullptr;
    // inHelpWindow has already checked that the object is a widget.
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("HelpWindow"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QTextBrowser") &&
        object->objectName() == QLatin1String("browser"))
        return new HelpPageAccessible(static_cast<QTextBrowser *>(object));
    return nullptr;
}

} // namespace

void HelpPageAccessible::installFactory()
{
    // Run once by the static initialiser, so the factory is never installed twice.
    static const bool installed = []() {
        QAccessible::installFactory(helpFactory);
        return true;
    }();
    (void)installed;
}

HelpPageAccessible::HelpPageAccessible(QTextBrowser *page)
    : QAccessibleWidget(page, QAccessible::Document)
{
}

QTextBrowser *HelpPageAccessible::page() const
{
    return static_cast<QTextBrowser *>(widget());
}

// The text interface is this object itself, seen through its QAccessibleTextInterface base; every
// other interface type goes to the widget base.
void *HelpPageAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The widget's own state, with the page marked read-only, multi-line and selectable.
QAccessible::State HelpPageAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString HelpPageAccessible::text(QAccessible::Text kind) const
{
    // When no accessible name was set, the name follows the page: documentTitle() changes with
    // each page, which is why HelpWindow sends NameChanged.
    if (kind == QAccessible::Name && page()->accessibleName().isEmpty())
        return page()->documentTitle(); // the page's title
    return QAccessibleWidget::text(kind);
}

// A single selection, index 0. Any other index, or no selection, reports 0 and 0.
void HelpPageAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = page()->textCursor();
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int HelpPageAccessible::selectionCount() const
{
    return page()->textCursor().hasSelection() ? 1 : 0;
}

// Adding replaces the one selection the browser can hold.
void HelpPageAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void HelpPageAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = page()->textCursor();
    cursor.clearSelection();
    page()->setTextCursor(cursor);
}

void HelpPageAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // Offsets are clamped to the plain text's length: with 120 characters, setSelection(0, -5,
    // 500) selects 0 to 120.
    const int last = characterCount();
    QTextCursor cursor = page()->textCursor();
    // The anchor goes at the start and the cursor at the end, so an end before the start gives a
    // backward selection.
    cursor.setPosition(std::clamp(startOffset, 0, last));
    cursor.setPosition(std::clamp(endOffset, 0, last), QTextCursor::KeepAnchor);
    page()->setTextCursor(cursor);
}

int HelpPageAccessible::cursorPosition() const
{
    return page()->textCursor().position();
}

void HelpPageAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = page()->textCursor();
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    page()->setTextCursor(cursor);
}

QString HelpPageAccessible::text(int startOffset, int endOffset) const
{
    // The plain text is rebuilt on each call. endOffset is clamped to at least startOffset, so
    // text(5, 2) returns an empty string instead of failing.
    const QString all = page()->document()->toPlainText();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int HelpPageAccessible::characterCount() const
{
    // The same plain text as text(), so offsets agree between the two methods.
    return int(page()->document()->toPlainText().size());
}

QRect HelpPageAccessible::characterRect(int offset) const
{
    // A separate cursor on the document, so that the user's caret and selection do not move.
    QTextCursor cursor(page()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    QRect r = page()->cursorRect(cursor);
    const QString character = text(offset, offset + 1);
    // cursorRect() gives a thin caret, so its width becomes the character's advance in its own
    // font. At the end of the text the character is empty, and the width stays at least 1.
    r.setWidth(std::max(1, QFontMetrics(cursor.charFormat().font()).horizontalAdvance(character)));
    // From viewport coordinates to global screen coordinates, which the accessibility interface
    // works in.
    return QRect(page()->viewport()->mapToGlobal(r.topLeft()), r.size());
}

int HelpPageAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = page()->viewport()->mapFromGlobal(point);
    // -1 for a point outside the visible part of the page.
    if (!page()->viewport()->rect().contains(local))
        return -1;
    return page()->cursorForPosition(local).position();
}

void HelpPageAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The range is selected, and the browser then scrolls until the cursor, at the range's end, is
    // in view.
    setSelection(0, startIndex, endIndex);
    page()->ensureCursorVisible();
}

// No attributes: the run reported is empty at the offset.
QString HelpPageAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}
