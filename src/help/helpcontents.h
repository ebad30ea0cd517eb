#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The two books of the program's help, the user's guide and the course on
// the ideal gas: their pages in reading order, and the page that explains
// each window of the program. The pages are HTML files held in the
// program's resources under qrc:/help/.
class HelpContents
{
public:
    enum class Book { Guide, Course };

    struct Page
    {
        QString path;  // relative to the help's root: "guide/tableau.html#formats"
        QString title; // as listed in the contents
        int level = 0; // 0 for a page, 1 for a section of the page above it
    };

    // Makes the pages available; safe to call more than once.
    static void loadResources();

    static QList<Page> pages(Book book);
    static QUrl url(const QString &path);
    static QUrl home(Book book);

    // The book a page belongs to (the guide for anything outside the course).
    static Book bookOf(const QUrl &url);
    // The help window's title while it shows a page of that book.
    static QString windowTitle(Book book);

    // The guide's page for a window or control of the given class, or an
    // empty text when the class has no page of its own.
    static QString pageForClass(const QString &className);
};
