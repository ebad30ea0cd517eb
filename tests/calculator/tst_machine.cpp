// The calculator window through its controls: layout, painting, keys and
// keyboard, memory, the display options and the free mode of the toolbar.

#include "machinefixture.h"

using namespace MachineTest;

// Drives Machine windows the way a user would and checks what they show: control geometry and
// captions, the painted background, key and keyboard input, the memory keys, the display options
// and the blocking opening through Machine::openFree. Qt Test runs the private slots in
// declaration order, calling init before and cleanup after each one, and each _data slot feeds its
// rows to the slot of the same name without the suffix. Many tests wrap the window in Controls and
// stop at once if any control is missing, then call setFreeMode and show before clicking keys with
// clickKeys and reading the result with shown. The memory held in memcalc outlives any window, so
// init zeroes it before every test.
class TestMachine : public QObject, protected MachineFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function, so the watcher started here stays
    // active for the whole run.
    void initTestCase();
    // Runs before every test function, including each data row, so memoryKeys and every other test
    // start with memcalc at zero and m_boxes empty, whatever an earlier test left behind.
    void init();
    // Runs after every test function, so a test that leaves a visible top-level window named
    // "avancalc" fails here, even if its own checks passed.
    void cleanup();

    void layout();
    void keysCaptionsAndPictures();
    void captionsAndToolTips_data();
    void captionsAndToolTips();
    void painting();
    void edgeCases_data();
    void edgeCases();
    void keyboard_data();
    void keyboard();
    void escapeDoesNotClose();
    void memoryKeys();
    void displayOptionAfterResult();
    void openFree();
    void openEveryTimeFresh();
};

void TestMachine::initTestCase()
{
    startBoxWatcher(this);
}

void TestMachine::init()
{
    memcalc = 0.0;
    m_boxes.clear();
}

void TestMachine::cleanup()
{
    QVERIFY(!visibleTopLevel(QStringLiteral("avancalc")));
}

void TestMachine::layout()
{
    // Built without setFreeMode first, so the Controls check covers the window as constructed. The
    // size and flags checks come after setFreeMode.
    Machine m;
    const Controls ui(m);
    QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
    m.setFreeMode();
    QCOMPARE(m.size(), QSize(301, 430));
    // Equal minimum and maximum sizes mean the 301 x 430 window cannot be resized.
    QCOMPARE(m.minimumSize(), m.maximumSize());
    QVERIFY(m.windowFlags() & Qt::Tool);
    QVERIFY(!(m.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(m.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m.windowTitle(), QString::fromUtf8("Machine \u00e0 calculer"));
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));

    QCOMPARE(ui.z1->geometry(), QRect(16, 16, 273, 89));
    QVERIFY(ui.z1->isReadOnly());
    QCOMPARE(ui.z1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(ui.z1->palette().color(QPalette::Text), QColor(0, 255, 0));
    QCOMPARE(ui.z1->palette().color(QPalette::Base), QColor(0, 0, 0));
    // All nine Command6 keys must stay hidden in the free mode. captionsAndToolTips still reaches
    // them by the names Command6(0) to Command6(8).
    for (int i = 0; i < 9; ++i)
        QVERIFY(!ui.Command6[i]->isVisible());

    QCOMPARE(ui.Frame2->title(), QStringLiteral("Angles"));
    QCOMPARE(ui.Frame3->title(), QStringLiteral("Affichage"));
    QCOMPARE(ui.angle[1]->text(), QStringLiteral("Radians"));
    QCOMPARE(ui.angle[0]->text(), QString::fromUtf8("Degr\u00e9s"));
    QCOMPARE(ui.C[0]->text(), QStringLiteral("Scientifique"));
    QCOMPARE(ui.C[1]->text(), QStringLiteral("Standard"));
    QVERIFY(ui.angle[0]->isChecked());
    QVERIFY(ui.C[1]->isChecked());

    // Every visible control lies inside the window and no two overlap.
    QList<QWidget *> controls{ui.z1, ui.Frame2, ui.Frame3};
    // Only the keys that are visible join the list, so the hidden Command6 keys are left out of
    // the overlap test.
    for (const CalculatorKey &key : calculatorKeys())
        if (ui.key(QLatin1String(key.name))->isVisible())
            controls.append(ui.key(QLatin1String(key.name)));
    // Each pair is compared once, because j starts at i + 1. With n controls that makes n(n-1)/2
    // intersection checks, and the failure message names both controls of the pair that overlaps.
    for (int i = 0; i < controls.size(); ++i) {
        QVERIFY2(QRect(0, 0, 301, 430).contains(controls[i]->geometry()),
                 qPrintable(controls[i]->objectName()));
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(controls[i]->objectName() + QStringLiteral(" / ") +
                                controls[j]->objectName()));
    }
    // The digits sit inside the painted frame of the lower half.
    for (int d = 0; d <= 9; ++d)
        QVERIFY(
            QRect(83, 291, 122, 129).contains(ui.key(QStringLiteral("B%1").arg(d))->geometry()));
}

void TestMachine::keysCaptionsAndPictures()
{
    Machine m;
    const Controls ui(m);
    QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
    // Every key in the calculatorKeys table is checked: its object name, its tool tip, and
    // NoFocus, so that clicking a key never takes focus away from z1.
    for (const CalculatorKey &key : calculatorKeys()) {
        const QString name = QLatin1String(key.name);
        QPushButton *button = ui.key(name);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->objectName(), name);
        QCOMPARE(button->toolTip(), QString::fromUtf8(key.toolTip));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        if (key.picture == KeyPicture::None) {
            QCOMPARE(button->text(), QString::fromUtf8(key.caption));
            // The caption fits its key.
            const QString shownCaption = button->text().remove(u'&');
            QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(shownCaption) <=
                         button->width() - 6,
                     qPrintable(name));
        } else {
            // A key drawn with a picture has no caption to read, so it needs an icon and an
            // accessible name instead.
            QVERIFY2(!button->icon().isNull(), qPrintable(name));
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(name));
        }
    }
    QCOMPARE(ui.key(QStringLiteral("bsin"))->text(), QStringLiteral("&SIN"));
    QCOMPARE(ui.key(QStringLiteral("BtoEXP"))->toolTip(), QString::fromUtf8("x 10\u00aa"));
    QCOMPARE(ui.key(QStringLiteral("racine"))->accessibleName(),
             QString::fromUtf8("Racine carr\u00e9"));
    QCOMPARE(ui.key(QStringLiteral("EFFACE"))->accessibleName(),
             QString::fromUtf8("Effacer dernier caract\u00e8re"));

    // Every picture has ink, in its middle rather than at its edges.
    const KeyPicture pictures[] = {
        KeyPicture::ExpX,       KeyPicture::TenX,     KeyPicture::XPowY,     KeyPicture::XSquared,
        KeyPicture::SquareRoot, KeyPicture::Division, KeyPicture::Backspace, KeyPicture::Pi};
    for (KeyPicture picture : pictures) {
        // Each picture is drawn at 30 x 18. A pixel counts as ink when its alpha is above 128, and
        // ink on the outer ring (x 0 or 29, y 0 or 17) fails the test.
        const QImage image = keyPicture(picture, QSize(30, 18));
        QCOMPARE(image.size(), QSize(30, 18));
        int inked = 0;
        int inkedAtEdges = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128) {
                    ++inked;
                    if (x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1)
                        ++inkedAtEdges;
                }
        // At least 8 inked pixels rules out a picture that is blank or close to blank. The message
        // gives the enum value of the picture that failed.
        QVERIFY2(inked >= 8, qPrintable(QString::number(int(picture))));
        QCOMPARE(inkedAtEdges, 0);
    }
    // KeyPicture::None gives a null image, which is why keys without a picture fall back to their
    // text.
    QVERIFY(keyPicture(KeyPicture::None).isNull());
    // The pictures differ from one another.
    QVERIFY(keyPicture(KeyPicture::ExpX) != keyPicture(KeyPicture::TenX));
    QVERIFY(keyPicture(KeyPicture::XPowY) != keyPicture(KeyPicture::XSquared));
}

// The captions and tool tips of the keys as the window shows them.
// clang-format off
void TestMachine::captionsAndToolTips_data()
{
    QTest::addColumn<QString>("name");
    // Some row names differ from the key name: row "C1" looks up the key "Command6(0)".
    QTest::addColumn<QString>("caption"); // text, or accessible name of a picture key
    QTest::addColumn<QString>("toolTip");

    // The helper turns UTF-8 literals with accented characters into QString for the rows that need
    // them.
    const auto u = [](const char *text) { return QString::fromUtf8(text); };
    QTest::newRow("Bpoint") << "Bpoint" << "." << "";
    QTest::newRow("BtoEXP") << "BtoEXP" << "EXP" << u("x 10\u00aa");
    QTest::newRow("pico") << "pico" << "p" << "pico";
    QTest::newRow("nano") << "nano" << "n" << "nano";
    QTest::newRow("micro") << "micro" << u("\u00b5") << "micro";
    QTest::newRow("mil") << "mil" << "m" << "milli";
    QTest::newRow("kilo") << "kilo" << "k" << "kilo";
    QTest::newRow("mega") << "mega" << "M" << u("M\u00e9ga");
    QTest::newRow("giga") << "giga" << "G" << "Giga";
    QTest::newRow("tera") << "tera" << "T" << u("T\u00e9ra");
    QTest::newRow("Bpo") << "Bpo" << "(" << "";
    QTest::newRow("bpf") << "bpf" << ")" << "";
    QTest::newRow("bsin") << "bsin" << "&SIN" << "Sinus";
    QTest::newRow("Bcos") << "Bcos" << "&COS" << "Cosinus";
    QTest::newRow("Btan") << "Btan" << "&TAN" << "Tangente";
    QTest::newRow("invsin") << "invsin" << "INV S&IN" << "Inverse sinus";
    QTest::newRow("invcos") << "invcos" << "INV C&OS" << "Inverse cosinus";
    QTest::newRow("Btoncommande3") << "Btoncommande3" << "INV T&AN" << "Inverse tangente";
    QTest::newRow("Bln") << "Bln" << "l&n" << "";
    QTest::newRow("Blog") << "Blog" << "&Log" << "";
    QTest::newRow("racine") << "racine" << u("Racine carr\u00e9") << u("Racine carr\u00e9");
    QTest::newRow("Command5") << "Command5" << "1/x" << "Inverse";
    QTest::newRow("pi") << "pi" << "Pi" << "3.1415927";
    QTest::newRow("C1") << "Command6(0)" << "C1" << "";
    QTest::newRow("C9") << "Command6(8)" << "C9" << "";
    QTest::newRow("multip") << "multip" << "x" << "";
    QTest::newRow("div") << "div" << "Diviser" << "";
    QTest::newRow("plus") << "plus" << "+" << "";
    QTest::newRow("moins") << "moins" << "-" << "";
    QTest::newRow("ANS") << "ANS" << "ANS" << u("Derni\u00e8re r\u00e9ponse");
    QTest::newRow("EFFACE") << "EFFACE" << u("Effacer dernier caract\u00e8re")
                            << u("Effacer dernier caract\u00e8re");
    QTest::newRow("RAZ") << "RAZ" << "AC" << "Tout effacer";
    QTest::newRow("EXE") << "EXE" << "EXE" << "Calculer";
    QTest::newRow("Command1") << "Command1" << "M+" << u("Ajouter \u00e0 la m\u00e9oire");
    QTest::newRow("Command2") << "Command2" << "M-" << u("Soustraire \u00e0 la m\u00e9moire");
    QTest::newRow("Command3") << "Command3" << "RM" << u("Rappel m\u00e9moire");
    QTest::newRow("Command4") << "Command4" << "CM" << u("Effacer la m\u00e9moire");
}

// clang-format on

void TestMachine::captionsAndToolTips()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    Machine m;
    const Controls ui(m);
    QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
    QPushButton *button = ui.key(name);
    QVERIFY(button);
    // The caption column holds either the button text or, for picture keys, the accessible name,
    // so a single column serves both kinds of key.
    QCOMPARE(button->icon().isNull() ? button->text() : button->accessibleName(), caption);
    QCOMPARE(button->toolTip(), toolTip);
}

void TestMachine::painting()
{
    Surface surface(301, 430);
    // paintBackground draws onto a Surface with no window, so its pixels can be checked exactly
    // before the same drawing is compared against a grab of a real window.
    Machine::paintBackground(surface);
    // The gradient: r = 200 - x / 2 rounded half to even, (r, r + 50, r + 50).
    QCOMPARE(surface.Point(0, 200), QColor(200, 250, 250));
    QCOMPARE(surface.Point(3, 200), QColor(198, 248, 248)); // 198.5 -> 198
    QCOMPARE(surface.Point(5, 200), QColor(198, 248, 248)); // 197.5 -> 198
    QCOMPARE(surface.Point(7, 200), QColor(196, 246, 246)); // 196.5 -> 196
    QCOMPARE(surface.Point(150, 0), QColor(125, 175, 175));
    QCOMPARE(surface.Point(300, 429), QColor(50, 100, 100));
    // The border: black at the top and left, white at the right and bottom.
    QCOMPARE(surface.Point(150, 1), QColor(Qt::black));
    QCOMPARE(surface.Point(1, 200), QColor(Qt::black));
    QCOMPARE(surface.Point(299, 200), QColor(Qt::white));
    QCOMPARE(surface.Point(150, 428), QColor(Qt::white));
    QCOMPARE(surface.Point(1, 428), QColor(Qt::white));
    // Worked example: at (299, 1) the top black line has already ended, so the right-hand white
    // border shows there.
    QCOMPARE(surface.Point(299, 1), QColor(Qt::white)); // the black line stops before it
    // The double frame of the digit keys.
    QCOMPARE(surface.Point(82, 350), QColor(Qt::white));
    // Going outward from the digit frame: the inner line at x 82 is white and the outer line at x
    // 81 is teal. On the right side they swap, teal at 205 and white at 206.
    QCOMPARE(surface.Point(81, 350), QColor(0, 128, 128));
    QCOMPARE(surface.Point(205, 350), QColor(0, 128, 128));
    QCOMPARE(surface.Point(206, 350), QColor(Qt::white));
    QCOMPARE(surface.Point(150, 289), QColor(0, 128, 128));
    QCOMPARE(surface.Point(150, 290), QColor(Qt::white));
    QCOMPARE(surface.Point(150, 421), QColor(Qt::white));

    // The window shows it where no control covers it.
    Machine m;
    m.setFreeMode();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // Only points that no control covers are compared, so the grab must match the painted surface
    // there, border and frame included.
    const QImage grabbed = m.grab().toImage();
    QCOMPARE(grabbed.pixelColor(5, 200), surface.Point(5, 200));
    QCOMPARE(grabbed.pixelColor(1, 200), QColor(Qt::black));
    QCOMPARE(grabbed.pixelColor(81, 291), QColor(0, 128, 128));
    QCOMPARE(grabbed.pixelColor(295, 420), surface.Point(295, 420));
}

// The edge cases of the calculator, key by key through the window.
// clang-format off
void TestMachine::edgeCases_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("display");

    // A non-negative result is shown with a leading space and without a leading zero (" 5", "
    // .5"), while a negative one starts with its minus sign.
    QTest::newRow("2 + 3") << "2 plus 3 EXE" << " 5";
    QTest::newRow("then x 4 from the result") << "2 plus 3 EXE multip 4 EXE" << " 20";
    QTest::newRow("empty input") << "EXE" << " 0";
    QTest::newRow("sin 30 degrees") << "bsin 3 0 EXE" << " .5";
    QTest::newRow("sin 30 radians") << "rad bsin 3 0 EXE" << "-.988031624092862";
    // A function key pressed after a digit inserts " * " for an implicit product. After "(" or "-"
    // it does not, as the next two rows show.
    QTest::newRow("implicit product before sin") << "5 bsin" << "5 * sin ";
    QTest::newRow("no product after bracket") << "Bpo bsin" << "(sin ";
    QTest::newRow("no product after minus") << "moins bsin" << "-sin ";
    QTest::newRow("kilo") << "2 kilo" << "2E+3";
    QTest::newRow("kilo evaluated") << "2 kilo EXE" << " 2000";
    QTest::newRow("minus after EXP") << "1 BtoEXP moins 3" << "1E-3";
    QTest::newRow("minus after EXP evaluated") << "1 BtoEXP moins 3 EXE" << " .001";
    QTest::newRow("double operator") << "2 multip multip" << "2 *  * ";
    // Operators, Parentheses and Impossible are expected texts taken from the fixture, compared as
    // they stand.
    QTest::newRow("double operator evaluated") << "2 multip multip EXE" << Operators;
    // The failed expression stays available. EFFACE removes the whole last operator token, so "2 *
    // * " becomes "2 * ".
    QTest::newRow("double operator corrected") << "2 multip multip EXE EFFACE" << "2 * ";
    QTest::newRow("parentheses") << "Bpo 2 plus 3 EXE" << Parentheses;
    QTest::newRow("division by zero") << "1 div 0 EXE" << Impossible;
    // ANS after a failed evaluation brings back the expression "1 / 0", not a number.
    QTest::newRow("ANS after failure") << "1 div 0 EXE ANS" << "1 / 0";
    QTest::newRow("scientific") << "sci 1234.5678 EXE" << "1.2345678E+03";
    QTest::newRow("back to standard") << "sci 1234.5678 EXE std" << " 1234.5678";
    // Operators pressed on an empty input add nothing, whether the input was empty from the start
    // or was cleared by AC.
    QTest::newRow("operators on an empty display") << "multip div plus" << "";
    QTest::newRow("operators after AC") << "7 RAZ multip div plus" << "";
    QTest::newRow("power on an empty input") << "puissance" << " ^ ";
    QTest::newRow("square on an empty input") << "btcarre" << " ^ 2";
    QTest::newRow("pi") << "2 pi" << "2 * 3.14159265358979";
    QTest::newRow("functions") << "Bln Blog Bexp B10x racine Command5"
                               << "ln log exp 10 ^ SQR 1 / ";
    QTest::newRow("inverse functions") << "invsin invcos Btoncommande3"
                                       << "invSIN invCOS invTAN ";
    QTest::newRow("prefixes") << "1 pico 2 nano 3 micro 4 mil 5 mega 6 giga 7 tera"
                              << "1E-122E-93E-64E-35E+66E+97E+12";
    QTest::newRow("e to the 0") << "Bexp 0 EXE" << " 1";
    QTest::newRow("10 to the 3") << "B10x 3 EXE" << " 1000";
    QTest::newRow("square") << "3 btcarre EXE" << " 9";
    QTest::newRow("power") << "2 puissance 8 EXE" << " 256";
    QTest::newRow("inverse") << "Command5 4 EXE" << " .25";
    QTest::newRow("bracketed") << "2 multip Bpo 3 plus 4 bpf EXE" << " 14";
}

// clang-format on

void TestMachine::edgeCases()
{
    QFETCH(QString, script);
    QFETCH(QString, display);
    Machine m;
    m.setFreeMode();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    clickKeys(m, script);
    QCOMPARE(shown(m), display);
}

// clang-format off
void TestMachine::keyboard_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("onDisplay");
    QTest::addColumn<QString>("display");

    QTest::newRow("sum, on the display") << "2+3\n" << true << " 5";
    QTest::newRow("sum, on the window") << "2+3\n" << false << " 5";
    QTest::newRow("exponent letters") << "1e3" << true << "1E3";
    QTest::newRow("d is an exponent") << "2d-3\n" << true << " .002";
    QTest::newRow("brackets and power") << "(1+1)^3\n" << true << " 8";
    QTest::newRow("divide and times") << "9/3*2\n" << false << " 6";
    QTest::newRow("backspace") << "12\b3\n" << true << " 13";
    QTest::newRow("letters ignored") << "2xyz+3\n" << true << " 5";
    QTest::newRow("continues from result") << "2+3\n*4\n" << true << " 20";
}

// clang-format on

void TestMachine::keyboard()
{
    QFETCH(QString, typed);
    QFETCH(bool, onDisplay);
    QFETCH(QString, display);
    Machine m;
    const Controls ui(m);
    QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
    m.setFreeMode();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // The same typed text goes either to z1 or to the window itself, so both paths are tested. The
    // "sum" rows differ only in this choice.
    QWidget *target = onDisplay ? static_cast<QWidget *>(ui.z1) : static_cast<QWidget *>(&m);
    // A newline in the data stands for Return and \b stands for Backspace. Every other character
    // is typed as it is.
    for (QChar c : typed) {
        if (c == u'\n')
            QTest::keyClick(target, Qt::Key_Return);
        else if (c == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClicks(target, QString(c));
    }
    QCOMPARE(shown(m), display);
    // Return is sent directly to the window in some rows, so this also checks that it evaluates
    // and does not close the window.
    QVERIFY(m.isVisible()); // Enter evaluates, it does not close the window
}

void TestMachine::escapeDoesNotClose()
{
    Machine m;
    const Controls ui(m);
    QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
    m.setFreeMode();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // Escape is sent to z1 and then to the window, and the window must still be visible after
    // both.
    QTest::keyClick(ui.z1, Qt::Key_Escape);
    QTest::keyClick(&m, Qt::Key_Escape);
    QVERIFY(m.isVisible());
}

void TestMachine::memoryKeys()
{
    Machine m;
    const Controls ui(m);
    QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
    m.setFreeMode();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // 5 EXE, then M+ twice, adds 5 + 5 = 10 to the memory. The display keeps " 5" and focus stays
    // on z1.
    clickKeys(m, QStringLiteral("5 EXE Command1 Command1"));
    QCOMPARE(memcalc, 10.0);
    QCOMPARE(shown(m), QStringLiteral(" 5"));
    QCOMPARE(m.focusWidget(), ui.z1);
    clickKeys(m, QStringLiteral("RAZ Command3"));
    // A recalled value carries no leading space ("10"), unlike an evaluated result (" 5").
    QCOMPARE(shown(m), QStringLiteral("10"));
    clickKeys(m, QStringLiteral("Command4"));
    QCOMPARE(memcalc, 0.0);
    // M- with an empty input leaves the memory at 0.
    clickKeys(m, QStringLiteral("RAZ Command2"));
    QCOMPARE(memcalc, 0.0);
    // M- with 3 typed takes the memory from 0 to -3, and the recall shows "-3".
    clickKeys(m, QStringLiteral("3 Command2 RAZ Command3"));
    QCOMPARE(shown(m), QStringLiteral("-3"));

    // The memory outlives the window.
    Machine other;
    other.setFreeMode();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    clickKeys(other, QStringLiteral("Command3"));
    QCOMPARE(shown(other), QStringLiteral("-3"));
}

void TestMachine::displayOptionAfterResult()
{
    Machine m;
    m.setFreeMode();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // 2 / 3 in standard mode shows 15 digits after the point. Switching to scientific mode right
    // after the result shows it again as 6.6666667E-01.
    clickKeys(m, QStringLiteral("2 div 3 EXE"));
    QCOMPARE(shown(m), QStringLiteral(" .666666666666667"));
    clickKeys(m, QStringLiteral("sci"));
    QCOMPARE(shown(m), QStringLiteral("6.6666667E-01"));
    // While an expression is entered the option waits for the next EXE.
    clickKeys(m, QStringLiteral("1 div 4 std"));
    QCOMPARE(shown(m), QStringLiteral("1 / 4"));
    clickKeys(m, QStringLiteral("EXE"));
    QCOMPARE(shown(m), QStringLiteral(" .25"));
}

// The toolbar's opening: modal, titled, column keys hidden, display moved.
void TestMachine::openFree()
{
    QString title;
    QRect display;
    // These start at values that fail the checks below, so if the callback never runs, the test
    // fails instead of passing unnoticed.
    bool anyColumnKey = true;
    bool modal = false;
    QString result;
    // The callback runs while openFree is blocking. Its results are captured by reference and
    // checked only after openFree returns.
    whenCalculatorOpens([&](Machine *m) {
        const Controls ui(*m);
        if (!ui.missing.isEmpty())
            m->close(); // so that the opening returns
        // On failure QVERIFY2 records the failure and returns from the lambda only. That is why
        // the window is closed just before it, so that openFree can still return.
        QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
        title = m->windowTitle();
        display = ui.z1->geometry();
        modal = m->isModal();
        anyColumnKey = false;
        for (int i = 0; i < 9; ++i)
            anyColumnKey = anyColumnKey || ui.Command6[i]->isVisible();
        QTest::keyClicks(ui.z1, QStringLiteral("6*7"));
        QTest::keyClick(ui.z1, Qt::Key_Return);
        result = ui.z1->toPlainText();
        m->close();
    });
    // openFree returns only once the window has been closed, which the callback does after reading
    // the results.
    Machine::openFree(nullptr);
    QCOMPARE(title, QString::fromUtf8("Machine \u00e0 calculer"));
    QCOMPARE(display, QRect(16, 16, 273, 89));
    QVERIFY(modal);
    QVERIFY(!anyColumnKey);
    QCOMPARE(result, QStringLiteral(" 42"));
    // The closed window must not remain as a visible top-level window named "Machine".
    QVERIFY(!visibleTopLevel(QStringLiteral("Machine")));
}

// Each opening starts from the designed state: empty input, last answer
// forgotten, "Degrés" and "Standard".
void TestMachine::openEveryTimeFresh()
{
    // Two openings in a row. During the first, the callback switches to Radians and Scientifique
    // and leaves "9 EXE 1" in progress, so the second opening proves none of that is carried over.
    for (int opening = 0; opening < 2; ++opening) {
        QString before;
        // These start as false so that an opening whose callback never runs fails the checks
        // below.
        bool degrees = false;
        bool standard = false;
        whenCalculatorOpens([&](Machine *m) {
            const Controls ui(*m);
            if (!ui.missing.isEmpty())
                m->close(); // so that the opening returns
            QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
            before = ui.z1->toPlainText();
            degrees = ui.angle[0]->isChecked();
            standard = ui.C[1]->isChecked();
            // The option buttons are changed only after their states have been read, so the
            // readings always show the state at opening.
            clickOption(ui.angle[1]);
            clickOption(ui.C[0]);
            clickKeys(*m, QStringLiteral("9 EXE 1"));
            m->close();
        });
        Machine::openFree(nullptr);
        QCOMPARE(before, QString());
        QVERIFY(degrees);
        QVERIFY(standard);
    }
}

// Creates the application object and runs every private slot of TestMachine as a test function.
QTEST_MAIN(TestMachine)
#include "tst_machine.moc"
