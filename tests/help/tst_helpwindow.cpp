/*
 * Tests HelpWindow and the pages it shows, all read from the resources that initTestCase registers
 * once before every other test. One test works on the raw HTML alone. It walks every page the
 * contents name and every page reached from them by links, checking links, anchors and pictures.
 * The others build a HelpWindow and drive it through its contents tree, a clicked link, history
 * buttons, search, zoom, printing, accessibility interfaces and a narrow layout. Child widgets are
 * found by object name, so names such as "contents", "back", "print" and "searchState" are part of
 * what these tests rely on.
 */
#include "childlookup.h"
#include "help/helpcontents.h"
#include "help/helpwindow.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Prints to one PDF file without any dialog.
class PdfPrinter : public HelpPrinterSetUp
{
public:
    explicit PdfPrinter(QString path) : m_path(std::move(path)) {}
    // Ignores the parent widget and the text it receives, sends the output to the stored PDF path
    // and reports success without showing anything.
    bool setUp(QPrinter &printer, QWidget *, const QString &) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        return true;
    }

private:
    QString m_path;
};

QString resourcePath(const QUrl &url)
{
    // Resources are addressed by a leading colon, so a URL path "/x" opens ":/x"; scheme, host and
    // fragment are dropped.
    return QLatin1Char(':') + url.path();
}

QString readPage(const QUrl &url)
{
    QFile file(resourcePath(url));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QList<QUrl> allPages()
{
    QList<QUrl> pages;
    for (auto book : {HelpContents::Book::Guide, HelpContents::Book::Course})
        for (const HelpContents::Page &p : HelpContents::pages(book)) {
            // Dropping the fragment makes entries that name sections of one page give one URL; the
            // contains check then keeps first-seen order without duplicates.
            const QUrl url = HelpContents::url(p.path).adjusted(QUrl::RemoveFragment);
            if (!pages.contains(url))
                pages << url;
        }
    return pages;
}

// The position of the first link to `target` in the shown page, or -1.
int linkPosition(QTextBrowser *browser, const QString &target)
{
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The href is compared as the page writes it, unresolved, so "tableau.html" matches
            // only a link written in that exact form.
            if (f.charFormat().isAnchor() && f.charFormat().anchorHref() == target)
                return f.position() + f.length() / 2;
        }
    return -1;
}

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { HelpContents::loadResources(); }
    void everyLinkAndPictureLeadsSomewhere();
    void contentsListOpensItsPages();
    void clickedLinkOpensItsPage();
    void backAndForward();
    void titleNamesTheBook_data();
    void titleNamesTheBook();
    void searchSelectsAndWraps();
    void zoomChangesTheTextSize();
    void printsToPdf();
    void screenReadersSeeAWindowAndADocument();
    void narrowWindowKeepsItsCommands();
};

void TestHelpWindow::everyLinkAndPictureLeadsSomewhere()
{
    // Every page the contents name exists, and every link of every page
    // leads to an existing page and, for a section, to an existing anchor;
    // every picture exists.
    const QRegularExpression ref(QStringLiteral("(href|src)=\"([^\"]+)\""));
    // toVisit grows while the loop runs; indexing by i, not a range loop, stays valid as pages are
    // appended, and seen keeps each target from being queued twice.
    QSet<QUrl> seen;
    QList<QUrl> toVisit = allPages();
    for (int i = 0; i < toVisit.size(); ++i) {
        const QUrl page = toVisit.at(i);
        const QString html = readPage(page);
        QVERIFY2(!html.isEmpty(), qPrintable(page.toString()));
        QVERIFY2(html.contains(QLatin1String("<h1")), qPrintable(page.toString()));
        for (auto m = ref.globalMatch(html); m.hasNext();) {
            const auto match = m.next();
            const QString target = match.captured(2);
            // Any target starting with "http", https included, is left unchecked.
            if (target.startsWith(QLatin1String("http")))
                continue;
            // Targets are resolved against the page's own URL, so a relative link from a guide
            // page can reach a course page.
            const QUrl resolved = page.resolved(QUrl(target));
            const QUrl file = resolved.adjusted(QUrl::RemoveFragment);
            const QString where = page.toString() + QStringLiteral(" -> ") + target;
            QVERIFY2(QFile::exists(resourcePath(file)), qPrintable(where));
            if (resolved.hasFragment()) {
                const QString anchor = resolved.fragment();
                const QString targetHtml = readPage(file);
                // For a link, an anchor counts whether the target declares it as id or as name.
                QVERIFY2(targetHtml.contains(QStringLiteral("id=\"%1\"").arg(anchor)) ||
                             targetHtml.contains(QStringLiteral("name=\"%1\"").arg(anchor)),
                         qPrintable(where));
            }
            // Only HTML targets are queued; pictures are only checked to exist.
            if (file.path().endsWith(QLatin1String(".html")) && !seen.contains(file) &&
                !toVisit.contains(file))
                toVisit << file; // pages reached only by links are checked too
            seen.insert(file);
        }
    }
    // Sections named by the contents exist.
    for (auto book : {HelpContents::Book::Guide, HelpContents::Book::Course})
        for (const HelpContents::Page &p : HelpContents::pages(book)) {
            // For a contents entry, the fragment must be an id; a name attribute does not count
            // here, unlike for a link.
            const QUrl url = HelpContents::url(p.path);
            if (url.hasFragment())
                QVERIFY2(readPage(url.adjusted(QUrl::RemoveFragment))
                             .contains(QStringLiteral("id=\"%1\"").arg(url.fragment())),
                         qPrintable(p.path));
        }
}

void TestHelpWindow::contentsListOpensItsPages()
{
    HelpWindow w;
    w.showPage(HelpContents::home(HelpContents::Book::Guide));
    QTreeWidget *contents = w.findChild<QTreeWidget *>(QStringLiteral("contents"));
    QVERIFY(contents);
    VZ_CHILD(QTextBrowser, browser, &w, "browser");
    // One top-level item per book; the iterator then visits every item of both books, the
    // top-level ones included.
    QCOMPARE(contents->topLevelItemCount(), 2);
    int entries = 0;
    for (QTreeWidgetItemIterator it(contents); *it; ++it) {
        QTreeWidgetItem *item = *it;
        // Each entry keeps its page path in column 0 under Qt::UserRole; selecting it must show
        // that exact URL, under the title of the book the URL belongs to.
        const QUrl expected = HelpContents::url(item->data(0, Qt::UserRole).toString());
        contents->setCurrentItem(item);
        QCOMPARE(w.currentPage(), expected);
        QVERIFY(!browser->toPlainText().trimmed().isEmpty());
        QCOMPARE(w.windowTitle(), HelpContents::windowTitle(HelpContents::bookOf(expected)));
        ++entries;
    }
    // The lower bound fails a tree that is built but left nearly empty.
    QVERIFY(entries > 20);

    // Opening a page selects its entry.
    w.showPage(HelpContents::url(QStringLiteral("guide/tableau.html#formats")));
    // Showing a URL with a fragment selects the entry whose text names that section.
    QCOMPARE(contents->currentItem()->text(0), QStringLiteral("Les formats"));
    w.showPage(HelpContents::url(QStringLiteral("cours/boyle-mariotte.html")));
    QCOMPARE(contents->currentItem()->text(0), QStringLiteral("Loi de Boyle-Mariotte"));
}

void TestHelpWindow::clickedLinkOpensItsPage()
{
    HelpWindow w;
    // A fixed size and an exposed window make cursorRect return real viewport coordinates for the
    // click.
    w.resize(900, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showPage(HelpContents::home(HelpContents::Book::Guide));
    VZ_CHILD(QTextBrowser, browser, &w, "browser");
    const int pos = linkPosition(browser, QStringLiteral("tableau.html"));
    QVERIFY(pos >= 0);
    QTextCursor cursor(browser->document());
    cursor.setPosition(pos);
    browser->ensureCursorVisible();
    browser->setTextCursor(cursor);
    // Scrolling to the cursor once it sits on the link keeps the computed point inside the visible
    // viewport.
    browser->ensureCursorVisible();
    // cursorRect is in viewport coordinates, which is what a click sent to the viewport expects.
    const QPoint at = browser->cursorRect(cursor).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(w.currentPage(), HelpContents::url(QStringLiteral("guide/tableau.html")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Le tableau de valeurs")));
}

void TestHelpWindow::backAndForward()
{
    HelpWindow w;
    const QUrl first = HelpContents::url(QStringLiteral("guide/index.html"));
    const QUrl second = HelpContents::url(QStringLiteral("guide/graphe.html"));
    w.showPage(first);
    w.showPage(second);
    auto *back = w.findChild<QToolButton *>(QStringLiteral("back"));
    auto *forward = w.findChild<QToolButton *>(QStringLiteral("forward"));
    QVERIFY(back && forward);
    // After two pages, only back is enabled; going back to the first page disables back and
    // enables forward.
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(w.currentPage(), first);
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(w.currentPage(), second);
}

void TestHelpWindow::titleNamesTheBook_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("guide") << "guide/index.html" << "Aide de Veruruzi Zuziva";
    QTest::newRow("guide section") << "guide/tableau.html#tri" << "Aide de Veruruzi Zuziva";
    QTest::newRow("course") << "cours/index.html" << "Cours : le gaz parfait";
    QTest::newRow("course page") << "cours/avogadro.html" << "Cours : le gaz parfait";
}

void TestHelpWindow::titleNamesTheBook()
{
    QFETCH(QString, page);
    QFETCH(QString, title);
    HelpWindow w;
    // From the other book first, so that the title has to change.
    w.showPage(HelpContents::url(page.startsWith(QLatin1String("cours")) ? QStringLiteral("guide/index.html")
                                                                        : QStringLiteral("cours/index.html")));
    w.showPage(HelpContents::url(page));
    QCOMPARE(w.windowTitle(), title);
}

void TestHelpWindow::searchSelectsAndWraps()
{
    HelpWindow w;
    VZ_CHILD(QTextBrowser, browser, &w, "browser");
    w.showPage(HelpContents::url(QStringLiteral("guide/fenetre.html")));
    QVERIFY(w.find(QStringLiteral("piston")));
    QCOMPARE(browser->textCursor().selectedText().toLower(), QStringLiteral("piston"));
    const int first = browser->textCursor().selectionStart();
    // Going on finds later occurrences, then starts again from the top.
    int previous = first;
    bool wrapped = false;
    // At most 200 steps. The loop ends once a match starts at or before the previous one, which is
    // the wrap to the top, and that match must be the first occurrence.
    for (int i = 0; i < 200 && !wrapped; ++i) {
        QVERIFY(w.find(QStringLiteral("piston")));
        const int at = browser->textCursor().selectionStart();
        wrapped = at <= previous;
        previous = at;
    }
    QVERIFY(wrapped);
    QCOMPARE(previous, first);
    // Backwards from the first occurrence reaches the last one.
    QVERIFY(w.find(QStringLiteral("piston"), true));
    QVERIFY(browser->textCursor().selectionStart() > first);

    // A failed search returns false and writes its state into the searchState label.
    QVERIFY(!w.find(QStringLiteral("xyzzy introuvable")));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("searchState"))->text(), QStringLiteral("Introuvable"));
}

void TestHelpWindow::zoomChangesTheTextSize()
{
    HelpWindow w;
    VZ_CHILD(QTextBrowser, browser, &w, "browser");
    w.showPage(HelpContents::home(HelpContents::Book::Course));
    // The baseline is the browser's font at zoom 0. setZoom takes an absolute step, not a change:
    // -2 after 3 gives designed − 2, not designed + 1.
    const qreal designed = browser->font().pointSizeF();
    w.setZoom(3);
    QCOMPARE(browser->font().pointSizeF(), designed + 3);
    w.setZoom(-2);
    QCOMPARE(browser->font().pointSizeF(), designed - 2);
    w.setZoom(0);
    QCOMPARE(browser->font().pointSizeF(), designed);
}

void TestHelpWindow::printsToPdf()
{
    // The temporary directory and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tableau.pdf"));
    HelpWindow w;
    w.showPage(HelpContents::url(QStringLiteral("guide/tableau.html")));
    // The print button, with the printer set up as a PDF file.
    PdfPrinter toPdf(pdf);
    // toPdf lives on the stack here, so it must outlive the click that prints.
    w.setPrinterSetUp(&toPdf);
    QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("print")), Qt::LeftButton);
    // The file is opened right after the click, with no event loop in between, so printing must be
    // done when the click returns.
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with "%PDF-"; more than 1000 bytes rules out a near-empty document.
    QVERIFY(file.size() > 1000);
    QVERIFY(file.read(5) == "%PDF-");
    file.close();

    // Text extraction is optional: without pdftotext, the test is skipped after the file checks,
    // not failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess p;
    // The "-" output argument makes pdftotext write its text to standard output.
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Le tableau de valeurs")), qPrintable(text.left(400)));
}

void TestHelpWindow::screenReadersSeeAWindowAndADocument()
{
    HelpWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showPage(HelpContents::url(QStringLiteral("guide/graphe.html")));

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Aide de Veruruzi Zuziva"));

    VZ_CHILD(QTextBrowser, browser, &w, "browser");
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(browser);
    QVERIFY(page);
    QCOMPARE(page->role(), QAccessible::Document);
    // The document's accessible name is the page's title, and it follows the page shown, as the
    // check after opening cours/loi.html shows.
    QCOMPARE(page->text(QAccessible::Name), QStringLiteral("Le graphe"));
    QVERIFY(page->state().readOnly);
    // The document's accessible parent must be the browser's parent widget.
    QCOMPARE(page->parent() ? page->parent()->object() : nullptr, browser->parentWidget());

    // Its text can be read, walked and selected.
    QAccessibleTextInterface *text = page->textInterface();
    QVERIFY(text);
    const QString plain = browser->toPlainText();
    // The text interface's offsets equal QString offsets into toPlainText, so a position from
    // indexOf can be passed to it directly.
    QCOMPARE(text->characterCount(), int(plain.size()));
    const int heading = int(plain.indexOf(QStringLiteral("Le graphe")));
    QVERIFY(heading >= 0);
    // heading + 9 covers the nine characters of "Le graphe", and heading + 3 below is its "g".
    QCOMPARE(text->text(heading, heading + 9), QStringLiteral("Le graphe"));
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(heading + 3, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("graphe"));
    // Selection 0 spans the first two characters, "Le", and must move the browser's own text
    // cursor.
    text->setSelection(0, heading, heading + 2);
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("Le"));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    const QRect r = text->characterRect(heading);
    QVERIFY(r.isValid());
    // The centre of a character's rectangle must map back to that same offset.
    QCOMPARE(text->offsetAtPoint(r.center()), heading);

    // Another page: its title is the document's name. Other text browsers
    // keep their usual reading.
    w.showPage(HelpContents::url(QStringLiteral("cours/loi.html")));
    QCOMPARE(page->text(QAccessible::Name), QStringLiteral("La loi des gaz parfaits"));
    QTextBrowser other;
    // A plain QTextBrowser outside the help window must not report the Document role.
    QVERIFY(QAccessible::queryAccessibleInterface(&other)->role() != QAccessible::Document);
}

void TestHelpWindow::narrowWindowKeepsItsCommands()
{
    // As narrow as it can be: the commands that do not fit wait under the
    // tool bar's extension button, and their keys still work.
    HelpWindow w;
    // The window is given the width of its own minimum size hint, the narrowest it can be.
    w.resize(w.minimumSizeHint().width(), 500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.minimumSizeHint().width() < 400);
    auto *back = w.findChild<QToolButton *>(QStringLiteral("back"));
    auto *pdf = w.findChild<QToolButton *>(QStringLiteral("pdf"));
    QVERIFY(back && pdf);
    // findChild still finds the "pdf" button; not visible means the bar did not lay it out at this
    // width.
    QVERIFY(!pdf->isVisible());
    const QUrl first = HelpContents::url(QStringLiteral("guide/index.html"));
    const QUrl second = HelpContents::url(QStringLiteral("guide/graphe.html"));
    w.showPage(first);
    w.showPage(second);
    // The keys are sent to the window itself, not to any button: Alt+Left and Alt+Right move
    // through history, and Ctrl++ raises the zoom from 0 to 1.
    QTest::keyClick(&w, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(w.currentPage(), first);
    QTest::keyClick(&w, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(w.currentPage(), second);
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(w.zoom(), 1);
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
