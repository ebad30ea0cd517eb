/*
 * Exercises TextPanel and RichTextBox under Qt Test. Each test builds a panel or box, finds the
 * panel's controls by object name, and checks one behaviour: geometry, the welcome text's content
 * and formats, the modified flag, focus on Tab, RTF save and reload, and printing to PDF.
 * Round-trip tests save into a QTemporaryDir and reload into a fresh RichTextBox, so they rely on
 * saveFile and loadFile agreeing. Printing tests run the external pdftotext tool from the PATH and
 * skip when it is absent; printedWords turns its -bbox output into words with page sizes and page
 * numbers. Each data-driven slot reads the rows from its _data partner.
 */
#include "exercises/richtextbox.h"
#include "exercises/textpanel.h"
#include "exercises/welcometext.h"
#include "platform/rtfformat.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Returns the format of the single character at position. A cursor's charFormat reads the
// character just before its position, so the selection ends at position + 1; position must
// therefore be below the document's last position.
QTextCharFormat formatAt(QTextDocument *doc, int position)
{
    QTextCursor cursor(doc);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

// The panel's controls, found as a user's tools find them.
RichTextBox *supertextOf(TextPanel &panel)
{
    // findChild searches all descendants by object name and returns null when none matches; the
    // tests use the result directly, so each control must keep exactly this name and type.
    return panel.findChild<RichTextBox *>(QStringLiteral("supertext"));
}

QLineEdit *fichOf(TextPanel &panel)
{
    return panel.findChild<QLineEdit *>(QStringLiteral("fich"));
}

QLabel *tabOf(TextPanel &panel)
{
    return panel.findChild<QLabel *>(QStringLiteral("BTEXO"));
}

// Each block separator counts as one character in the plain text and in the document, so the index
// is also a cursor position; it is -1 when the text is absent.
int positionOf(QTextDocument *doc, const QString &text)
{
    return int(doc->toPlainText().indexOf(text));
}

// A word printed in a PDF file, and the page it is on, in points.
struct PrintedWord
{
    // Text with XML entities already undone.
    QString text;
    // From (xMin, yMin) to (xMax, yMax) as pdftotext reports them, in points with y growing
    // downwards.
    QRectF box;
    QSizeF page;
    // Counts page tags seen before the word, so the first page is 1.
    int pageNumber = 0;
};

// The words of the PDF file at `pdf` with their places, as pdftotext finds them.
QList<PrintedWord> printedWords(const QString &pdftotext, const QString &pdf)
{
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Waits at most 60000 ms; on timeout the list is empty, so callers fail on the text comparison
    // instead of hanging.
    if (!process.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Static, so each pattern is compiled once and reused across data rows.
    static const QRegularExpression page(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<PrintedWord> words;
    QSizeF size;
    int number = 0;
    qsizetype at = 0;
    // Both patterns are matched from the same offset, and whichever tag starts first is consumed,
    // so each word takes the size and number of the last page tag before it. For page, word, word,
    // page, word the numbers are 1, 1, 1, 2, 2 after the page tags are counted. The loop stops at
    // the first offset with no word left, even if page tags follow.
    while (true) {
        const QRegularExpressionMatch p = page.match(html, at);
        const QRegularExpressionMatch w = word.match(html, at);
        if (!w.hasMatch())
            break;
        if (p.hasMatch() && p.capturedStart() < w.capturedStart()) {
            size = QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble());
            ++number;
            at = p.capturedEnd();
            continue;
        }
        QString text = w.captured(5);
        // &amp; is replaced last, so a word written as &amp;lt; comes out as &lt; rather than <.
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text,
                      QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                             QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                      size, number});
        // Continuing after the word's end keeps words in file order and avoids matching the same
        // tag twice.
        at = w.capturedEnd();
    }
    return words;
}

} // namespace

class TestTextPanel : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void welcomeTextContent();
    void welcomeTextStyles_data();
    void welcomeTextStyles();
    void welcomeTextFormatsSurviveSaving();
    void welcomeTextPrints();
    void textemodif();
    void fichShowsTheEndOfALongPath();
    void exerciseTab();
    void loadFailureKeepsTheText();
    void paragraphFormatsStayInTheSelection();
    void emptyLineUnderTheTitleIsBody();
    void printingAddsNoPageNumber();
    void raisedTextAtItsProportion_data();
    void raisedTextAtItsProportion();
    void printedTextLiesInsideThePage_data();
    void printedTextLiesInsideThePage();
    void tabLeavesTheText_data();
    void tabLeavesTheText();
};

// The expected rectangles are in window coordinates and hold only with the panel at
// TextPanel::designedPosition inside this window. The tab label shares the file field's top-left
// corner and covers its first 97 pixels, while the field's text is right-aligned.
void TestTextPanel::layout()
{
    QWidget window;
    window.resize(800, 600);
    TextPanel panel(&window);
    panel.move(TextPanel::designedPosition);
    // Maps the widget's own origin into the window and keeps its size.
    const auto inWindow = [&](QWidget *w) {
        return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    };
    QCOMPARE(inWindow(fichOf(panel)), QRect(424, 320, 361, 19));
    QCOMPARE(inWindow(supertextOf(panel)), QRect(424, 338, 361, 206));
    QCOMPARE(inWindow(tabOf(panel)), QRect(424, 320, 97, 19));
    QVERIFY(fichOf(panel)->isReadOnly());
    // Masking drops any vertical alignment bits, so only the horizontal alignment is compared.
    QCOMPARE(fichOf(panel)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(fichOf(panel)->palette().color(QPalette::Base), QColor(128, 0, 0));
    QCOMPARE(fichOf(panel)->palette().color(QPalette::Text), QColor(255, 255, 255));
    QCOMPARE(tabOf(panel)->accessibleName(), QStringLiteral("Exercices"));
    // The tab's picture comes from the library's resources.
    QCOMPARE(tabOf(panel)->pixmap().size(), QSize(97, 19));
}

// The box is made writable and given other text first, so the checks show that textaccueil
// replaces the whole content, makes the box read-only again, collapses the selection at position
// 0, keeps the modified flag at 0 and leaves nothing to undo.
void TestTextPanel::welcomeTextContent()
{
    TextPanel panel;
    panel.show();
    supertextOf(panel)->setReadOnly(false);
    supertextOf(panel)->setPlainText(QStringLiteral("old text"));
    panel.textaccueil();
    // The shown text must be exactly the segments joined in order, with nothing added between
    // them.
    QString expected;
    for (const WelcomeText::Segment &s : WelcomeText::segments())
        expected += s.text;
    QCOMPARE(WelcomeText::segments().size(), 15);
    QCOMPARE(supertextOf(panel)->toPlainText(), expected);
    QVERIFY(supertextOf(panel)->toPlainText().startsWith(
        QString::fromUtf8("\n\nCette application permet de simuler")));
    QVERIFY(supertextOf(panel)->toPlainText().endsWith(
        QString::fromUtf8("en appuyant sur l'onglet Exercices.")));
    QVERIFY(supertextOf(panel)->isReadOnly());
    QVERIFY(supertextOf(panel)->isVisible());
    QCOMPARE(supertextOf(panel)->selLength(), 0);
    QCOMPARE(supertextOf(panel)->selStart(), 0);
    QCOMPARE(panel.textemodif(), qint16(0));
    QVERIFY(!supertextOf(panel)->document()->isUndoAvailable());
}

// Each row names a substring whose first character is probed. The exponent row starts at the
// raised "-3", drawn at 8 points against the body's 10. Colours are compared exactly, so the
// headings' blue must be (0, 0, 200).
void TestTextPanel::welcomeTextStyles_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("indent");
    QTest::addColumn<bool>("raised");

    const QColor black(0, 0, 0);
    const QColor blue(0, 0, 200);
    // Every row expects a left margin of 20, so all body paragraphs carry the same indent.
    QTest::newRow("body") << QStringLiteral("Cette application") << black << 10.0 << 20.0 << false;
    QTest::newRow("before the exponent")
        << QStringLiteral("Ici, 10") << black << 10.0 << 20.0 << false;
    QTest::newRow("exponent") << QStringLiteral("-3 mol") << black << 8.0 << 20.0 << true;
    QTest::newRow("after the exponent")
        << QStringLiteral(" mol de gaz") << black << 10.0 << 20.0 << false;
    QTest::newRow("volume heading")
        << QStringLiteral("- le volume : ") << blue << 10.0 << 20.0 << false;
    QTest::newRow("volume instruction")
        << QStringLiteral("déplacer le piston") << black << 10.0 << 20.0 << false;
    QTest::newRow("temperature heading")
        << QStringLiteral("- la température : ") << blue << 10.0 << 20.0 << false;
    QTest::newRow("amount heading")
        << QStringLiteral("- la quantité de matière : ") << blue << 10.0 << 20.0 << false;
    QTest::newRow("tab name") << QStringLiteral("Exercices.") << blue << 10.0 << 20.0 << false;
    QTest::newRow("final dot") << QStringLiteral(".") << black << 10.0 << 20.0 << false;
}

void TestTextPanel::welcomeTextStyles()
{
    QFETCH(QString, piece);
    QFETCH(QColor, color);
    QFETCH(double, points);
    QFETCH(double, indent);
    QFETCH(bool, raised);
    TextPanel panel;
    panel.textaccueil();
    QTextDocument *doc = supertextOf(panel)->document();
    // A lone "." would match the first full stop in the text, so that row probes the last
    // character instead.
    const int position = piece == QLatin1String(".") ? int(doc->toPlainText().size()) - 1
                                                     : positionOf(doc, QString(piece));
    QVERIFY(position >= 0);
    const QTextCharFormat f = formatAt(doc, position);
    QCOMPARE(f.foreground().color(), color);
    QCOMPARE(f.fontPointSize(), points);
    // Only the first family is checked; an empty list yields an empty string and fails.
    QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    QVERIFY(!f.fontItalic() && !f.fontUnderline() && f.fontWeight() == QFont::Normal);
    // Only the sign of the baseline offset is checked: positive for the exponent, zero or negative
    // elsewhere.
    QCOMPARE(f.baselineOffset() > 0, raised);
    QCOMPARE(doc->findBlock(position).blockFormat().leftMargin(), indent);
    QCOMPARE(doc->findBlock(position).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignLeft);
}

void TestTextPanel::welcomeTextFormatsSurviveSaving()
{
    TextPanel panel;
    panel.textaccueil();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("accueil.rtf"));
    QVERIFY(supertextOf(panel)->saveFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    QVERIFY(rtf.contains("\\up8"));
    QVERIFY(rtf.contains("\\qc"));
    QVERIFY(rtf.contains("\\fs36"));

    // A separate box reads the file back, so the formats below come from the RTF alone and not
    // from the panel's document.
    RichTextBox other;
    QVERIFY(other.loadFile(path));
    QTextDocument *doc = other.document();
    QCOMPARE(doc->toPlainText(), supertextOf(panel)->toPlainText());
    // The title line: centred, 18 points, blue.
    const QTextBlock title = doc->begin();
    QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(title.charFormat().fontPointSize(), 18.0);
    QCOMPARE(title.blockFormat().leftMargin(), 0.0);
    // The exponent: raised by 8 half-points, 8 points.
    const QTextCharFormat exponent = formatAt(doc, positionOf(doc, QStringLiteral("-3 mol")));
    // RtfFormat::offsetProperty keeps the raise as RTF half-points, here 8, next to Qt's own
    // baselineOffset.
    QCOMPARE(exponent.intProperty(RtfFormat::offsetProperty), 8);
    QCOMPARE(exponent.fontPointSize(), 8.0);
    QVERIFY(exponent.baselineOffset() > 0);
    const QTextCharFormat heading = formatAt(doc, positionOf(doc, QStringLiteral("- le volume")));
    QCOMPARE(heading.foreground().color(), QColor(0, 0, 200));
}

void TestTextPanel::welcomeTextPrints()
{
    TextPanel panel;
    panel.textaccueil();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("accueil.pdf"));
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        supertextOf(panel)->printContent(&printer);
    }
    // Checked before the pdftotext lookup, so printing is still exercised when the tool is
    // missing.
    QVERIFY(QFileInfo(pdf).size() > 1000);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess process;
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(60000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Exercices")), qPrintable(text));
    QVERIFY(text.contains(QString::fromUtf8("quantité de matière")));

    // With a selection, only the selection is printed.
    const int at = positionOf(supertextOf(panel)->document(), QStringLiteral("Pour modifier"));
    // "Pour modifier" is 13 characters long, so the selection covers exactly those words.
    supertextOf(panel)->setSelection(at, 13);
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The same path is written again, so pdftotext below reads only the selection's printout.
        printer.setOutputFileName(pdf);
        supertextOf(panel)->printContent(&printer);
    }
    // A finished QProcess can be started again with new arguments.
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(60000));
    const QString part = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY(part.startsWith(QStringLiteral("Pour modifier")));
    QVERIFY(!part.contains(QStringLiteral("Exercices")));
}

// The modified flag depends on a file being named in the fich field: edits count only once it
// holds a path.
void TestTextPanel::textemodif()
{
    TextPanel panel;
    panel.show();
    panel.textaccueil();
    QCOMPARE(panel.textemodif(), qint16(0));
    // Edits while no file is named leave the flag down.
    supertextOf(panel)->setReadOnly(false);
    supertextOf(panel)->setFocus();
    QTest::keyClicks(supertextOf(panel), QStringLiteral("abc"));
    QCOMPARE(panel.textemodif(), qint16(0));
    // Any edit of an exercise text raises it.
    fichOf(panel)->setText(QStringLiteral("/home/eleve/exercices/gaz1.E04"));
    // Setting the path alone does not raise the flag; only a later edit does.
    QCOMPARE(panel.textemodif(), qint16(0));
    QTest::keyClicks(supertextOf(panel), QStringLiteral("x"));
    QCOMPARE(panel.textemodif(), qint16(1));
    // A change made by code counts as well.
    panel.setTextemodif(0);
    supertextOf(panel)->setSelection(0, 1);
    supertextOf(panel)->setSelBold(true);
    QCOMPARE(panel.textemodif(), qint16(1));
}

void TestTextPanel::fichShowsTheEndOfALongPath()
{
    TextPanel panel;
    panel.show();
    const QString path = QStringLiteral("/home/eleve/Documents/physique/seconde/gaz parfaits/"
                                        "exercices corrigés/loi de Boyle-Mariotte.E04");
    fichOf(panel)->setText(path);
    // The cursor is placed at the end so that a path wider than the field shows its last part.
    QCOMPARE(fichOf(panel)->cursorPosition(), int(path.size()));
    // The tooltip holds the whole path and is cleared along with the text.
    QCOMPARE(fichOf(panel)->toolTip(), path);
    fichOf(panel)->setText(QString());
    QCOMPARE(fichOf(panel)->toolTip(), QString());
}

void TestTextPanel::exerciseTab()
{
    TextPanel panel;
    panel.show();
    // Mouse events are sent only after the panel is shown on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QStringList hints;
    int clicks = 0;
    connect(&panel, &TextPanel::hint, this, [&hints](const QString &h) { hints.append(h); });
    connect(&panel, &TextPanel::exerciseTabClicked, this, [&clicks] { ++clicks; });
    // After the simulated move, a raw MouseMove with no button held is sent straight to the label
    // one pixel further on. The last hint emitted must be the tab's description.
    QTest::mouseMove(tabOf(panel), QPoint(30, 8));
    QMouseEvent move(QEvent::MouseMove, QPointF(31, 8), tabOf(panel)->mapToGlobal(QPointF(31, 8)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tabOf(panel), &move);
    QVERIFY(!hints.isEmpty());
    QCOMPARE(hints.last(), QString::fromUtf8("Ouvrir un énoncé d'exercice, enregistrer le texte, "
                                             "obtenir la correction, imprimer ou fermer."));
    // Only the left button counts as a click on the tab; the right click leaves the count at 1.
    QTest::mouseClick(tabOf(panel), Qt::LeftButton, {}, QPoint(30, 8));
    QCOMPARE(clicks, 1);
    QTest::mouseClick(tabOf(panel), Qt::RightButton, {}, QPoint(30, 8));
    QCOMPARE(clicks, 1);
}

// Three failures are checked: a missing file, a file named .rtf that holds plain text, and a save
// into a folder that does not exist. The first and third must fill the error text, and a failed
// load must leave the box's text untouched.
void TestTextPanel::loadFailureKeepsTheText()
{
    RichTextBox box;
    box.setPlainText(QStringLiteral("réponse de l'élève"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY(!box.loadFile(dir.filePath(QStringLiteral("absent.rtf")), &error));
    QVERIFY(!error.isEmpty());
    QFile notRtf(dir.filePath(QStringLiteral("texte.rtf")));
    QVERIFY(notRtf.open(QIODevice::WriteOnly));
    notRtf.write("simple texte");
    notRtf.close();
    QVERIFY(!box.loadFile(notRtf.fileName(), &error));
    QCOMPARE(box.toPlainText(), QStringLiteral("réponse de l'élève"));
    QVERIFY(!box.saveFile(dir.filePath(QStringLiteral("no/such/folder.rtf")), &error));
    QVERIFY(!error.isEmpty());
}

// In "one\ntwo\nthree" the positions are one 0–2, break 3, two 4–6, break 7, three 8–12.
void TestTextPanel::paragraphFormatsStayInTheSelection()
{
    RichTextBox box;
    box.setPlainText(QStringLiteral("one\ntwo\nthree"));
    // "one" and its line break: only the first paragraph.
    box.setSelection(0, 4);
    box.setSelAlignment(Qt::AlignHCenter);
    box.setSelIndent(20);
    QCOMPARE(box.document()->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(box.document()->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignLeft);
    QCOMPARE(box.document()->findBlockByNumber(1).blockFormat().leftMargin(), 0.0);
    // A selection reaching into "three" touches the second and third paragraphs.
    box.setSelection(5, 5);
    box.setSelIndent(10);
    QCOMPARE(box.document()->findBlockByNumber(1).blockFormat().leftMargin(), 10.0);
    QCOMPARE(box.document()->findBlockByNumber(2).blockFormat().leftMargin(), 10.0);
    // Out-of-range selections are clamped.
    box.setSelection(-4, 1000);
    QCOMPARE(box.selStart(), 0);
    QCOMPARE(box.selLength(), int(box.toPlainText().size()));
}

// Generates the main function that creates the application and runs every private slot in
// declaration order.
QTEST_MAIN(TestTextPanel)
void TestTextPanel::emptyLineUnderTheTitleIsBody()
{
    // The panel gets a fixed size so the document is laid out at a known width before the empty
    // line's height is measured.
    TextPanel panel;
    panel.resize(361, 224);
    panel.show();
    panel.textaccueil();
    QTextDocument *doc = supertextOf(panel)->document();
    const QTextBlock title = doc->begin();
    const QTextBlock empty = title.next();
    QCOMPARE(title.charFormat().fontPointSize(), WelcomeText::titlePoints);
    // A length of 1 means the block holds only its separator, so its own char format decides its
    // height.
    QCOMPARE(empty.length(), 1);
    // The empty line keeps the body's 10 points: a line of about 15 pixels, not 27.
    QCOMPARE(empty.charFormat().fontPointSize(), WelcomeText::baseFontPoints);
    const qreal height = doc->documentLayout()->blockBoundingRect(empty).height();
    QVERIFY2(height < 20, qPrintable(QString::number(height)));
    // And so it is saved.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("accueil.rtf"));
    // The empty line's size must also survive an RTF round trip, or a reloaded text would regain
    // the tall line.
    QVERIFY(supertextOf(panel)->saveFile(path));
    RichTextBox other;
    QVERIFY(other.loadFile(path));
    QCOMPARE(other.document()->begin().charFormat().fontPointSize(), WelcomeText::titlePoints);
    QCOMPARE(other.document()->begin().next().charFormat().fontPointSize(),
             WelcomeText::baseFontPoints);
}

// 150 lines run to two pages or more. With -layout, pdftotext separates pages by form feeds and
// keeps each printed line on its own line, so any header, footer or page number would show up as a
// line that is neither empty nor "ligne de texte".
void TestTextPanel::printingAddsNoPageNumber()
{
    // Three pages of numbered-free lines: the printout holds them and nothing else.
    RichTextBox box;
    QString text;
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral("ligne de texte\n");
    box.setPlainText(text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("texte.pdf"));
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        box.printContent(&printer);
    }
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(60000));
    const QString printed = QString::fromUtf8(process.readAllStandardOutput());
    const QStringList pages = printed.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 2, qPrintable(printed));
    // Exactly 150 occurrences: no line is lost or repeated across page breaks.
    QCOMPARE(printed.count(QStringLiteral("ligne de texte")), 150);
    for (const QString &line : printed.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        QVERIFY2(trimmed.isEmpty() || trimmed == QStringLiteral("ligne de texte"),
                 qPrintable(trimmed));
    }
}

void TestTextPanel::raisedTextAtItsProportion_data()
{
    QTest::addColumn<QByteArray>("word");       // "up" or "dn"
    QTest::addColumn<int>("halfPoints");        // the raise or the drop
    QTest::addColumn<int>("proportion");        // 1/100 %
    QTest::addColumn<QString>("position");      // as assistive technology reads it

    // 8000 hundredths of a percent is 80 %; "super" and "sub" are the values checked after
    // "text-position:" in the accessibility attributes.
    QTest::newRow("raised to 80 %") << QByteArray("up") << 8 << 8000 << QStringLiteral("super");
    QTest::newRow("lowered to 60 %") << QByteArray("dn") << 6 << 6000 << QStringLiteral("sub");
}

void TestTextPanel::raisedTextAtItsProportion()
{
    // As LibreOffice writes raised text: 12 points, "b" raised by 4 points at 80 %.
    QFETCH(QByteArray, word);
    QFETCH(int, halfPoints);
    QFETCH(int, proportion);
    QFETCH(QString, position);
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 a{{\\*\\updnprop" +
                           QByteArray::number(proportion) + "}\\" + word +
                           QByteArray::number(halfPoints) + " b}c}";
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lo.rtf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    file.close();
    RichTextBox box;
    box.resize(300, 100);
    box.show();
    QVERIFY(box.loadFile(path));
    QTextDocument *doc = box.document();
    QCOMPARE(doc->toPlainText(), QStringLiteral("abc"));
    // Asking for the size forces a layout, without which the block's layout holds no lines or
    // glyph runs.
    doc->size(); // lays the text out
    const QTextLayout *layout = doc->begin().layout();
    const auto runOf = [&](int at) { return layout->glyphRuns(at, 1).value(0); };
    const QGlyphRun a = runOf(0);
    const QGlyphRun b = runOf(1);
    QVERIFY(!a.positions().isEmpty() && !b.positions().isEmpty());
    // Shown at the proportion, to the nearest point.
    const double ratio = b.rawFont().pixelSize() / a.rawFont().pixelSize();
    QVERIFY2(std::abs(ratio - proportion / 10000.0) <= 0.5 / 12 + 0.01,
             qPrintable(QString::number(ratio)));
    // Raised (or lowered) by the half-points given, within a pixel.
    const double pixelsPerPoint = a.rawFont().pixelSize() / 12.0;
    // The shift is applied when the line is drawn: compare the lowest inked rows of
    // "a" and "b" (both sit on their baselines).
    QImage picture(doc->size().toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        doc->drawContents(&painter);
    }
    const QTextLine line = layout->lineAt(0);
    // Scans the columns strictly inside a character's cursor span, from the bottom row up, and
    // returns the first row with a pixel darker than mid-grey; -1 when the span holds no ink.
    const auto lowestInk = [&](int from) {
        const int x0 = int(std::ceil(line.cursorToX(from) + layout->position().x()));
        const int x1 = int(std::floor(line.cursorToX(from + 1) + layout->position().x()));
        for (int y = picture.height() - 1; y >= 0; --y)
            for (int x = x0; x < x1; ++x)
                if (qGray(picture.pixel(x, y)) < 128)
                    return y;
        return -1;
    };
    // Rows grow downwards, so a raised "b" gives a positive shift. If "a" is 16 pixels high, 8
    // half-points are 4 points, or about 5.3 pixels.
    const double shift = lowestInk(0) - lowestInk(1);
    const double expected = (word == "up" ? 1 : -1) * halfPoints / 2.0 * pixelsPerPoint;
    QVERIFY2(std::abs(shift - expected) <= 1.0,
             qPrintable(QStringLiteral("%1 / %2").arg(shift).arg(expected)));
    // Reported as superscript or subscript.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(access && access->textInterface());
    int start = 0;
    int end = 0;
    // Offset 1 is "b"; start and end receive the run that the attributes cover.
    const QString attributes = access->textInterface()->attributes(1, &start, &end);
    QVERIFY2(attributes.contains(QStringLiteral("text-position:") + position),
             qPrintable(attributes));
    // Written back the same way.
    const QString saved = dir.filePath(QStringLiteral("saved.rtf"));
    QVERIFY(box.saveFile(saved));
    QFile back(saved);
    QVERIFY(back.open(QIODevice::ReadOnly));
    const QByteArray written = back.readAll();
    const QByteArray run = "\\fs24{\\*\\updnprop" + QByteArray::number(proportion) + "}\\" +
                           word + QByteArray::number(halfPoints) + " b";
    QVERIFY2(written.contains(run), written.constData());
    QVERIFY(!written.contains("\\super") && !written.contains("\\sub"));
}

#include "tst_textpanel.moc"

void TestTextPanel::tabLeavesTheText_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus"); // the object name of the widget left with the focus
    QTest::addColumn<QString>("text");  // the text afterwards

    // The result when a tab character is typed at position 1, between "P" and "V".
    const QString typed = QStringLiteral("P\tV");
    // Plain Tab and Shift+Tab leave the box for the next and previous fields without changing the
    // text. Ctrl+Tab stays in the box and inserts a tab, unless the box is read-only, in which
    // case the focus stays but the text does not change.
    QTest::newRow("Tab") << false << int(Qt::Key_Tab) << int(Qt::NoModifier)
                         << QStringLiteral("after") << QStringLiteral("PV");
    QTest::newRow("Shift+Tab") << false << int(Qt::Key_Backtab) << int(Qt::ShiftModifier)
                               << QStringLiteral("before") << QStringLiteral("PV");
    QTest::newRow("Ctrl+Tab types a tab")
        << false << int(Qt::Key_Tab) << int(Qt::ControlModifier) << QStringLiteral("supertext")
        << typed;
    QTest::newRow("Tab in the welcome text")
        << true << int(Qt::Key_Tab) << int(Qt::NoModifier) << QStringLiteral("after")
        << QStringLiteral("PV");
    QTest::newRow("Ctrl+Tab in the welcome text")
        << true << int(Qt::Key_Tab) << int(Qt::ControlModifier) << QStringLiteral("supertext")
        << QStringLiteral("PV");
}

void TestTextPanel::tabLeavesTheText()
{
    QFETCH(bool, readOnly);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(QString, text);
    // A form: a field, the text, a field.
    QWidget form;
    auto *before = new QLineEdit(&form);
    before->setObjectName(QStringLiteral("before"));
    auto *box = new RichTextBox(&form);
    box->setObjectName(QStringLiteral("supertext"));
    auto *after = new QLineEdit(&form);
    after->setObjectName(QStringLiteral("after"));
    box->move(0, 30);
    after->move(0, 240);
    // Tab order before, box, after, so Tab and Backtab from the box have a definite target.
    QWidget::setTabOrder(before, box);
    QWidget::setTabOrder(box, after);
    box->setPlainText(QStringLiteral("PV"));
    box->setReadOnly(readOnly);
    form.show();
    // Keyboard focus needs an active window; QTRY_VERIFY then waits until the box actually holds
    // the focus.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTextCursor cursor = box->textCursor();
    // The cursor goes between "P" and "V", so an inserted tab gives exactly "P\tV".
    cursor.setPosition(1);
    box->setTextCursor(cursor);
    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(box->toPlainText(), text);
}

void TestTextPanel::printedTextLiesInsideThePage_data()
{
    // 0 selects ScreenResolution mode and keeps that resolution; other values switch to
    // HighResolution and then set the dpi.
    QTest::addColumn<int>("resolution"); // dots per inch, 0 for the screen's
    QTest::addColumn<bool>("welcome");   // the welcome text, or three pages of lines

    // Three resolutions, each with both texts, give six rows.
    for (int dpi : {0, 300, 1200}) {
        const QByteArray name = dpi ? QByteArray::number(dpi) + " dpi" : QByteArray("screen");
        QTest::newRow(name + ", welcome text") << dpi << true;
        QTest::newRow(name + ", three pages") << dpi << false;
    }
}

void TestTextPanel::printedTextLiesInsideThePage()
{
    QFETCH(int, resolution);
    QFETCH(bool, welcome);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    TextPanel panel;
    QString expected;
    // The expected text is taken before printing and later compared, without whitespace, to the
    // words pdftotext finds.
    if (welcome) {
        panel.textaccueil();
        expected = supertextOf(panel)->toPlainText();
    } else {
        for (int i = 1; i <= 150; ++i)
            expected += QStringLiteral("ligne %1 du texte\n").arg(i);
        supertextOf(panel)->setPlainText(expected);
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("texte.pdf"));
    QMargins printable; // the printer's own margins, around its printable area
    {
        QPrinter printer(resolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
        if (resolution)
            printer.setResolution(resolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        supertextOf(panel)->printContent(&printer);
        // Checks that the printer really took the requested dpi, so each row tests a distinct
        // scale.
        if (resolution)
            QCOMPARE(printer.resolution(), resolution);
        // Read after printContent, inside the printer's scope, so these are the margins the
        // printer had when the text was printed.
        printable = printer.pageLayout().marginsPoints();
    }
    const QList<PrintedWord> words = printedWords(pdftotext, pdf);
    // Every word of the text is printed, in order, ...
    QString printed;
    for (const PrintedWord &w : words)
        printed += w.text;
    // pdftotext splits words at spaces and line breaks, so all whitespace is removed from the
    // expected text before the two are compared.
    expected.remove(QRegularExpression(QStringLiteral("\\s+")));
    // Finds the first differing character and compares 40 characters from there, so a failure
    // shows where the printout leaves the text; if the strings are equal both sides are empty.
    qsizetype differ = 0;
    while (differ < std::min(printed.size(), expected.size()) &&
           printed.at(differ) == expected.at(differ))
        ++differ;
    QCOMPARE(printed.mid(differ, 40), expected.mid(differ, 40));
    // ... within the page less its margins of 2 cm (56.7 points), give or take the
    // glyphs' own side bearings.
    const double margin = 2 / 2.54 * 72;
    int lastPage = 0;
    for (const PrintedWord &w : words) {
        // The page size comes from the word's own page tag, so pages of different sizes are each
        // checked against their own bounds.
        const QRectF inside = QRectF(QPointF(0, 0), w.page).adjusted(margin - 3, margin - 3,
                                                                     -margin + 3, -margin + 3);
        QVERIFY2(inside.contains(w.box),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 on a page of %6x%7")
                                .arg(w.text)
                                .arg(w.box.x())
                                .arg(w.box.y())
                                .arg(w.box.width())
                                .arg(w.box.height())
                                .arg(w.page.width())
                                .arg(w.page.height())));
        lastPage = w.pageNumber;
    }
    // The 150 numbered lines must reach at least the third page.
    if (!welcome)
        QVERIFY2(lastPage >= 3, qPrintable(QString::number(lastPage)));
    // The margins are 2 cm into the printable area, not more: the text starts at the
    // top margin (below the welcome text's empty first line of 18 points), and its left
    // edge is the left margin (with the welcome text's indent of 20 pixels, 15 points).
    double left = 1e9;
    double top = 1e9;
    for (const PrintedWord &w : words) {
        left = std::min(left, w.box.left());
        if (w.pageNumber == 1)
            top = std::min(top, w.box.top());
    }
    // These bounds are upper limits only; the earlier loop already keeps every word inside the
    // margin. With no printer margins, welcome-text words must start before x ≈ 56.7 + 15 + 3 =
    // 74.7 points.
    const double indent = welcome ? 15 : 0;
    const double firstLine = welcome ? 25 : 0;
    QVERIFY2(left < printable.left() + margin + indent + 3, qPrintable(QString::number(left)));
    QVERIFY2(top < printable.top() + margin + firstLine + 12, qPrintable(QString::number(top)));
}
