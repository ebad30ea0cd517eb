/*
 * Tests the print dialog confimp as it is opened from a MainWindowFixture's menuf: where its
 * controls sit, its start state, its copies counter and what printing does. Most print tests point
 * the menuf's printer at a PDF file in m_dir. They queue whenModal callbacks that act on the
 * dialog, then call Command10_Click, which returns only once the dialog has closed. pdfinfo counts
 * the pages written, and pdftoppm draws a page at 96 dpi so that inkBox can locate the figure on
 * it.
 */
#include "mainwindowfixture.h"
#include "output/confimp.h"
#include "table/updown.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The number of pages of a PDF file, from pdfinfo; -1 when unreadable.
int pdfPages(const QString &file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    // A pdfinfo that does not finish within 30 s gives -1, as does output without a "Pages:" line.
    if (!info.waitForFinished(30000))
        return -1;
    const QStringList lines = QString::fromUtf8(info.readAllStandardOutput()).split('\n');
    for (const QString &line : lines)
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// One page of a PDF file drawn at 96 dpi.
QImage pdfPage(const QString &file, int page, const QString &folder)
{
    // With -singlefile, pdftoppm writes exactly prefix.png with no page suffix, so each call
    // overwrites the page image of the previous one.
    const QString prefix = folder + QStringLiteral("/page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                  QString::number(page), QStringLiteral("-l"), QString::number(page),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), file, prefix});
    // A render that times out gives a null image, whose ink box is empty.
    if (!render.waitForFinished(60000))
        return {};
    // The conversion to RGB32 is what lets inkBox read each scan line as QRgb values.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The box of the pixels that are not (nearly) white.
QRect inkBox(const QImage &image)
{
    // A pixel counts as ink when any channel is below 230. Each row contributes its span from its
    // first to its last ink pixel, and uniting with the empty start box simply gives the first
    // span. For example, ink at x 10..20 on row 5 and at x 15..30 on row 7 gives QRect(10, 5, 21,
    // 3). An image without ink gives an empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        // The image must be in a 32-bit format for this cast to be valid; pdfPage converts to
        // RGB32.
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x];
            if (qRed(c) < 230 || qGreen(c) < 230 || qBlue(c) < 230) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first >= 0)
            box = box.united(QRect(first, y, last - first + 1, 1));
    }
    return box;
}

bool toolsPresent()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// A printer that writes a known page: A4 landscape, 10 mm margins.
void usePdf(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // A4 landscape with 10 mm margins on each side fixes the paint rectangle that
    // placementOnThePage computes from.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

// A control of the dialog, found by its name; fails the test when missing.
template <typename T> T *control(const QWidget &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QLatin1String(name));
    // qFatal ends the whole test program, not only the current test.
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void clickButton(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QToolButton *>(QLatin1String(name));
    // A failed check here returns only from this helper, and the calling test goes on.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestConfimp : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void windowAndStartState();
    void copiesCounter();
    void cancelPrintsNothing();
    void threeCopiesAreOneDocumentOfThreePages();
    void noticeOnTheScreenWhilePrinting();
    void placementOnThePage_data();
    void placementOnThePage();
    void cylinderPrintReplacesTheClipboard();
    void printerSetup();
    void pdfFileAskedWhenNoneIsSet();
    void printingFailureIsReported();
    void defaultPrinterAndItsPersistence();

private:
    QTemporaryDir m_dir;
};

void TestConfimp::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Label2") << "Label2" << QRect(8, 18, 65, 17) << "Imprimante:";
    QTest::newRow("defaut") << "defaut" << QRect(80, 16, 177, 19) << "";
    QTest::newRow("Frame1") << "Frame1" << QRect(32, 56, 217, 153) << "Options";
    QTest::newRow("Option2") << "Option2" << QRect(24, 24, 169, 17) << "Imprimer tout";
    QTest::newRow("Option1") << "Option1" << QRect(24, 48, 169, 17)
                             << "Imprimer uniquement l'enceinte";
    QTest::newRow("Chec(0)") << "Chec(0)" << QRect(24, 72, 177, 13)
                             << "Centrer l'image horizontalement";
    QTest::newRow("Chec(1)") << "Chec(1)" << QRect(24, 96, 177, 13)
                             << "Centrer l'image verticalement";
    QTest::newRow("Label3") << "Label3" << QRect(16, 120, 113, 17) << "Nombre d'exemplaires:";
    QTest::newRow("Label4") << "Label4" << QRect(136, 120, 41, 17) << "1";
    QTest::newRow("UpDown1") << "UpDown1" << QRect(176, 120, 16, 19) << "";
    QTest::newRow("Command2") << "Command2" << QRect(288, 8, 73, 57) << "&Imprimantes";
    QTest::newRow("Command3") << "Command3" << QRect(288, 80, 73, 57) << "&Annuler";
    QTest::newRow("Command1") << "Command1" << QRect(288, 152, 73, 57) << "&OK";
    QTest::newRow("Frame2") << "Frame2" << QRect(16, 72, 345, 57) << "";
    // An invalid rectangle means only the caption is compared; an empty caption means only the
    // geometry is compared.
    QTest::newRow("Label1") << "Label1" << QRect() << "Veuillez patienter quelques instants...";
    QTest::newRow("Image2") << "Image2" << QRect(16, 16, 32, 32) << "";
}

void TestConfimp::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    MainWindowFixture main;
    confimp dialog(main.copies, &main.window);
    auto *control = dialog.findChild<QWidget *>(name);
    QVERIFY(control);
    if (geometry.isValid()) {
        // At its place; a caption wider than the designed box (another face)
        // may widen it within its frame, never narrow it.
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        // A button inside a frame may be wider than designed, but its right edge must stay within
        // its frame.
        if (qobject_cast<QAbstractButton *>(control) && control->parentWidget() != &dialog)
            QVERIFY(control->width() >= geometry.width() &&
                    control->geometry().right() < control->parentWidget()->width());
        else
            QCOMPARE(control->width(), geometry.width());
    }
    QString text;
    if (auto *l = qobject_cast<QLabel *>(control))
        text = l->text();
    else if (auto *b = qobject_cast<QAbstractButton *>(control))
        text = b->text();
    else if (auto *g = qobject_cast<QGroupBox *>(control))
        text = g->title();
    if (!caption.isEmpty())
        QCOMPARE(text, caption);
}

void TestConfimp::windowAndStartState()
{
    MainWindowFixture main;
    main.window.move(100, 50);
    main.window.show();
    confimp dialog(main.copies, &main.window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Imprimer"));
    QCOMPARE(dialog.size(), QSize(376, 221));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The dialog's top is placed 20 pixels below the top of the main window's frame.
    QCOMPARE(dialog.pos().y(), main.window.frameGeometry().top() + 20);

    QVERIFY(control<QRadioButton>(dialog, "Option2")->isChecked());
    QVERIFY(!control<QRadioButton>(dialog, "Option1")->isChecked());
    QCOMPARE(control<QCheckBox>(dialog, "Chec(0)")->checkState(), Qt::Checked);
    QCOMPARE(control<QCheckBox>(dialog, "Chec(1)")->checkState(), Qt::Unchecked);
    QCOMPARE(control<UpDown>(dialog, "UpDown1")->value(), 1);
    QCOMPARE(control<UpDown>(dialog, "UpDown1")->minimum(), 1);
    QCOMPARE(control<UpDown>(dialog, "UpDown1")->maximum(), 40);
    QVERIFY(control<QFrame>(dialog, "Frame2")->isHidden());
    QVERIFY(control<QLineEdit>(dialog, "defaut")->isReadOnly());
    QCOMPARE(control<QLineEdit>(dialog, "defaut")->text(),
             confimp::printerDisplayName(main.copies->printer()));
    QVERIFY(!control<QLineEdit>(dialog, "defaut")->text().isEmpty());
}

void TestConfimp::copiesCounter()
{
    MainWindowFixture main;
    confimp dialog(main.copies, &main.window);
    dialog.show();
    QToolButton *up = control<QToolButton>(*control<UpDown>(dialog, "UpDown1"), "up");
    QToolButton *down = control<QToolButton>(*control<UpDown>(dialog, "UpDown1"), "down");
    // Clicking down at the minimum of 1 leaves 1. Three clicks up give 4. Forty-five more would
    // give 49 but stop at the maximum of 40, and one click down then gives 39.
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(control<QLabel>(dialog, "Label4")->text(), QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(control<QLabel>(dialog, "Label4")->text(), QStringLiteral("4"));
    for (int i = 0; i < 45; ++i)
        QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(control<QLabel>(dialog, "Label4")->text(), QStringLiteral("40"));
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(control<QLabel>(dialog, "Label4")->text(), QStringLiteral("39"));
}

void TestConfimp::cancelPrintsNothing()
{
    MainWindowFixture main;
    const QString file = m_dir.filePath(QStringLiteral("cancel.pdf"));
    usePdf(main.copies->printer(), file);
    bool seen = false;
    // The callback must be queued before Command10_Click, which does not return until the dialog
    // is closed.
    whenModal([&seen](QWidget *modal) {
        seen = qobject_cast<confimp *>(modal) != nullptr;
        clickButton(modal, "Command3");
    });
    main.copies->Command10_Click();
    QVERIFY(seen);
    QVERIFY(!QFile::exists(file));
    // Cancelling leaves the print mode at 1, and no modal widget stays open.
    QCOMPARE(main.copies->modeimpression(), short(1));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestConfimp::threeCopiesAreOneDocumentOfThreePages()
{
    if (!toolsPresent())
        QSKIP("pdfinfo and pdftoppm (poppler-utils) are needed");
    MainWindowFixture main;
    const QString file = m_dir.filePath(QStringLiteral("three.pdf"));
    usePdf(main.copies->printer(), file);
    const QString hint = main.view->hint();
    whenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<confimp *>(modal);
        QVERIFY(dialog);
        // Two clicks up from 1 make three copies.
        QTest::mouseClick(control<QToolButton>(*control<UpDown>(*dialog, "UpDown1"), "up"),
                          Qt::LeftButton);
        QTest::mouseClick(control<QToolButton>(*control<UpDown>(*dialog, "UpDown1"), "up"),
                          Qt::LeftButton);
        QCOMPARE(control<QLabel>(*dialog, "Label4")->text(), QStringLiteral("3"));
        clickButton(dialog, "Command1");
    });
    main.copies->Command10_Click();
    QVERIFY(QFile::exists(file));
    // Three copies must come out as one PDF of three pages.
    QCOMPARE(pdfPages(file), 3);
    // Every page holds the figure at the same place; a print says nothing.
    const QRect first = inkBox(pdfPage(file, 1, m_dir.path()));
    QVERIFY(!first.isEmpty());
    // The first and third pages must carry the figure in the same box.
    QCOMPARE(inkBox(pdfPage(file, 3, m_dir.path())), first);
    QCOMPARE(main.view->hint(), hint);
    // Printing must keep the printer's output file name for the next print.
    QCOMPARE(main.copies->printer().outputFileName(), file);
}

void TestConfimp::noticeOnTheScreenWhilePrinting()
{
    // Printing holds the event loop: the notice must be on the screen
    // before it starts, as it draws itself. The print of the cylinder
    // passes through the clipboard, which tells when printing is under way.
    MainWindowFixture main;
    usePdf(main.copies->printer(), m_dir.filePath(QStringLiteral("notice.pdf")));
    QWidget *dialog = nullptr;
    bool checked = false;
    bool onScreen = false;
    // The clipboard changes while the cylinder is being printed. At the first change with the
    // notice Frame2 visible, the dialog's area on the screen is grabbed and the notice's part of
    // it is compared with the notice's own rendering; `checked` keeps this to a single look.
    const QMetaObject::Connection watch =
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [&]() {
            auto *notice = dialog ? dialog->findChild<QWidget *>(QStringLiteral("Frame2"))
                                  : nullptr;
            if (checked || !notice || !notice->isVisible())
                return;
            checked = true;
            const QImage screen = dialog->screen()
                                      ->grabWindow(dialog->winId())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            const QImage drawn = notice->grab().toImage().convertToFormat(QImage::Format_RGB32);
            onScreen = screen.copy(notice->geometry()) == drawn;
        });
    whenModal([&dialog](QWidget *modal) {
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        dialog = modal;
        // The click lands near the left end of the wide button, at (5, 8).
        QTest::mouseClick(control<QRadioButton>(*modal, "Option1"), Qt::LeftButton, {},
                          QPoint(5, 8));
        clickButton(modal, "Command1");
    });
    main.copies->Command10_Click();
    // The lambda holds references to locals of this test, so it must not outlive them.
    disconnect(watch);
    QVERIFY(checked);
    QVERIFY(onScreen);
}

void TestConfimp::placementOnThePage_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("centreH");
    QTest::addColumn<bool>("centreV");
    QTest::addColumn<bool>("greyed"); // the horizontal box in its grey third state
    QTest::newRow("whole figure, centred across (as at start)") << true << true << false << false;
    QTest::newRow("whole figure, no centring") << true << false << false << false;
    QTest::newRow("whole figure, centred both ways") << true << true << true << false;
    QTest::newRow("cylinder, centred down only") << false << false << true << false;
    // A box in the partially checked state is expected to place the picture as an unticked one
    // does, which is why centreH is false in this row.
    QTest::newRow("a grey box counts as not ticked") << true << false << false << true;
}

void TestConfimp::placementOnThePage()
{
    QFETCH(bool, whole);
    QFETCH(bool, centreH);
    QFETCH(bool, centreV);
    QFETCH(bool, greyed);
    if (!toolsPresent())
        QSKIP("pdfinfo and pdftoppm (poppler-utils) are needed");
    MainWindowFixture main;
    // A window image of one dark colour shows the picture's edges on paper.
    main.view->fond().imageRef().fill(QColor(0, 64, 128));
    const QString file = m_dir.filePath(QStringLiteral("place.pdf"));
    // The file is removed so that the page count below reads only what this row printed.
    QFile::remove(file);
    QPrinter &printer = main.copies->printer();
    usePdf(printer, file);

    whenModal([whole, centreH, centreV, greyed](QWidget *modal) {
        auto *dialog = qobject_cast<confimp *>(modal);
        QVERIFY(dialog);
        if (!whole)
            QTest::mouseClick(control<QRadioButton>(*dialog, "Option1"), Qt::LeftButton, {},
                              QPoint(5, 8));
        if (greyed) {
            control<QCheckBox>(*dialog, "Chec(0)")->setTristate(true);
            control<QCheckBox>(*dialog, "Chec(0)")->setCheckState(Qt::PartiallyChecked);
        } else if (!centreH) {
            QTest::mouseClick(control<QCheckBox>(*dialog, "Chec(0)"), Qt::LeftButton, {},
                              QPoint(5, 6));
        }
        if (centreV)
            QTest::mouseClick(control<QCheckBox>(*dialog, "Chec(1)"), Qt::LeftButton, {},
                              QPoint(5, 6));
        QCOMPARE(control<QRadioButton>(*dialog, "Option1")->isChecked(), !whole);
        QCOMPARE(control<QCheckBox>(*dialog, "Chec(0)")->checkState() == Qt::Checked, centreH);
        QCOMPARE(control<QCheckBox>(*dialog, "Chec(1)")->isChecked(), centreV);
        clickButton(dialog, "Command1");
    });
    main.copies->Command10_Click();
    QCOMPARE(pdfPages(file), 1);

    // Where the picture must be, in printer pixels from the page's corner.
    const double dpi = printer.resolution();
    // Computes the expected box. The paint rectangle is taken in printer pixels, and the picture's
    // 96-dpi size is scaled to the printer's resolution. A centred axis gets the leftover space
    // halved; otherwise the offset is one twentieth of the paint size. The result is converted
    // back to the 96-dpi pixels that pdftoppm draws. At 96 dpi, for example, the 277 mm paint
    // width is 1047 pixels, so the whole figure centred across sits at (1047 - 797) / 2 = 125, and
    // uncentred at nearbyint(52.35) = 52.
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize picture = whole ? QSize(797, 500) : QSize(742, 193);
    const double w = picture.width() * dpi / 96.0;
    const double h = picture.height() * dpi / 96.0;
    const double x =
        centreH ? std::nearbyint((paint.width() - w) / 2) : std::nearbyint(paint.width() / 20.0);
    const double y =
        centreV ? std::nearbyint((paint.height() - h) / 2) : std::nearbyint(paint.height() / 20.0);
    const QRectF expected((paint.left() + x) * 96 / dpi, (paint.top() + y) * 96 / dpi, w * 96 / dpi,
                          h * 96 / dpi);

    const QRect ink = inkBox(pdfPage(file, 1, m_dir.path()));
    // A pixel and a half of slack on position and two on size absorb the rounding of both scalings
    // and of the rasterising.
    QVERIFY2(std::abs(ink.left() - expected.left()) <= 1.5 &&
                 std::abs(ink.top() - expected.top()) <= 1.5 &&
                 std::abs(ink.width() - expected.width()) <= 2 &&
                 std::abs(ink.height() - expected.height()) <= 2,
             qPrintable(QStringLiteral("picture at %1,%2 %3x%4, expected %5,%6 %7x%8")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(expected.left())
                            .arg(expected.top())
                            .arg(expected.width())
                            .arg(expected.height())));
}

void TestConfimp::cylinderPrintReplacesTheClipboard()
{
    MainWindowFixture main;
    // Putting text on the clipboard first makes sure that any image found afterwards comes from
    // the print.
    QGuiApplication::clipboard()->setText(QStringLiteral("rien"));
    const QString hint = main.view->hint();
    usePdf(main.copies->printer(), m_dir.filePath(QStringLiteral("cylinder.pdf")));
    whenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<confimp *>(modal);
        QVERIFY(dialog);
        QTest::mouseClick(control<QRadioButton>(*dialog, "Option1"), Qt::LeftButton, {},
                          QPoint(5, 8));
        clickButton(dialog, "Command1");
    });
    main.copies->Command10_Click();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(742, 193));
    // The cylinder's trip through the clipboard must not change the view's hint.
    QCOMPARE(main.view->hint(), hint);
}

void TestConfimp::printerSetup()
{
    MainWindowFixture main;
    confimp dialog(main.copies, &main.window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString before = control<QLineEdit>(dialog, "defaut")->text();
    bool setupSeen = false;
    // Passing the dialog as `current` makes the callback wait for a modal other than the dialog
    // itself.
    whenModal(
        [&setupSeen](QWidget *modal) {
            setupSeen = qobject_cast<QPrintDialog *>(modal) != nullptr;
            qobject_cast<QDialog *>(modal)->reject();
        },
        &dialog);
    dialog.setModal(true);
    QTest::mouseClick(control<QToolButton>(dialog, "Command2"), Qt::LeftButton);
    // Rejecting the printer set-up leaves the dialog open and the printer's name unchanged.
    QVERIFY(setupSeen);
    QVERIFY(dialog.isVisible());
    QCOMPARE(control<QLineEdit>(dialog, "defaut")->text(), before);

    // The copies chosen in the set-up are not the printer's business.
    main.copies->printer().setOutputFileName(m_dir.filePath(QStringLiteral("setup.pdf")));
    whenModal(
        [](QWidget *modal) {
            auto *setup = qobject_cast<QPrintDialog *>(modal);
            QVERIFY(setup);
            setup->printer()->setCopyCount(5);
            setup->accept();
        },
        &dialog);
    QTest::mouseClick(control<QToolButton>(dialog, "Command2"), Qt::LeftButton);
    // Five copies chosen in the set-up leave the printer's copy count at 1, while the name shown
    // is refreshed from the printer.
    QCOMPARE(main.copies->printer().copyCount(), 1);
    QCOMPARE(control<QLineEdit>(dialog, "defaut")->text(),
             confimp::printerDisplayName(main.copies->printer()));
    dialog.reject();
}

void TestConfimp::pdfFileAskedWhenNoneIsSet()
{
    if (!toolsPresent())
        QSKIP("pdfinfo and pdftoppm (poppler-utils) are needed");
    MainWindowFixture main;
    QPrinter &printer = main.copies->printer();
    // An empty output file name makes OK ask for a file.
    usePdf(printer, QString());

    // Cancelling the file dialog leaves the print dialog as it was.
    confimp dialog(main.copies, &main.window);
    dialog.show();
    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); }, &dialog);
    dialog.setModal(true);
    QTest::mouseClick(control<QToolButton>(dialog, "Command1"), Qt::LeftButton);
    // After the file dialog is cancelled, the dialog stays open with OK and Frame1 visible and the
    // notice Frame2 still hidden.
    QVERIFY(dialog.isVisible());
    QVERIFY(control<QToolButton>(dialog, "Command1")->isVisible() &&
            control<QGroupBox>(dialog, "Frame1")->isVisible());
    QVERIFY(control<QFrame>(dialog, "Frame2")->isHidden());

    // A name typed without its extension gets it; the next print asks again.
    const QString folder = m_dir.path();
    const QString typed = m_dir.filePath(QStringLiteral("asked"));
    whenModal(
        [folder](QWidget *modal) {
            auto *files = qobject_cast<QFileDialog *>(modal);
            QVERIFY(files);
            files->setDirectory(folder);
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("asked"));
            // Called through QDialog, the call still reaches QFileDialog's own accept by virtual
            // dispatch; on QFileDialog that member is not public.
            static_cast<QDialog *>(files)->accept();
            if (files->isVisible())
                files->reject(); // never leave the test waiting on it
        },
        &dialog);
    QTest::mouseClick(control<QToolButton>(dialog, "Command1"), Qt::LeftButton);
    // The dialog closes only after printing, so the wait is retried.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(pdfPages(typed + QStringLiteral(".pdf")), 1);
    // The chosen file is not kept, so the printer's name is still empty.
    QVERIFY(printer.outputFileName().isEmpty());
}

void TestConfimp::printingFailureIsReported()
{
    MainWindowFixture main;
    // A folder that does not exist makes writing the PDF fail.
    usePdf(main.copies->printer(), QStringLiteral("/nonexistent-folder/sub/figure.pdf"));
    QString message;
    whenModal([&message](QWidget *modal) {
        auto *dialog = qobject_cast<confimp *>(modal);
        QVERIFY(dialog);
        // Queued inside the first callback with the dialog as `current`, so that it waits for the
        // message box shown over the dialog, and before OK is clicked, since the click does not
        // return while the box is open.
        whenModal(
            [&message](QWidget *box) {
                auto *messageBox = qobject_cast<QMessageBox *>(box);
                QVERIFY(messageBox);
                message = messageBox->text();
                QCOMPARE(messageBox->icon(), QMessageBox::Critical);
                messageBox->button(QMessageBox::Ok)->click();
            },
            dialog);
        clickButton(dialog, "Command1");
    });
    main.copies->Command10_Click();
    // The error message must name the file, and no modal widget may be left open afterwards.
    QVERIFY(message.contains(QStringLiteral("figure.pdf")));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestConfimp::defaultPrinterAndItsPersistence()
{
    MainWindowFixture main;
    QPrinter &printer = main.copies->printer();
    // With no installed printer, the default is PDF output with no file name; in every case it is
    // landscape with one copy.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QVERIFY(printer.outputFileName().isEmpty());
    }
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer.copyCount(), 1);

    // What was chosen stays chosen from one opening to the next.
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("kept.pdf")));
    // Each new dialog shows the file name set on the printer, and the printer object stays the
    // same.
    for (int opening = 0; opening < 2; ++opening) {
        confimp dialog(main.copies, &main.window);
        QCOMPARE(control<QLineEdit>(dialog, "defaut")->text(),
                 QStringLiteral("Fichier PDF : kept.pdf"));
    }
    QCOMPARE(&main.copies->printer(), &printer);
}

QTEST_MAIN(TestConfimp)
#include "tst_confimp.moc"
