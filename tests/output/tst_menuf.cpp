/*
 * Drives the copy menu of a menuf as a user would: the menu is popped from its toolbar button and
 * an entry is clicked. The tests then check what lands on the system clipboard, in saved PNG and
 * PDF files, and in the view's hint line. Figure copies must match FigureComposer's two sizes.
 * Table copies give tab-separated text or a picture of 77 × 17 pixel cells, cut to the rows that
 * fit under 32,767 pixels. Each test builds a fresh MainWindowFixture, init puts known text on the
 * clipboard, and Picture1 must be back to 2×2 after each copy or save. Save tests answer the modal
 * dialogs through whenModal handlers set before the click.
 */
#include "childlookup.h"
#include "figure/pictures.h"
#include "mainwindowfixture.h"
#include "output/figurecomposer.h"
#include "output/tablecopy.h"
#include "platform/picturefile.h"
#include "platform/savedialoganswer.h"
#include "platform/surfacewidget.h"
#include "table/valuegrid.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Chooses an entry of the copy menu as a user does: the toolbar button pops
// the menu up, a click on the entry.
void chooseFromMenu(menuf &copies, QAction *entry)
{
    // The menu is found by object name under the menuf; actionGeometry then gives the entry's
    // place in it.
    QMenu *menucop = copies.findChild<QMenu *>(QStringLiteral("menucop"));
    QVERIFY(menucop && entry);
    // The menu must be showing before the click, or the click would land on nothing.
    copies.Command4_Click(QPoint(200, 60));
    QVERIFY(menucop->isVisible());
    // Clicking the entry's centre triggers it and closes the menu; QTRY_VERIFY runs the event loop
    // until the menu is gone.
    QTest::mouseClick(menucop, Qt::LeftButton, {}, menucop->actionGeometry(entry).center());
    QTRY_VERIFY(!menucop->isVisible());
}

QImage clipboardImage()
{
    // Converting to RGB32 lets clipboard images be compared directly with composed pictures and
    // grid images.
    return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestMenuf : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void menuEntries();
    void entriesEnabledWhetherTableShownOrNot();
    void copyFromMenu_data();
    void copyFromMenu();
    void copyAfterThePrintDialogGoesToTheClipboard();
    void printModeWithoutAJob();
    void figureIsTheWindowsStateNow();
    void tableTextAndCurrentCell();
    void tablePictureHoldsEveryRow();
    void tallTablePicture_data();
    void tallTablePicture();
    void saveFromMenu_data();
    void saveFromMenu();
    void saveEntriesShowTheirHint();
    void saveIntoAFolderThatCannotBeWritten();

private:
    // One temporary folder serves the whole test object. Save tests write files named after their
    // entries, so later rows reuse the same names.
    QTemporaryDir m_dir;
};

void TestMenuf::init()
{
    // Known text before each test lets printModeWithoutAJob see that the clipboard was left alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
}

void TestMenuf::menuEntries()
{
    MainWindowFixture main;
    // The four copies, then the two pictures saved as files.
    const QList<QAction *> actions = main.copyMenu()->actions();
    // Four copies, two separators and two saves. The separators also carry object names and have
    // empty text.
    QCOMPARE(actions.size(), 8);
    const QStringList names{"cop003",   "cop002",        "savasep",      "enceinte",
                            "copitout", "saveSeparator", "saveCylinder", "saveFigure"};
    const QStringList captions{"copier le contenu du tableau",
                               "copier une image du tableau",
                               "",
                               "copier uniquement l'enceinte",
                               "copier tout le schéma de la simulation",
                               "",
                               "Enregistrer l'image de l'enceinte…",
                               "Enregistrer l'image de tout le schéma…"};
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions.at(i)->objectName(), names.at(i));
        QCOMPARE(actions.at(i)->text(), captions.at(i));
        QCOMPARE(actions.at(i)->isSeparator(), i == 2 || i == 5);
    }
    QVERIFY(!main.copies->isVisible());
    // Before any copy, the work Surface Picture1 is 2×2 and the menuf widget stays hidden.
    QCOMPARE(QSize(main.copies->Picture1().width(), main.copies->Picture1().height()), QSize(2, 2));
}

void TestMenuf::entriesEnabledWhetherTableShownOrNot()
{
    MainWindowFixture main;
    // The entries must stay enabled and visible with the table panel hidden or shown.
    for (bool shown : {false, true}) {
        main.panel->setVisible(shown);
        for (QAction *a : {main.copyEntry("cop003"), main.copyEntry("cop002"),
                           main.copyEntry("enceinte"), main.copyEntry("copitout"),
                           main.copyEntry("saveCylinder"), main.copyEntry("saveFigure")})
            QVERIFY(a->isEnabled() && a->isVisible());
    }
}

void TestMenuf::copyFromMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QSize>("imageSize"); // invalid: a text copy
    // The table picture is nine 77-pixel columns by eleven 17-pixel rows plus one pixel each way:
    // 694 × 188.
    QTest::newRow("whole figure") << "copitout" << QSize(797, 500);
    QTest::newRow("cylinder alone") << "enceinte" << QSize(742, 193);
    QTest::newRow("table picture") << "cop002" << QSize(9 * 77 + 1, 11 * 17 + 1);
    // An invalid size marks a text copy.
    QTest::newRow("table text") << "cop003" << QSize();
}

void TestMenuf::copyFromMenu()
{
    QFETCH(QString, entry);
    QFETCH(QSize, imageSize);
    MainWindowFixture main;
    QAction *action = main.copies->findChild<QAction *>(entry);
    QVERIFY(action);
    chooseFromMenu(*main.copies, action);

    QCOMPARE(main.view->hint(), SimulationView::msgcopie());
    QCOMPARE(SimulationView::msgcopie(), QStringLiteral("L'image est copiée: vous pouvez la retrouver "
                                                 "depuis toute application Windows (coller)"));
    if (imageSize.isValid()) {
        QCOMPARE(clipboardImage().size(), imageSize);
    } else {
        // A text copy starts with the tab-separated column headers and must leave no image on the
        // clipboard.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("C1\tC2\t")));
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
    }
    // After each copy Picture1 is released back to white 2×2.
    QCOMPARE(QSize(main.copies->Picture1().width(), main.copies->Picture1().height()), QSize(2, 2));
    QCOMPARE(main.copies->Picture1().Point(1, 1), QColor(Qt::white));
}

void TestMenuf::copyAfterThePrintDialogGoesToTheClipboard()
{
    MainWindowFixture main;
    // Mode 1 is the print state; choosing from the menu must reset it to 0 and copy to the
    // clipboard.
    main.copies->setModeimpression(1); // as the print dialog leaves it
    chooseFromMenu(*main.copies, main.copyEntry("copitout"));
    QCOMPARE(main.copies->modeimpression(), short(0));
    QCOMPARE(clipboardImage().size(), QSize(797, 500));
    QCOMPARE(main.view->hint(), SimulationView::msgcopie());
}

void TestMenuf::printModeWithoutAJob()
{
    MainWindowFixture main;
    const QString hint = main.view->hint();
    main.copies->setModeimpression(1);

    // The whole figure has nowhere to go: nothing changes.
    main.copies->copitout_Click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
    QCOMPARE(main.view->hint(), hint);

    // The cylinder still replaces the clipboard's content, without a word.
    main.copies->enceinte_Click();
    QCOMPARE(clipboardImage().size(), QSize(742, 193));
    QCOMPARE(main.view->hint(), hint);
    QCOMPARE(QSize(main.copies->Picture1().width(), main.copies->Picture1().height()), QSize(2, 2));
}

void TestMenuf::figureIsTheWindowsStateNow()
{
    MainWindowFixture main;
    SimulationView &view = *main.view;
    // These steps change the live window before the copy: piston moved, animation stepped, amount
    // changed, air valve opened. Each check below compares with that present state.
    view.layoutPiston(400);
    view.animationStep();
    main.gas.setAmountCode(2600); // the needle turns
    main.gas.pressValve(true);    // the air valve shows open
    main.copies->copitout_Click();
    const QImage copy = clipboardImage();
    QCOMPARE(copy.size(), QSize(797, 500));

    // The window's image from y = 44, where no control covers it.
    QCOMPARE(copy.pixel(700, 450), view.fond().Image().pixel(700, 494));
    // The enclosure as it is now.
    const auto *enceinte = view.findChild<SurfaceWidget *>(QStringLiteral("enceinte"));
    QVERIFY(enceinte);
    const QRect enclosure = enceinte->geometry();
    const Surface &gas = *enceinte->surface();
    // Corner, middle and right-edge points of the enclosure widget are compared with the widget's
    // own surface.
    for (const QPoint p : {QPoint(3, 3), QPoint(100, 80), QPoint(enclosure.width() - 1, 150)})
        QCOMPARE(copy.pixel(enclosure.x() + p.x(), enclosure.y() - 44 + p.y()),
                 gas.Image().pixel(p));
    // The rod at the piston's new place.
    const auto *Shape1 = view.findChild<QWidget *>(QStringLiteral("Shape1"));
    QVERIFY(Shape1);
    const QRect rod = Shape1->geometry();
    // The rod's x is its black outline and three pixels in is the grey fill. Going 20 rows down
    // keeps off the top edge.
    QCOMPARE(QColor(copy.pixel(rod.x(), rod.y() - 44 + 20)), QColor(Qt::black));
    QCOMPARE(QColor(copy.pixel(rod.x() + 3, rod.y() - 44 + 20)), QColor(128, 128, 128));
    // The needle where it is now: its pixels, one pixel wide.
    Surface needle(800, 600);
    const QLineF aiguille = view.aiguille();
    // The needle must have left its start-up end point, so the figure checked is the changed one.
    QVERIFY(aiguille.p2() != QPointF(140, 341));
    needle.line(aiguille.x1(), aiguille.y1(), aiguille.x2(), aiguille.y2(), QColor(0, 0, 128));
    int needlePixels = 0;
    for (int y = 280; y < 400; ++y)
        for (int x = 70; x < 210; ++x)
            if (needle.Point(x, y) == QColor(0, 0, 128)) {
                QCOMPARE(QColor(copy.pixel(x, y - 44)), QColor(0, 0, 128));
                ++needlePixels;
            }
    // Over 30 matched pixels shows that a real line was compared.
    QVERIFY(needlePixels > 30);
    // The open valve's picture.
    const QImage valveOpen = Pictures::valveOpen();
    const QImage open = valveOpen.convertToFormat(QImage::Format_RGB32);
    bool same = true;
    for (int y = 0; y < 32 && same; ++y)
        for (int x = 0; x < 32 && same; ++x)
            if (qAlpha(valveOpen.pixel(x, y)) == 255)
                same = copy.pixel(236 + x, 372 - 44 + y) == open.pixel(x, y);
    QVERIFY(same);
}

void TestMenuf::tableTextAndCurrentCell()
{
    MainWindowFixture main;
    // Row 0 holds the headers, so data goes from row 1.
    main.table.setTextMatrix(1, 0, QStringLiteral("48,1"));
    main.table.setTextMatrix(1, 1, QStringLiteral("1,01"));
    // The current cell is moved away to show that copying leaves it at row 1, column 0.
    main.table.setCurrentCell(4, 6);
    ValueTable reference;
    reference.setTextMatrix(1, 0, QStringLiteral("48,1"));
    reference.setTextMatrix(1, 1, QStringLiteral("1,01"));
    // A separate table with the same cells gives the expected text, so the menu must produce
    // exactly what TableCopy::cop003Text does.
    const QString expected = TableCopy::cop003Text(reference);

    chooseFromMenu(*main.copies, main.copyEntry("cop003"));
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(main.table.Row(), 1);
    QCOMPARE(main.table.Col(), 0);
    QCOMPARE(main.view->hint(), SimulationView::msgcopie());
}

void TestMenuf::tablePictureHoldsEveryRow()
{
    MainWindowFixture main;
    main.panel->show();
    // setRows reports refusal with false; 60 rows need more height than the panel shows.
    QVERIFY(main.table.setRows(60));
    main.table.setTextMatrix(59, 8, QStringLiteral("12,5"));
    chooseFromMenu(*main.copies, main.copyEntry("cop002"));
    const QImage copy = clipboardImage();
    // All 60 rows, the header included, at 17 pixels each plus a line: 1021 high.
    QCOMPARE(copy.size(), QSize(9 * 77 + 1, 60 * 17 + 1));
    VZ_CHILD(ValueGrid, grid, main.panel, "MSFlexGrid1");
    // The clipboard picture must equal the grid's own rendering, pixel for pixel.
    QCOMPARE(copy, grid->picture().convertToFormat(QImage::Format_RGB32));
}

// Other programs refuse pictures taller than 32,767 pixels: a taller table
// is copied with the rows that fit, and the hint line says so.
void TestMenuf::tallTablePicture_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowsInPicture");
    QTest::addColumn<QString>("hint"); // empty: the copy message
    // 1927 rows give 1927 × 17 + 1 = 32,760 pixels, which fits; 1928 rows would give 32,777. The
    // hint counts data rows without the header: 1926 of 1927, or of 32,766.
    QTest::newRow("just fits") << 1927 << 1927 << QString();
    QTest::newRow("one row too many") << 1928 << 1927
                                      << "L'image est copiée avec les 1926 premières lignes du "
                                         "tableau sur 1927: les autres applications n'acceptent "
                                         "pas d'image plus haute.";
    QTest::newRow("largest table") << 32767 << 1927
                                   << "L'image est copiée avec les 1926 premières lignes du "
                                      "tableau sur 32766: les autres applications n'acceptent "
                                      "pas d'image plus haute.";
}

void TestMenuf::tallTablePicture()
{
    QFETCH(int, rows);
    QFETCH(int, rowsInPicture);
    QFETCH(QString, hint);
    MainWindowFixture main;
    main.panel->show();
    QVERIFY(main.table.setRows(rows));
    // Each data row gets a seven-digit value in column 0, so whichever row ends the picture has
    // text to find.
    for (int r = 1; r < rows; ++r)
        main.table.setTextMatrix(r, 0, QStringLiteral("8888888"));
    chooseFromMenu(*main.copies, main.copyEntry("cop002"));
    const QImage copy = clipboardImage();
    QCOMPARE(copy.size(), QSize(9 * 77 + 1, rowsInPicture * 17 + 1));
    QVERIFY(copy.height() <= 32767);
    QCOMPARE(main.view->hint(), hint.isEmpty() ? SimulationView::msgcopie() : hint);
    // The last row of the picture is drawn whole, its text included.
    bool textInLastRow = false;
    // This scans the last 17 rows, less the bottom line, inside the first cell's borders. A pixel
    // darker than grey 100 means the text was drawn.
    for (int y = copy.height() - 17; y < copy.height() - 1 && !textInLastRow; ++y)
        for (int x = 1; x < 76 && !textInLastRow; ++x)
            textInLastRow = qGray(copy.pixel(x, y)) < 100;
    QVERIFY(textInLastRow);
}

void TestMenuf::saveFromMenu_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("copy");
    // Each save entry is paired with the copy entry for the same picture, so the saved file can be
    // compared with the clipboard image.
    QTest::newRow("whole figure") << "saveFigure"
                                  << "copitout";
    QTest::newRow("cylinder alone") << "saveCylinder"
                                    << "enceinte";
}

void TestMenuf::saveFromMenu()
{
    QFETCH(QString, save);
    QFETCH(QString, copy);
    MainWindowFixture main;
    QAction *saveEntry = main.copies->findChild<QAction *>(save);
    QAction *copyEntry = main.copies->findChild<QAction *>(copy);
    QVERIFY(saveEntry && copyEntry);
    chooseFromMenu(*main.copies, copyEntry);
    const QImage copied = clipboardImage();
    QVERIFY(!copied.isNull());

    // PNG, the name typed without its extension: the PNG holds the
    // clipboard's picture, pixel for pixel.
    const QString folder = m_dir.path();
    bool answered = false;
    // The handler is armed before the click because the save dialog is modal and opens while the
    // entry is being triggered. answered shows that the handler ran.
    whenModal([&](QWidget *modal) { answered = answerSaveDialog(modal, folder, save); });
    chooseFromMenu(*main.copies, saveEntry);
    QVERIFY(answered);
    // The name was typed without an extension, so saving adds .png.
    const QString png = m_dir.filePath(save + QStringLiteral(".png"));
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), copied);
    QCOMPARE(
        main.view->hint(),
        QStringLiteral("L'image est enregistrée dans « %1 »").arg(QDir::toNativeSeparators(png)));
    // The clipboard is left as it was, and Picture1 is released.
    QCOMPARE(clipboardImage(), copied);
    QCOMPARE(QSize(main.copies->Picture1().width(), main.copies->Picture1().height()), QSize(2, 2));

    // PDF chosen in the list of types: one page of the picture's size.
    answered = false;
    whenModal([&](QWidget *modal) {
        // Same name with the PDF type picked: the file gets .pdf.
        answered = answerSaveDialog(modal, folder, save, PictureFile::pdfFilter());
    });
    chooseFromMenu(*main.copies, saveEntry);
    QVERIFY(answered);
    const QString pdf = m_dir.filePath(save + QStringLiteral(".pdf"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5).startsWith("%PDF"));
    // The page size is checked only where pdfinfo is installed.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        // 96 pixels to the inch, in whole points.
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                .match(out);
        QVERIFY2(size.hasMatch(), qPrintable(out));
        // 72 points per 96 pixels is 0.75: for example 797 px gives 597.75 pt, allowed half a
        // point either way.
        QVERIFY(qAbs(size.captured(1).toDouble() - copied.width() * 0.75) <= 0.5);
        QVERIFY(qAbs(size.captured(2).toDouble() - copied.height() * 0.75) <= 0.5);
    }
}

void TestMenuf::saveEntriesShowTheirHint()
{
    MainWindowFixture main;
    // The menu is popped without a click so its entries can be hovered.
    main.copies->Command4_Click(QPoint(200, 60));
    QMenu *menu = main.copyMenu();
    QVERIFY(menu->isVisible());
    for (QAction *entry : {main.copyEntry("saveCylinder"), main.copyEntry("saveFigure")}) {
        // Hovering an entry puts its status tip in the hint line; QTRY_COMPARE waits for that
        // event.
        QTest::mouseMove(menu, menu->actionGeometry(entry).center());
        QTRY_COMPARE(main.view->hint(), entry->statusTip());
        QVERIFY(entry->statusTip().endsWith(QStringLiteral("dans un fichier PNG ou PDF")));
    }
    // Hiding the menu leaves no popup open for the next test.
    menu->hide();
}

void TestMenuf::saveIntoAFolderThatCannotBeWritten()
{
    MainWindowFixture main;
    // A name under a regular file: the folder it names cannot exist.
    const QString plain = m_dir.filePath(QStringLiteral("plain.png"));
    // The file's bytes are kept so the failed save can be shown to leave it as it was.
    QVERIFY(main.copies->figurePicture(true).save(plain));
    const QByteArray before = [&plain] {
        QFile f(plain);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString target = plain + QStringLiteral("/schéma.png");
    QString message;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The inner handler is armed inside the save dialog's handler, before that dialog is answered.
    // It is therefore in place for the error box that follows.
    whenModal([&](QWidget *files) {
        whenModal([&](QWidget *box) { message = answerMessageBox(box, &icon); }, files);
        answerSaveDialog(files, m_dir.path(), target);
    });
    chooseFromMenu(*main.copies, main.copyEntry("saveFigure"));
    // Waits until the error box has been answered.
    QTRY_VERIFY(!message.isEmpty());
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY2(message.startsWith(QStringLiteral("L'image n'a pas pu être enregistrée dans « %1 »")
                                    .arg(QDir::toNativeSeparators(target))),
             qPrintable(message));
    QFile f(plain);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The failed save leaves the existing file unchanged.
    QCOMPARE(f.readAll(), before);
    QVERIFY(!main.view->hint().startsWith(QStringLiteral("L'image est enregistrée")));
    // No modal stays open once the error is acknowledged.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestMenuf)
#include "tst_menuf.moc"
