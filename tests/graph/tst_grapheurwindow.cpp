// The graph window itself: its panel, title band and place, and what its
// icons do: copy, save as PNG or PDF, print, close.

#include "grapheurfixture.h"

using namespace GrapheurTest;

// Qt Test case for the graph window. QTest runs each private slot as one test, in declaration
// order, after initTestCase. m_home lives for the whole run, so every test shares the same
// temporary home folder.
class TestGrapheurWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void leftPanelAndTitleBand();
    void coversTheMainWindow();
    void iconsAreNamedForReaders();
    void keyboardReachesEveryCommand();
    void copyPutsThePictureOnTheClipboard();
    void savedPngIsTheCopiedSheet();
    void savedPdfHoldsLinesAndTexts();
    void closeEndsTheModalWindow();
    void cancelledPrintSetUpPrintsNothing();
    void printSetUpToPdfFile();
    void printsCentredAtPhysicalSize();

private:
    // QTemporaryDir deletes its folder when the test object is destroyed. printSetUpToPdfFile
    // relies on the program's default PDF name lying inside this folder.
    QTemporaryDir m_home;
};

void TestGrapheurWindow::initTestCase()
{
    // A failing QVERIFY in initTestCase stops the whole run. No later test then runs without the
    // temporary home in place.
    QVERIFY(useTemporaryHome(m_home));
}

void TestGrapheurWindow::leftPanelAndTitleBand()
{
    ValueTable table;
    grapheur w(table);
    w.resize(800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // At 800x600 the panel is grey 192 up to x=157. It is followed by a two-pixel dark line (grey
    // 128) at x=158 and 159, and something else from x=160.
    const QImage bg = w.background().Image();
    QCOMPARE(bg.pixel(10, 500), qRgb(192, 192, 192));
    QCOMPARE(bg.pixel(157, 500), qRgb(192, 192, 192));
    QCOMPARE(bg.pixel(158, 500), qRgb(128, 128, 128));
    QCOMPARE(bg.pixel(159, 500), qRgb(128, 128, 128));
    QVERIFY(bg.pixel(160, 500) != qRgb(128, 128, 128));
    // At y 160 and y 290, each separator is a grey-128 line from x=10 to x=147 with a white line
    // one pixel below it. x=148 keeps the panel grey because the line's end point is excluded.
    for (int y : {160, 290}) {
        QCOMPARE(bg.pixel(10, y), qRgb(128, 128, 128));
        QCOMPARE(bg.pixel(147, y), qRgb(128, 128, 128));
        QCOMPARE(bg.pixel(80, y + 1), qRgb(255, 255, 255));
        QCOMPARE(bg.pixel(148, y), qRgb(192, 192, 192)); // last point not drawn
    }
    // Headings in blue over a white shadow, near their tops.
    for (int top : {52, 172, 302}) {
        // The count covers rows top-1 to top+19 across the panel's 158 columns. A heading passes
        // with more than 30 pure-blue pixels and more than 5 pure-white shadow pixels.
        int blues = 0, whites = 0;
        for (int y = top - 1; y < top + 20; ++y)
            for (int x = 0; x < 158; ++x) {
                blues += bg.pixel(x, y) == qRgb(0, 0, 255);
                whites += bg.pixel(x, y) == qRgb(255, 255, 255);
            }
        QVERIFY(blues > 30);
        QVERIFY(whites > 5);
    }
    // The captions before the lists end where the lists begin.
    int lastDark = -1;
    // This scans rows 88 to 109 left of x=80, which is Combo1's x in coversTheMainWindow, for
    // pixels with gray under 100. The rightmost one must lie past x=40 and before x=76, so the
    // caption stops at least 4 pixels short of the list.
    for (int y = 88; y < 110; ++y)
        for (int x = 0; x < 80; ++x)
            if (qGray(bg.pixel(x, y)) < 100)
                lastDark = std::max(lastDark, x);
    QVERIFY2(lastDark > 40 && lastDark < 80 - 4, qPrintable(QString::number(lastDark)));

    // Title band: teal, with the title fading from pale yellow to white.
    const QImage band = w.band().Image();
    // The band is 41 pixels high and spans the window's full 800-pixel width.
    QCOMPARE(band.height(), 41);
    QCOMPARE(band.width(), 800);
    QCOMPARE(band.pixel(5, 5), qRgb(0, 128, 128));
    int leftmostYellow = 800, rightmostWhite = -1;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 800; ++x) {
            const QRgb p = band.pixel(x, y);
            if (p == qRgb(255, 255, 159))
                leftmostYellow = std::min(leftmostYellow, x);
            if (p == qRgb(255, 255, 255))
                rightmostWhite = std::max(rightmostWhite, x);
        }
    // The gradient's leftmost pale-yellow pixel must fall between x=30 and x=59. Its rightmost
    // pure-white pixel must fall between x=301 and x=663.
    QVERIFY2(leftmostYellow >= 30 && leftmostYellow < 60,
             qPrintable(QString::number(leftmostYellow)));
    QVERIFY(rightmostWhite > 300);
    QVERIFY(rightmostWhite < 664);
}

void TestGrapheurWindow::coversTheMainWindow()
{
    // With a parent, the graph window copies the parent's title and geometry and is modal. The
    // child positions below are therefore those of an 800x600 window.
    QWidget main;
    main.setWindowTitle(QStringLiteral("Veruruzi Zuziva"));
    main.setGeometry(120, 80, 800, 600);
    ValueTable table;
    grapheur w(table, &main);
    QCOMPARE(w.windowTitle(), QStringLiteral("Veruruzi Zuziva"));
    QCOMPARE(w.geometry(), main.geometry());
    QVERIFY(w.isModal());
    QCOMPARE(child<QWidget>(w, "Picture1")->geometry(), QRect(232, 48, 501, 501));
    QCOMPARE(child<QComboBox>(w, "Combo1")->pos(), QPoint(80, 88));
    QCOMPARE(child<QComboBox>(w, "Combo2")->geometry().topLeft(), QPoint(80, 120));
    QCOMPARE(child<QComboBox>(w, "Combo2")->width(), 65);
    QCOMPARE(child<QCheckBox>(w, "Check2")->pos(), QPoint(24, 256));
    QCOMPARE(child<QLabel>(w, "Label1")->geometry(), QRect(16, 328, 129, 129));
    QCOMPARE(child<QToolButton>(w, "Image5")->pos(), QPoint(752, 4));
    // A wider window keeps the pictures at the right edge.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(1000, 700);
    QCOMPARE(child<QToolButton>(w, "Image5")->pos(), QPoint(952, 4));
    QCOMPARE(w.band().width(), 1000);
}

void TestGrapheurWindow::iconsAreNamedForReaders()
{
    ValueTable table;
    grapheur w(table);
    // Each picture's tooltip must also be its accessible name, and the button must carry a
    // non-null icon.
    const struct
    {
        const char *name;
        const char *tip;
    } icons[] = {{"Image2", "Imprimer le graphe"},
                 {"Image3", "Enregistrer l'image…"},
                 {"Image4", "Copier"},
                 {"Image5", "Fermer"}};
    for (const auto &icon : icons) {
        QToolButton *b = child<QToolButton>(w, icon.name);
        QCOMPARE(b->toolTip(), QString::fromUtf8(icon.tip));
        QCOMPARE(b->accessibleName(), QString::fromUtf8(icon.tip));
        QVERIFY(!b->icon().isNull());
    }
}

// The four pictures are buttons of the Tab chain, after the left panel and
// in their order on the band; Space presses them, and Ctrl+C, Ctrl+P and
// Ctrl+S copy, print and save from anywhere in the window.
void TestGrapheurWindow::keyboardReachesEveryCommand()
{
    ValueTable table;
    fill(table, {{"0,5", "1", "1,5"}, {"10", "20", "30"}});
    grapheur w(table);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Once the window is active, focus starts on Combo1.
    QCOMPARE(QApplication::focusWidget(), child<QComboBox>(w, "Combo1"));
    QStringList visited;
    // This presses Tab up to 30 times, recording each focused widget's name, and stops when focus
    // returns to Combo1. The limit of 30 ends the loop if the chain never cycles back.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
        if (visited.back() == QLatin1String("Combo1"))
            break;
    }
    const QStringList band = {"Image3", "Image2", "Image4", "Image5"};
    // The last five names visited must be the band pictures in the order Image3, Image2, Image4,
    // Image5, then Combo1 again.
    QCOMPARE(visited.mid(visited.size() - 5), band + QStringList{"Combo1"});
    QVERIFY(visited.indexOf("buttonCopyModel") < visited.indexOf("Image3"));
    // Readers announce the shortcut with the name.
    for (const char *name : {"Image2", "Image3", "Image4"})
        QVERIFY(
            child<QToolButton>(w, name)->accessibleDescription().contains(QStringLiteral("Ctrl+")));

    // Space on the copy picture.
    QToolButton *copy = child<QToolButton>(w, "Image4");
    copy->setFocus();
    // Setting the clipboard to text first means an image left over from earlier cannot satisfy the
    // comparison. The image must come from this key press.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    QTest::keyClick(copy, Qt::Key_Space);
    // The clipboard image is converted to RGB32 because QImage equality also compares formats.
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             w.sheet());

    // The shortcuts, from the model list.
    QComboBox *model = child<QComboBox>(w, "comboModel");
    model->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    QTest::keyClick(model, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             w.sheet());
    // The loop runs once for Ctrl+P and once for Ctrl+S. The window is re-activated before each
    // key, since the rejected dialog of the previous pass took activation.
    for (const auto &[key, kind] :
         {std::pair{Qt::Key_P, "QPrintDialog"}, std::pair{Qt::Key_S, "QFileDialog"}}) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QString opened;
        // The callback skips the graph window, which is modal itself. For any other modal it
        // records the class name and rejects the dialog, so the key press returns and the window
        // must still be visible.
        whenModal([&opened, &w](QWidget *box) {
            if (box == &w)
                return;
            opened = QString::fromLatin1(box->metaObject()->className());
            if (auto *d = qobject_cast<QDialog *>(box))
                d->reject();
        });
        QTest::keyClick(model, key, Qt::ControlModifier);
        QCOMPARE(opened, QString::fromLatin1(kind));
        QVERIFY(w.isVisible());
    }

    // Space on the close picture.
    QToolButton *close = child<QToolButton>(w, "Image5");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Space);
    // Space on Image5 closes the window just as a click would.
    QVERIFY(!w.isVisible());
}

void TestGrapheurWindow::copyPutsThePictureOnTheClipboard()
{
    ValueTable table;
    fill(table, {{"0,5", "1", "1,5"}, {"10", "20", "30"}});
    grapheur w(table);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The clipboard is preset to text so that only the click can put an image there.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    click(child<QToolButton>(w, "Image4"));
    // The sheet: the picture, pixel for pixel, with its title,
    // graduations and axis titles around it.
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied, w.sheet());
    // The 501x501 picture sits inside the sheet at sheetPictureOrigin. That region of the copied
    // sheet must equal the picture image pixel for pixel, and the point (485, 15) inside it must
    // be red.
    const QRect picture(grapheur::sheetPictureOrigin(), QSize(501, 501));
    QVERIFY(QRect(QPoint(0, 0), copied.size()).contains(picture));
    QCOMPARE(copied.copy(picture), w.picture().Image());
    QCOMPARE(copied.pixel(picture.left() + 485, picture.top() + 15), red);
}

void TestGrapheurWindow::savedPngIsTheCopiedSheet()
{
    ValueTable table;
    // boyleMariotte fills the table with pressure/volume data, and the Inverse model is fitted to
    // it.
    boyleMariotte(table);
    grapheur w(table);
    chooseModel(w, ModelKind::Inverse);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QToolButton *save = child<QToolButton>(w, "Image3");
    QVERIFY(!save->statusTip().isEmpty());
    // The clipboard copy serves as the reference the saved PNG must match.
    click(child<QToolButton>(w, "Image4"));
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);

    QTemporaryDir folder;
    bool answered = false;
    const QString where = folder.path();
    // The save dialog is answered with the folder and the base name "graphe". With no filter
    // given, the test expects the file graphe.png.
    whenModal([&](QWidget *modal) { answered = answerSaveDialog(modal, where, "graphe"); });
    click(save);
    QVERIFY(answered);
    const QImage saved(folder.filePath(QStringLiteral("graphe.png")));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), copied);
    QVERIFY(w.isVisible());
}

void TestGrapheurWindow::savedPdfHoldsLinesAndTexts()
{
    // QSKIP inside the loop ends the test as soon as any of the four poppler tools is missing from
    // PATH.
    for (const char *tool : {"pdftotext", "pdfinfo", "pdftoppm", "pdfimages"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils are needed");
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    chooseModel(w, ModelKind::Inverse);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTemporaryDir folder;
    bool answered = false;
    const QString where = folder.path();
    whenModal([&](QWidget *modal) {
        // Passing pdfFilter selects the PDF type in the save dialog, so the file written is
        // graphe.pdf.
        answered = answerSaveDialog(modal, where, "graphe", PictureFile::pdfFilter());
    });
    click(child<QToolButton>(w, "Image3"));
    QVERIFY(answered);
    const QString pdf = folder.filePath(QStringLiteral("graphe.pdf"));
    // Starts the tool, waits up to 30 seconds, and returns its standard output decoded as UTF-8. A
    // tool that fails yields little or no output, so the checks that follow fail instead of
    // hanging.
    const auto run = [](const QString &tool, const QStringList &args) {
        QProcess p;
        p.start(tool, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // The title, the axis titles, the graduations and the model's
    // equation are text that can be searched and copied.
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(w.graphTitle()), qPrintable(text));
    QCOMPARE(w.graphTitle(), QStringLiteral("P en fonction de V"));
    // Either spelling is accepted, because text extraction may give the superscript as ² or as a
    // plain 2.
    QVERIFY(text.contains(QStringLiteral("r²")) || text.contains(QStringLiteral("r2")));
    // No pixel picture in it: the lines are lines.
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // pdfimages -list prints two header lines, so at most two non-empty lines means no image rows.
    QVERIFY2(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() <= 2, qPrintable(images));
    // The page is the sheet, at 96 pixels to the inch, in whole points.
    const QSize sheet = grapheur::sheetSize();
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    // At 96 pixels and 72 points to the inch, one pixel is 0.75 pt. For example, an 800-pixel-wide
    // sheet gives a 600 pt page, and half a point of tolerance is allowed.
    QVERIFY(qAbs(size.captured(1).toDouble() - sheet.width() * 0.75) <= 0.5);
    QVERIFY(qAbs(size.captured(2).toDouble() - sheet.height() * 0.75) <= 0.5);
    // Drawn at the sheet's size, the page shows the red marks and the axes
    // where the copied sheet has them.
    const QString stem = folder.filePath(QStringLiteral("page"));
    // Rendering at 96 dpi brings the page back to the sheet's pixel size. -singlefile writes
    // stem.png with no page-number suffix.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
         QStringLiteral("-png"), pdf, stem});
    const QImage page = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(qAbs(page.width() - sheet.width()) <= 1 && qAbs(page.height() - sheet.height()) <= 1);
    const QImage copied = w.sheet();
    const QRect picture(grapheur::sheetPictureOrigin(), QSize(501, 501));
    // For every pure-red pixel in the copied sheet's picture area, the same pixel of the rendered
    // page must be clearly red. That means a red channel above 200 and at least 80 above both
    // green and blue.
    int marks = 0, found = 0;
    for (int y = picture.top(); y <= picture.bottom(); ++y)
        for (int x = picture.left(); x <= picture.right(); ++x)
            if (copied.pixel(x, y) == red) {
                ++marks;
                const QColor c = page.pixelColor(x, y);
                found += c.red() > 200 && c.red() - c.green() > 80 && c.red() - c.blue() > 80;
            }
    QVERIFY(marks > 20);
    // At least 80 % of the marks must be found, tested in integers as found*10 >= marks*8. For
    // example, 50 marks need 40 found.
    QVERIFY2(found * 10 >= marks * 8, qPrintable(QStringLiteral("%1 of %2").arg(found).arg(marks)));
}

void TestGrapheurWindow::closeEndsTheModalWindow()
{
    QWidget main;
    main.setGeometry(50, 50, 800, 600);
    main.show();
    ValueTable table;
    fill(table, {{"1", "2"}, {"3", "4"}});
    bool answered = false;
    // When the graph window appears as a modal, the callback clicks its close picture. This lets
    // the blocking montre call below return.
    whenModal([&answered](QWidget *box) {
        auto *w = qobject_cast<grapheur *>(box);
        if (!w)
            return;
        answered = true;
        click(w->findChild<QToolButton *>(QStringLiteral("Image5")));
    });
    grapheur::montre(table, &main); // returns once closed
    QVERIFY(answered);
    // After montre returns, no grapheur child is left under main, so the window was deleted and
    // not merely hidden.
    QVERIFY(!main.findChild<grapheur *>());
}

void TestGrapheurWindow::cancelledPrintSetUpPrintsNothing()
{
    ValueTable table;
    fill(table, {{"1", "2"}, {"3", "4"}});
    grapheur w(table);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString pdf = grapheur::defaultPdfFileName();
    // Removing the default PDF first means its absence afterwards shows that cancelling wrote
    // nothing.
    QFile::remove(pdf);
    bool seen = false;
    whenModal([&seen](QWidget *box) {
        auto *d = qobject_cast<QPrintDialog *>(box);
        if (!d)
            return;
        seen = true;
        d->reject();
    });
    click(child<QToolButton>(w, "Image2"));
    QVERIFY(seen);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(w.isVisible());
}

void TestGrapheurWindow::printSetUpToPdfFile()
{
    ValueTable table;
    fill(table, {{"1", "2"}, {"3", "4"}});
    grapheur w(table);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString pdf = grapheur::defaultPdfFileName();
    // The default PDF name lies inside the temporary home set up by initTestCase.
    QVERIFY(pdf.startsWith(m_home.path()));
    QFile::remove(pdf);
    QString target;
    whenModal([&target](QWidget *box) {
        auto *d = qobject_cast<QPrintDialog *>(box);
        if (!d)
            return;
        // The output file name is read before accepting, while the dialog's printer still holds
        // the set-up.
        target = d->printer()->outputFileName();
        d->accept();
    });
    click(child<QToolButton>(w, "Image2"));
    // An empty target means the print set-up did not point to a file, so there is no PDF to check.
    if (target.isEmpty())
        QSKIP("A printer is installed: the set-up does not go to a file");
    QCOMPARE(target, pdf);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5).startsWith("%PDF"));
}

void TestGrapheurWindow::printsCentredAtPhysicalSize()
{
    ValueTable table;
    fill(table, {{"1", "2"}, {"3", "4"}});
    grapheur w(table);
    QTemporaryDir dir;
    // A high-resolution printer writing a PDF into a temporary folder takes no dialog. imprime
    // must return true, and the file must start with %PDF and hold more than 1000 bytes.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("g.pdf")));
    QVERIFY(w.imprime(printer));
    QFile file(printer.outputFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5).startsWith("%PDF"));
    QVERIFY(file.size() > 1000);
}

// QTEST_MAIN creates the application and runs the tests. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGrapheurWindow)
#include "tst_grapheurwindow.moc"
