// The calculator window through its controls: layout, painting, keys and
// keyboard, the free mode of the toolbar and the column mode of the table
// (the column calculation, its progress window and its closing messages).

#include "calculator/calculatordisplay.h"
#include "calculator/keypictures.h"
#include "calculator/machine.h"
#include "calculator/memcalc.h"
#include "table/valuetable.h"

#include <QApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString Operators =
    QString::fromUtf8("Erreur saisie: incompr\u00e9hension sur op\u00e9rateurs: ^ * / + -");
const QString Parentheses = QString::fromUtf8("Erreur saisie: revoir les parenth\u00e8ses");
const QString Impossible = QStringLiteral("Calcul impossible");

// A message box seen while a test ran, answered with its default button.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool progressVisible = false;
    int progressValue = -1;
    int progressMaximum = -1;
    bool calculatorVisible = false;
};

QWidget *visibleTopLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Clicks a radio button on its indicator.
void clickOption(QRadioButton *option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(7, option->height() / 2));
}

// Clicks the keys of a script: key names separated by spaces, where a token
// of digits and "." stands for those keys one by one, and "sci", "std",
// "rad", "deg" click the options.
void clickKeys(Machine &m, const QString &script)
{
    for (const QString &token : script.split(u' ', Qt::SkipEmptyParts)) {
        if (token == QLatin1String("sci"))
            clickOption(m.C(0));
        else if (token == QLatin1String("std"))
            clickOption(m.C(1));
        else if (token == QLatin1String("rad"))
            clickOption(m.angle(1));
        else if (token == QLatin1String("deg"))
            clickOption(m.angle(0));
        else if (token.front().isDigit() || token.front() == u'.') {
            for (QChar c : token) {
                QPushButton *key =
                    m.key(c == u'.' ? QStringLiteral("Bpoint") : QStringLiteral("B") + c);
                QVERIFY(key);
                QTest::mouseClick(key, Qt::LeftButton);
            }
        } else {
            QPushButton *key = m.key(token);
            QVERIFY2(key, qPrintable(token));
            QVERIFY2(key->isVisible() && key->isEnabled(), qPrintable(token));
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
}

QString shown(const Machine &m)
{
    return m.z1()->toPlainText();
}

// Runs `act` on the calculator once it is the active modal window.
void whenCalculatorOpens(std::function<void(Machine *)> act, int tries = 1000)
{
    QTimer::singleShot(20, [act, tries] {
        auto *m = qobject_cast<Machine *>(QApplication::activeModalWidget());
        if (m && m->isVisible())
            act(m);
        else if (tries > 0)
            whenCalculatorOpens(act, tries - 1);
    });
}

} // namespace

class TestMachine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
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

    void columnCalculation_data();
    void columnCalculation();
    void columnModeWindow();
    void radiansInColumn();
    void scientificInColumn();
    void recalculer();
    void typedColumnReferences();
    void closingWithoutExeChangesNothing();

private:
    // Opens the calculator on column `col` of the table, runs `act` in it
    // (which ends by clicking EXE or closing), waits for it to end.
    void runColumn(ValueTable &table, int col, bool recalcule, std::function<void(Machine *)> act);

    QTimer m_boxWatcher;
    QList<SeenBox> m_boxes;
};

void TestMachine::initTestCase()
{
    // Every message box is recorded and answered with its default button.
    m_boxWatcher.setInterval(15);
    connect(&m_boxWatcher, &QTimer::timeout, this, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        SeenBox seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        if (QWidget *progress = visibleTopLevel(QStringLiteral("avancalc"))) {
            seen.progressVisible = true;
            auto *bar = progress->findChild<QProgressBar *>(QStringLiteral("PBar"));
            seen.progressValue = bar ? bar->value() : -1;
            seen.progressMaximum = bar ? bar->maximum() : -1;
        }
        seen.calculatorVisible = visibleTopLevel(QStringLiteral("Machine")) != nullptr;
        m_boxes.append(seen);
        box->done(QMessageBox::Ok);
    });
    m_boxWatcher.start();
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
    Machine m;
    m.setFreeMode();
    QCOMPARE(m.size(), QSize(301, 430));
    QCOMPARE(m.minimumSize(), m.maximumSize());
    QVERIFY(m.windowFlags() & Qt::Tool);
    QVERIFY(!(m.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(m.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m.windowTitle(), QString::fromUtf8("Machine \u00e0 calculer"));
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));

    QCOMPARE(m.z1()->geometry(), QRect(16, 16, 273, 89));
    QVERIFY(m.z1()->isReadOnly());
    QCOMPARE(m.z1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(m.z1()->palette().color(QPalette::Text), QColor(0, 255, 0));
    QCOMPARE(m.z1()->palette().color(QPalette::Base), QColor(0, 0, 0));
    for (int i = 0; i < 9; ++i)
        QVERIFY(!m.Command6(i)->isVisible());

    QCOMPARE(m.Frame2()->title(), QStringLiteral("Angles"));
    QCOMPARE(m.Frame3()->title(), QStringLiteral("Affichage"));
    QCOMPARE(m.angle(1)->text(), QStringLiteral("Radians"));
    QCOMPARE(m.angle(0)->text(), QString::fromUtf8("Degr\u00e9s"));
    QCOMPARE(m.C(0)->text(), QStringLiteral("Scientifique"));
    QCOMPARE(m.C(1)->text(), QStringLiteral("Standard"));
    QVERIFY(m.angle(0)->isChecked());
    QVERIFY(m.C(1)->isChecked());

    // Every visible control lies inside the window and no two overlap.
    QList<QWidget *> controls{m.z1(), m.Frame2(), m.Frame3()};
    for (const CalculatorKey &key : calculatorKeys())
        if (m.key(QLatin1String(key.name))->isVisible())
            controls.append(m.key(QLatin1String(key.name)));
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
        QVERIFY(QRect(83, 291, 122, 129).contains(m.key(QStringLiteral("B%1").arg(d))->geometry()));
}

void TestMachine::keysCaptionsAndPictures()
{
    Machine m;
    for (const CalculatorKey &key : calculatorKeys()) {
        const QString name = QLatin1String(key.name);
        QPushButton *button = m.key(name);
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
            QVERIFY2(!button->icon().isNull(), qPrintable(name));
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(name));
        }
    }
    QCOMPARE(m.key(QStringLiteral("bsin"))->text(), QStringLiteral("&SIN"));
    QCOMPARE(m.key(QStringLiteral("BtoEXP"))->toolTip(), QString::fromUtf8("x 10\u00aa"));
    QCOMPARE(m.key(QStringLiteral("racine"))->accessibleName(),
             QString::fromUtf8("Racine carr\u00e9"));
    QCOMPARE(m.key(QStringLiteral("EFFACE"))->accessibleName(),
             QString::fromUtf8("Effacer dernier caract\u00e8re"));

    // Every picture has ink, in its middle rather than at its edges.
    const KeyPicture pictures[] = {
        KeyPicture::ExpX,       KeyPicture::TenX,     KeyPicture::XPowY,     KeyPicture::XSquared,
        KeyPicture::SquareRoot, KeyPicture::Division, KeyPicture::Backspace, KeyPicture::Pi};
    for (KeyPicture picture : pictures) {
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
        QVERIFY2(inked >= 8, qPrintable(QString::number(int(picture))));
        QCOMPARE(inkedAtEdges, 0);
    }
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
    QTest::addColumn<QString>("caption"); // text, or accessible name of a picture key
    QTest::addColumn<QString>("toolTip");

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
    QPushButton *button = m.key(name);
    QVERIFY(button);
    QCOMPARE(button->icon().isNull() ? button->text() : button->accessibleName(), caption);
    QCOMPARE(button->toolTip(), toolTip);
}

void TestMachine::painting()
{
    Surface surface(301, 430);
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
    QCOMPARE(surface.Point(299, 1), QColor(Qt::white)); // the black line stops before it
    // The double frame of the digit keys.
    QCOMPARE(surface.Point(82, 350), QColor(Qt::white));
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

    QTest::newRow("2 + 3") << "2 plus 3 EXE" << " 5";
    QTest::newRow("then x 4 from the result") << "2 plus 3 EXE multip 4 EXE" << " 20";
    QTest::newRow("empty input") << "EXE" << " 0";
    QTest::newRow("sin 30 degrees") << "bsin 3 0 EXE" << " .5";
    QTest::newRow("sin 30 radians") << "rad bsin 3 0 EXE" << "-.988031624092862";
    QTest::newRow("implicit product before sin") << "5 bsin" << "5 * sin ";
    QTest::newRow("no product after bracket") << "Bpo bsin" << "(sin ";
    QTest::newRow("no product after minus") << "moins bsin" << "-sin ";
    QTest::newRow("kilo") << "2 kilo" << "2E+3";
    QTest::newRow("kilo evaluated") << "2 kilo EXE" << " 2000";
    QTest::newRow("minus after EXP") << "1 BtoEXP moins 3" << "1E-3";
    QTest::newRow("minus after EXP evaluated") << "1 BtoEXP moins 3 EXE" << " .001";
    QTest::newRow("double operator") << "2 multip multip" << "2 *  * ";
    QTest::newRow("double operator evaluated") << "2 multip multip EXE" << Operators;
    QTest::newRow("double operator corrected") << "2 multip multip EXE EFFACE" << "2 * ";
    QTest::newRow("parentheses") << "Bpo 2 plus 3 EXE" << Parentheses;
    QTest::newRow("division by zero") << "1 div 0 EXE" << Impossible;
    QTest::newRow("ANS after failure") << "1 div 0 EXE ANS" << "1 / 0";
    QTest::newRow("scientific") << "sci 1234.5678 EXE" << "1.2345678E+03";
    QTest::newRow("back to standard") << "sci 1234.5678 EXE std" << " 1234.5678";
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
    m.setFreeMode();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QWidget *target = onDisplay ? static_cast<QWidget *>(m.z1()) : static_cast<QWidget *>(&m);
    for (QChar c : typed) {
        if (c == u'\n')
            QTest::keyClick(target, Qt::Key_Return);
        else if (c == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClicks(target, QString(c));
    }
    QCOMPARE(shown(m), display);
    QVERIFY(m.isVisible()); // Enter evaluates, it does not close the window
}

void TestMachine::escapeDoesNotClose()
{
    Machine m;
    m.setFreeMode();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QTest::keyClick(m.z1(), Qt::Key_Escape);
    QTest::keyClick(&m, Qt::Key_Escape);
    QVERIFY(m.isVisible());
}

void TestMachine::memoryKeys()
{
    Machine m;
    m.setFreeMode();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    clickKeys(m, QStringLiteral("5 EXE Command1 Command1"));
    QCOMPARE(memcalc, 10.0);
    QCOMPARE(shown(m), QStringLiteral(" 5"));
    QCOMPARE(m.focusWidget(), m.z1());
    clickKeys(m, QStringLiteral("RAZ Command3"));
    QCOMPARE(shown(m), QStringLiteral("10"));
    clickKeys(m, QStringLiteral("Command4"));
    QCOMPARE(memcalc, 0.0);
    clickKeys(m, QStringLiteral("RAZ Command2"));
    QCOMPARE(memcalc, 0.0);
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
    bool anyColumnKey = true;
    bool modal = false;
    QString result;
    whenCalculatorOpens([&](Machine *m) {
        title = m->windowTitle();
        display = m->z1()->geometry();
        modal = m->isModal();
        anyColumnKey = false;
        for (int i = 0; i < 9; ++i)
            anyColumnKey = anyColumnKey || m->Command6(i)->isVisible();
        QTest::keyClicks(m->z1(), QStringLiteral("6*7"));
        QTest::keyClick(m->z1(), Qt::Key_Return);
        result = m->z1()->toPlainText();
        m->close();
    });
    Machine::openFree(nullptr);
    QCOMPARE(title, QString::fromUtf8("Machine \u00e0 calculer"));
    QCOMPARE(display, QRect(16, 16, 273, 89));
    QVERIFY(modal);
    QVERIFY(!anyColumnKey);
    QCOMPARE(result, QStringLiteral(" 42"));
    QVERIFY(!visibleTopLevel(QStringLiteral("Machine")));
}

// Each opening starts from the designed state: empty input, last answer
// forgotten, "Degrés" and "Standard".
void TestMachine::openEveryTimeFresh()
{
    for (int opening = 0; opening < 2; ++opening) {
        QString before;
        bool degrees = false;
        bool standard = false;
        whenCalculatorOpens([&](Machine *m) {
            before = m->z1()->toPlainText();
            degrees = m->angle(0)->isChecked();
            standard = m->C(1)->isChecked();
            clickOption(m->angle(1));
            clickOption(m->C(0));
            clickKeys(*m, QStringLiteral("9 EXE 1"));
            m->close();
        });
        Machine::openFree(nullptr);
        QCOMPARE(before, QString());
        QVERIFY(degrees);
        QVERIFY(standard);
    }
}

void TestMachine::runColumn(ValueTable &table, int col, bool recalcule,
                            std::function<void(Machine *)> act)
{
    bool opened = false;
    whenCalculatorOpens([&](Machine *m) {
        opened = true;
        act(m);
    });
    Machine::openForColumn(nullptr, &table, col, recalcule);
    QVERIFY(opened);
    QVERIFY(!visibleTopLevel(QStringLiteral("Machine")));
}

// The column calculation's edge cases: rows, results and closing message.
// clang-format off
void TestMachine::columnCalculation_data()
{
    QTest::addColumn<QStringList>("c1");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("c3");
    QTest::addColumn<QString>("exprcol");
    QTest::addColumn<QString>("message");

    const QString one = QString::fromUtf8("Une valeur n'a pas \u00e9t\u00e9 calcul\u00e9e.");
    QTest::newRow("C1 * 2 with an empty cell")
        << QStringList{"1,5", "", "-2"} << "" << "Command6(0) multip 2"
        << QStringList{"3", "", "-4"} << "C1 * 2" << one;
    QTest::newRow("every row fails")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << ""
        << "Command6(0) div 0" << QStringList(10, QString()) << "C1 / 0"
        << QString::fromUtf8(" 10 valeurs n'ont pas \u00e9t\u00e9 calcul\u00e9es.");
    QTest::newRow("three rows not calculated")
        << QStringList{"", "4", "", ""} << "" << "racine Command6(0)"
        << QStringList{"", "2", "", ""} << "SQR C1"
        << QString::fromUtf8(" 3 valeurs n'ont pas \u00e9t\u00e9 calcul\u00e9es.");
    QTest::newRow("empty expression fills zeros")
        << QStringList{"1", "", "3"} << "########0.00" << "" << QStringList(3, "0,00") << ""
        << QString();
    QTest::newRow("no column reference")
        << QStringList{"", "", ""} << "" << "2 plus 3" << QStringList(3, "5") << "2 + 3"
        << QString();
    QTest::newRow("in the table's format")
        << QStringList{"3,14159", "-32135,35"} << "0.00E+00" << "Command6(0) multip 1"
        << QStringList{"3,14E+00", "-3,21E+04"} << "C1 * 1" << QString();
    QTest::newRow("fifteen digits in the free form")
        << QStringList{"3"} << "" << "1 div Command6(0)" << QStringList{"0,333333333333333"}
        << "1 / C1" << QString();
    QTest::newRow("values enter with seven digits")
        << QStringList{"1234567,89", "-0,5"} << "" << "Command6(0) plus 0"
        << QStringList{"1234568", "-0,5"} << "C1 + 0" << QString();
    QTest::newRow("two columns")
        << QStringList{"2", "3"} << "" << "Command6(0) multip Command6(1)"
        << QStringList{"20", "30"} << "C1 * C2" << QString();
}
// clang-format on

void TestMachine::columnCalculation()
{
    QFETCH(QStringList, c1);
    QFETCH(QString, format);
    QFETCH(QString, script);
    QFETCH(QStringList, c3);
    QFETCH(QString, exprcol);
    QFETCH(QString, message);

    ValueTable table;
    table.setRows(int(c1.size()) + 1);
    table.setFormatnum(format);
    for (int r = 1; r <= c1.size(); ++r) {
        table.setTextMatrix(r, 0, c1.at(r - 1));
        table.setTextMatrix(r, 1, QStringLiteral("10"));
        table.setTextMatrix(r, 2, QStringLiteral("99")); // overwritten or emptied
    }
    runColumn(table, 2, false, [&](Machine *m) {
        clickKeys(*m, script);
        clickKeys(*m, QStringLiteral("EXE"));
    });
    for (int r = 1; r <= c3.size(); ++r)
        QCOMPARE(table.TextMatrix(r, 2), c3.at(r - 1));
    QCOMPARE(table.exprcol(2), exprcol);
    if (message.isEmpty()) {
        QCOMPARE(m_boxes.size(), 0);
    } else {
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].title, QString::fromUtf8("Calcul termin\u00e9"));
        QCOMPARE(m_boxes[0].text, message);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        // The progress window is up, at its last row; the calculator is hidden.
        QVERIFY(m_boxes[0].progressVisible);
        QCOMPARE(m_boxes[0].progressMaximum, table.Rows() - 1);
        QCOMPARE(m_boxes[0].progressValue, table.Rows() - 1);
        QVERIFY(!m_boxes[0].calculatorVisible);
    }
}

void TestMachine::columnModeWindow()
{
    ValueTable table;
    table.setExprcol(2, QStringLiteral("C1 + 1"));
    QString title;
    QRect display;
    QList<bool> visible;
    QList<bool> enabled;
    QString shownText;
    runColumn(table, 2, false, [&](Machine *m) {
        title = m->windowTitle();
        display = m->z1()->geometry();
        for (int i = 0; i < 9; ++i) {
            visible.append(m->Command6(i)->isVisible());
            enabled.append(m->Command6(i)->isEnabled());
        }
        shownText = m->z1()->toPlainText();
        QCOMPARE(m->Command6(0)->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(m->Command6(5)->cursor().shape(), Qt::ArrowCursor);
        m->close();
    });
    QCOMPARE(title, QStringLiteral("Calculer: C3 ="));
    QCOMPARE(display, QRect(16, 8, 273, 81));
    QCOMPARE(visible, QList<bool>(9, true));
    QCOMPARE(enabled, (QList<bool>{true, true, false, true, true, true, true, true, true}));
    QCOMPARE(shownText, QString()); // "Calculer" starts from an empty input
}

void TestMachine::radiansInColumn()
{
    ValueTable table;
    table.setRows(3);
    table.setTextMatrix(1, 0, QStringLiteral("1"));
    table.setTextMatrix(2, 0, QStringLiteral("30"));
    runColumn(table, 1, false,
              [&](Machine *m) { clickKeys(*m, QStringLiteral("rad bsin Command6(0) EXE")); });
    QCOMPARE(table.TextMatrix(1, 1), QStringLiteral("0,841470984807897"));
    QCOMPARE(table.TextMatrix(2, 1), QStringLiteral("-0,988031624092862"));
    runColumn(table, 1, false,
              [&](Machine *m) { clickKeys(*m, QStringLiteral("bsin Command6(0) EXE")); });
    QCOMPARE(table.TextMatrix(2, 1), QStringLiteral("0,5"));
}

// "Scientifique" keeps 8 significant digits of each row's result.
void TestMachine::scientificInColumn()
{
    ValueTable table;
    table.setRows(2);
    table.setTextMatrix(1, 0, QStringLiteral("3"));
    runColumn(table, 3, false,
              [&](Machine *m) { clickKeys(*m, QStringLiteral("sci 1 div Command6(0) EXE")); });
    QCOMPARE(table.TextMatrix(1, 3), QStringLiteral("0,33333333"));
}

void TestMachine::recalculer()
{
    ValueTable table;
    table.setRows(3);
    table.setTextMatrix(1, 0, QStringLiteral("1"));
    table.setTextMatrix(2, 0, QStringLiteral("2"));
    runColumn(table, 2, false,
              [&](Machine *m) { clickKeys(*m, QStringLiteral("Command6(0) multip 2 EXE")); });
    QCOMPARE(table.TextMatrix(2, 2), QStringLiteral("4"));

    // After editing the cells, the stored expression recomputes the column.
    table.setTextMatrix(1, 0, QStringLiteral("5"));
    QString shownText;
    runColumn(table, 2, true, [&](Machine *m) {
        shownText = m->z1()->toPlainText();
        clickKeys(*m, QStringLiteral("EXE"));
    });
    QCOMPARE(shownText, QStringLiteral("C1 * 2"));
    QCOMPARE(table.TextMatrix(1, 2), QStringLiteral("10"));

    // The expression can be edited first; the edited one is stored.
    runColumn(table, 2, true, [&](Machine *m) { clickKeys(*m, QStringLiteral("plus 1 EXE")); });
    QCOMPARE(table.exprcol(2), QStringLiteral("C1 * 2 + 1"));
    QCOMPARE(table.TextMatrix(1, 2), QStringLiteral("11"));
    QCOMPARE(table.TextMatrix(2, 2), QStringLiteral("5"));
    QCOMPARE(m_boxes.size(), 0);
}

// Typed on the keyboard: "c1" is the key C1, "," the decimal point; the
// column computed cannot be typed either.
void TestMachine::typedColumnReferences()
{
    ValueTable table;
    table.setRows(3);
    table.setTextMatrix(1, 0, QStringLiteral("4"));
    table.setTextMatrix(2, 0, QStringLiteral("0,5"));
    QString afterOwnColumn;
    runColumn(table, 2, false, [&](Machine *m) {
        QTest::keyClicks(m->z1(), QStringLiteral("C3"));
        afterOwnColumn = m->z1()->toPlainText();
        QTest::keyClicks(m->z1(), QStringLiteral("1,5/c1"));
        QTest::keyClick(m->z1(), Qt::Key_Return);
    });
    QCOMPARE(afterOwnColumn, QString());
    QCOMPARE(table.exprcol(2), QStringLiteral("1.5 / C1"));
    QCOMPARE(table.TextMatrix(1, 2), QStringLiteral("0,375"));
    QCOMPARE(table.TextMatrix(2, 2), QStringLiteral("3"));
}

void TestMachine::closingWithoutExeChangesNothing()
{
    ValueTable table;
    table.setTextMatrix(1, 0, QStringLiteral("1"));
    table.setTextMatrix(1, 2, QStringLiteral("7"));
    table.setExprcol(2, QStringLiteral("C1"));
    runColumn(table, 2, true, [&](Machine *m) {
        clickKeys(*m, QStringLiteral("multip 3"));
        m->close();
    });
    QCOMPARE(table.TextMatrix(1, 2), QStringLiteral("7"));
    QCOMPARE(table.exprcol(2), QStringLiteral("C1"));
}

QTEST_MAIN(TestMachine)
#include "tst_machine.moc"
