#pragma once

#include <QAccessibleWidget>

class QTextBrowser;

// What screen readers are told of the help window's page: a document
// whose text they can read, walk and select, named after the page's title.
class HelpPageAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // Makes the help window known as a window (not a mere part of one) and
    // its page as a document; safe to call more than once. Needs the
    // application object.
    static void installFactory();

    explicit HelpPageAccessible(QTextBrowser *page);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QTextBrowser *page() const;
};
