// The table's dialogs "Nombre de lignes" (fnblignes) and "Format d'écriture
// des données" (Formatdonnees), opened from the table menu and answered
// through their controls, and their painting read back pixel by pixel.

#include "childlookup.h"
#include "table/fnblignes.h"
#include "table/formatdonnees.h"
#include "table/tablepanel.h"
#include "table/updown.h"
#include "table/valuegrid.h"
#include "table/valuetable.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <functional>
#include <memory>

namespace {

// Bumped by cleanup; each polling chain started by whenShown keeps the value it began with and
// stops once they differ, so pending timers from a finished test never touch the next test's
// widgets.
int generation = 0;

// Runs `act` on the widget `find` returns, once it shows; polls meanwhile.
void whenShown(std::function<QWidget *()> find, std::function<void(QWidget *)> act,
               int triesLeft = 200, int started = generation)
{
    // Tries every 10 ms; with the default of 200 retries plus the first attempt, it gives up after
    // about two seconds and does nothing.
    QTimer::singleShot(10, [=] {
        if (started != generation)
            return;
        if (QWidget *widget = find())
            act(widget);
        else if (triesLeft > 0)
            whenShown(find, act, triesLeft - 1, started);
    });
}

// Opens a table menu item from the menu button and runs `answer` on the dialog.
template <typename Dialog>
void openFromMenu(TablePanel *panel, const QString &item, std::function<void(Dialog *)> answer)
{
    VZ_CHILD(QToolButton, menuButton, panel, "Image5");
    // Both pollers are queued before the click because the click may not return while the menu and
    // then the modal dialog run their own event loops; the timers fire inside those loops.
    whenShown([] { return QApplication::activePopupWidget(); },
              [item](QWidget *popup) {
                  auto *menu = qobject_cast<QMenu *>(popup);
                  for (QAction *action : menu->actions()) {
                      if (action->objectName() == item) {
                          menu->setActiveAction(action);
                          QTest::keyClick(menu, Qt::Key_Return);
                          return;
                      }
                  }
                  // No action has the given object name: closing the menu lets the click return,
                  // and the dialog poller then runs out of tries.
                  menu->close();
              });
    whenShown([] { return QApplication::activeModalWidget(); },
              [answer](QWidget *modal) {
                  // A modal widget of another type is closed so that the call that opened it
                  // returns and the test goes on.
                  if (auto *dialog = qobject_cast<Dialog *>(modal))
                      answer(dialog);
                  else
                      modal->close();
              });
    QTest::mouseClick(menuButton, Qt::LeftButton);
}

// The controls of the dialog "Nombre de lignes", found by their names.
struct NblignesControls
{
    // find is the first member, so it is initialised before the default initialisers below call
    // find.get.
    explicit NblignesControls(const QWidget *dialog) : find(dialog) {}
    ChildLookup::Finder find;
    QLabel *Label1 = find.get<QLabel>(QStringLiteral("Label1"));
    UpDown *UpDown1 = find.get<UpDown>(QStringLiteral("UpDown1"));
    QToolButton *up = find.get<QToolButton>(QStringLiteral("up")); // UpDown1's up arrow
    QPushButton *Command1 = find.get<QPushButton>(QStringLiteral("Command1"));
    QPushButton *Command2 = find.get<QPushButton>(QStringLiteral("Command2"));
};

// The controls of the dialog "Format d'écriture des données".
struct FormatControls
{
    // The Option array is filled in the body, after every member initialiser has run; Option1 goes
    // to index 0 and so on.
    explicit FormatControls(const QWidget *dialog) : find(dialog)
    {
        for (int i = 0; i < Formatdonnees::Options; ++i)
            Option[std::size_t(i)] = find.get<QRadioButton>(QStringLiteral("Option%1").arg(i + 1));
    }
    ChildLookup::Finder find;
    std::array<QRadioButton *, Formatdonnees::Options> Option{}; // Option1 ... Option5
    QPushButton *Command1 = find.get<QPushButton>(QStringLiteral("Command1"));
    QPushButton *Command2 = find.get<QPushButton>(QStringLiteral("Command2"));
};

// Checks that every control was found; closes a dialog that misses one, so
// that its opening returns.
#define VZ_CONTROLS_FOUND(ui, dialog)                                                              \
    do {                                                                                           \
        if (!(ui).find.complete())                                                                 \
            (dialog)->reject();                                                                    \
        QVERIFY2((ui).find.complete(), (ui).find.missing().constData());                           \
    } while (false)

// Scans the area with inclusive bounds and needs an exact colour match; it returns on the first
// matching pixel.
bool hasColour(const Surface &surface, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (surface.Point(x, y) == colour)
                return true;
    return false;
}

// Dark text drawn on any background: small antialiased text may leave no
// pixel quite black.
bool hasInk(const Surface &surface, const QRect &area)
{
    // value() is the HSV brightness from 0 to 255; below 0x40 counts as ink.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (surface.Point(x, y).value() < 0x40)
                return true;
    return false;
}

} // namespace

class TestTableDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nblignesThroughControls_data();
    void nblignesThroughControls();
    void nblignesMoreThan100Rows();
    void nblignesPainting();

    void formatOptionFollowsFormatnum_data();
    void formatOptionFollowsFormatnum();
    void formatChosenRewritesTable();
    void formatCancelChangesNothing();
    void formatPainting();

private:
    // Owns the table and panel as Qt children, so resetting it deletes them; m_table, m_panel and
    // m_grid then point at deleted objects until the next init sets them again.
    std::unique_ptr<QWidget> m_window;
    ValueTable *m_table = nullptr;
    TablePanel *m_panel = nullptr;
    ValueGrid *m_grid = nullptr; // the panel's MSFlexGrid1
};

void TestTableDialogs::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(800, 600);
    m_table = new ValueTable(m_window.get());
    m_panel = new TablePanel(m_table, m_window.get());
    m_panel->setGeometry(TablePanel::designGeometry());
    m_panel->show();
    m_window->show();
    // The grid is looked up only after the window is exposed, and the test stops here if it never
    // shows.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_grid = ChildLookup::named<ValueGrid>(m_panel, QStringLiteral("MSFlexGrid1"));
    QVERIFY2(m_grid, "no grid MSFlexGrid1");
}

void TestTableDialogs::cleanup()
{
    // The counter is incremented before the window is destroyed, so any poller still queued
    // returns without using a deleted widget.
    ++generation;
    m_window.reset();
}

void TestTableDialogs::nblignesThroughControls_data()
{
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("ups");   // clicks on the up arrow
    QTest::addColumn<int>("downs"); // presses of the Down key
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("rowsAfter");

    // Rows counts the header row, so the label starts at rowsBefore - 1. For 11 rows the label
    // shows 10: two ups give 12 and 13 rows; 15 downs stop at 1 and give 2 rows; 95 ups stop at
    // 100 and give 101 rows.
    QTest::newRow("two more") << 11 << 2 << 0 << true << 13;
    QTest::newRow("down to one data row") << 11 << 0 << 15 << true << 2;
    QTest::newRow("up to 100") << 11 << 95 << 0 << true << 101;
    QTest::newRow("Annuler") << 11 << 3 << 0 << false << 11;
    QTest::newRow("OK untouched") << 40 << 0 << 0 << true << 40;
}

void TestTableDialogs::nblignesThroughControls()
{
    QFETCH(int, rowsBefore);
    QFETCH(int, ups);
    QFETCH(int, downs);
    QFETCH(bool, ok);
    QFETCH(int, rowsAfter);

    QVERIFY(m_table->setRows(rowsBefore));
    m_table->setTextMatrix(1, 0, QStringLiteral("5"));
    // One cell in the first data row and one in the last row, to see which of them survive the
    // resize.
    m_table->setTextMatrix(rowsBefore - 1, 8, QStringLiteral("9"));

    QString title, shownAtLoad, shownAfter;
    openFromMenu<fnblignes>(m_panel, "nblignes", [&](fnblignes *dialog) {
        const NblignesControls ui(dialog);
        VZ_CONTROLS_FOUND(ui, dialog);
        title = dialog->windowTitle();
        shownAtLoad = ui.Label1->text();
        for (int i = 0; i < ups; ++i)
            QTest::mouseClick(ui.up, Qt::LeftButton);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(ui.UpDown1, Qt::Key_Down);
        shownAfter = ui.Label1->text();
        (ok ? ui.Command1 : ui.Command2)->click();
    });

    QCOMPARE(title, QStringLiteral("Nombre de lignes du tableau"));
    QCOMPARE(shownAtLoad, QString::number(rowsBefore - 1));
    // The label stays between 1 and 100 whatever the number of clicks; for example 10 + 95 shows
    // 100.
    QCOMPARE(shownAfter, QString::number(std::clamp(rowsBefore - 1 + ups - downs, 1, 100)));
    QCOMPARE(m_table->Rows(), rowsAfter);
    // The grid model leaves out the header row, so it has one row fewer than the table.
    QCOMPARE(m_grid->model()->rowCount(), rowsAfter - 1);
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("5"));
    if (rowsAfter >= rowsBefore)
        QCOMPARE(m_table->TextMatrix(rowsBefore - 1, 8), QStringLiteral("9"));
    if (rowsAfter > rowsBefore)
        QCOMPARE(m_table->TextMatrix(rowsAfter - 1, 8), QString());
    // Rows removed are lost: growing again brings empty rows.
    QVERIFY(m_table->setRows(rowsBefore));
    // Growing back to rowsBefore after a shrink brings the last row back empty, not with its old
    // "9".
    if (rowsAfter < rowsBefore)
        QCOMPARE(m_table->TextMatrix(rowsBefore - 1, 8), QString());
}

void TestTableDialogs::nblignesMoreThan100Rows()
{
    // A configuration brought 150 rows: the dialog shows them and OK keeps them.
    QVERIFY(m_table->setRows(150));
    // Row 149 is the last of the 150 rows, so the check below shows whether OK dropped any row.
    m_table->setTextMatrix(149, 0, QStringLiteral("1"));
    {
        fnblignes dialog(m_table);
        const NblignesControls ui(&dialog);
        VZ_CONTROLS_FOUND(ui, &dialog);
        // The label shows 149 even though it is above the 100 that the up arrow can reach.
        QCOMPARE(ui.Label1->text(), QStringLiteral("149"));
        ui.Command1->click();
    }
    QCOMPARE(m_table->Rows(), 150);
    QCOMPARE(m_table->TextMatrix(149, 0), QStringLiteral("1"));

    // Using the control starts from its maximum.
    fnblignes dialog(m_table);
    const NblignesControls ui(&dialog);
    VZ_CONTROLS_FOUND(ui, &dialog);
    QTest::keyClick(ui.UpDown1, Qt::Key_Down);
    QCOMPARE(ui.Label1->text(), QStringLiteral("99"));
    ui.Command1->click();
    // The label showed 99 data rows, and the header row makes 100.
    QCOMPARE(m_table->Rows(), 100);
}

void TestTableDialogs::nblignesPainting()
{
    fnblignes dialog(m_table);
    const NblignesControls ui(&dialog);
    VZ_CONTROLS_FOUND(ui, &dialog);
    const Surface &surface = dialog.surface();
    // The surface is as wide as the dialog, so pixel positions read from it match dialog
    // coordinates.
    QCOMPARE(dialog.width(), surface.width());
    QCOMPARE(QFontInfo(dialog.font()).pointSize(), 10);
    QVERIFY(!dialog.font().bold());

    // Each text in grey, then in black one pixel up and to the left.
    const QColor grey(192, 192, 192);
    const int lineHeight = surface.TextHeight();
    QVERIFY(hasColour(surface, QRect(9, 9, surface.width() - 30, lineHeight), Qt::black));
    QVERIFY(hasColour(surface, QRect(10, 10, surface.width() - 30, lineHeight), grey));
    // Nothing black in the top 8 pixel rows: the first text starts at y 9.
    QVERIFY(!hasColour(surface, QRect(0, 0, surface.width(), 8), Qt::black));
    // The second line of text sits 20 pixels below the first, at y 29.
    QVERIFY(hasColour(surface, QRect(9, 29, 200, lineHeight), Qt::black));

    // "Nombre de lignes..." ends at the left edge of Label1, on its height.
    const QRect label = ui.Label1->geometry();
    // The 8-pixel strip just left of Label1, over its height, holds the end of the text in both
    // colours, and none of that black reaches into the label.
    QVERIFY(hasColour(surface, QRect(label.left() - 8, label.top(), 8, label.height()), Qt::black));
    QVERIFY(hasColour(surface, QRect(label.left() - 8, label.top(), 8, label.height()), grey));
    QVERIFY(!hasColour(surface, QRect(label.left(), label.top(), 40, label.height()), Qt::black));
    // Label1 shows its number in cyan on a mid grey.
    QCOMPARE(ui.Label1->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    QCOMPARE(ui.Label1->palette().color(QPalette::Window), QColor(128, 128, 128));
}

void TestTableDialogs::formatOptionFollowsFormatnum_data()
{
    QTest::addColumn<QString>("formatnum");
    QTest::addColumn<int>("selected"); // -1: none

    // selected is a 0-based option index: an empty pattern selects the third option, and a pattern
    // that matches none of the five leaves every option unchecked.
    QTest::newRow("free form") << "" << 2;
    QTest::newRow("2 decimals") << "########0.00" << 0;
    QTest::newRow("3 decimals") << "########0.000" << 1;
    QTest::newRow("3 significant") << "0.00E+00" << 3;
    QTest::newRow("4 significant") << "0.000E+00" << 4;
    QTest::newRow("sort pattern") << "#############################0.##############################"
                                  << -1;
}

void TestTableDialogs::formatOptionFollowsFormatnum()
{
    QFETCH(QString, formatnum);
    QFETCH(int, selected);

    m_table->setFormatnum(formatnum);
    Formatdonnees dialog(m_table);
    const FormatControls ui(&dialog);
    VZ_CONTROLS_FOUND(ui, &dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Format d'écritue des données dans le tableau"));
    for (int i = 0; i < Formatdonnees::Options; ++i) {
        QCOMPARE(ui.Option[std::size_t(i)]->isChecked(), i == selected);
        // The options are 24 pixels apart from y 56, so the fifth is at 56 + 4 × 24 = 152, the t5
        // used in formatPainting.
        QCOMPARE(ui.Option[std::size_t(i)]->y(), 56 + 24 * i);
    }
    QCOMPARE(ui.Option[3]->text(), QStringLiteral("Scientifique1: 3 chiffres significatifs"));

    // OK with nothing selected keeps the format and still rewrites the table.
    if (selected < 0) {
        // Text that is not a number is emptied when the table is rewritten, which shows that the
        // rewrite happened.
        m_table->setTextMatrix(1, 0, QStringLiteral("abc"));
        ui.Command1->click();
        QCOMPARE(m_table->formatnum(), formatnum);
        QCOMPARE(m_table->TextMatrix(1, 0), QString());
    }
}

void TestTableDialogs::formatChosenRewritesTable()
{
    // With the pattern 0.00E+00, "1234,5" becomes "1,23E+03" and "0,333333333333333" becomes
    // "3,33E-01". The text that is not a number is emptied, and the title in row 0 is left alone.
    m_table->setTextMatrix(1, 0, QStringLiteral("1234,5"));
    m_table->setTextMatrix(2, 0, QStringLiteral("pas un nombre"));
    m_table->setTextMatrix(3, 4, QStringLiteral("0,333333333333333"));
    m_table->setTextMatrix(0, 4, QStringLiteral("Titre"));

    openFromMenu<Formatdonnees>(m_panel, "formatsc", [](Formatdonnees *dialog) {
        const FormatControls ui(dialog);
        VZ_CONTROLS_FOUND(ui, dialog);
        // The option is clicked with the mouse at (6, 8) inside the button rather than checked in
        // code, so the choice goes through the button's own mouse handling.
        QTest::mouseClick(ui.Option[3], Qt::LeftButton, {}, QPoint(6, 8));
        ui.Command1->click();
    });
    QCOMPARE(m_table->formatnum(), QStringLiteral("0.00E+00"));
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("1,23E+03"));
    QCOMPARE(m_table->TextMatrix(2, 0), QString());
    QCOMPARE(m_table->TextMatrix(3, 4), QStringLiteral("3,33E-01"));
    QCOMPARE(m_table->TextMatrix(0, 4), QStringLiteral("Titre"));
    // Grid row 0 is table row 1, because the grid model leaves out the title row.
    QCOMPARE(m_grid->model()->index(0, 0).data().toString(), QStringLiteral("1,23E+03"));

    // Back to the free form: the value keeps the rounding of the previous format.
    openFromMenu<Formatdonnees>(m_panel, "formatsc", [](Formatdonnees *dialog) {
        const FormatControls ui(dialog);
        VZ_CONTROLS_FOUND(ui, dialog);
        QTest::mouseClick(ui.Option[2], Qt::LeftButton, {}, QPoint(6, 8));
        ui.Command1->click();
    });
    QCOMPARE(m_table->formatnum(), QString());
    // The free form works from the text stored by the previous format, so "1,23E+03" gives 1230,
    // not the 1234,5 that was first typed.
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("1230"));
    QCOMPARE(m_table->TextMatrix(3, 4), QStringLiteral("0,333"));
}

void TestTableDialogs::formatCancelChangesNothing()
{
    m_table->setTextMatrix(1, 0, QStringLiteral("0,333333333333333"));
    bool freeSelected = false;
    openFromMenu<Formatdonnees>(m_panel, "formatsc", [&](Formatdonnees *dialog) {
        const FormatControls ui(dialog);
        VZ_CONTROLS_FOUND(ui, dialog);
        // Records whether an empty formatnum opens the dialog on the free form before another
        // option is clicked.
        freeSelected = ui.Option[2]->isChecked();
        QTest::mouseClick(ui.Option[0], Qt::LeftButton, {}, QPoint(6, 8));
        // Command2 cancels: the option clicked before it must leave both formatnum and the cell
        // unchanged.
        ui.Command2->click();
    });
    QVERIFY(freeSelected);
    QCOMPARE(m_table->formatnum(), QString());
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("0,333333333333333"));
}

void TestTableDialogs::formatPainting()
{
    Formatdonnees dialog(m_table);
    const Surface &surface = dialog.surface();
    // t1 and t5 are the y positions of the first and fifth options, and d is the 24-pixel step
    // between option lines.
    const int t1 = 56, t5 = 152, d = 24;

    // t5 + d + 3 = 179 is below the table: grey shadow at its right and bottom, window colour
    // further left at x 252.
    QCOMPARE(surface.Point(553, t5 + d + 3), QColor(128, 128, 128)); // shadow, right
    QCOMPARE(surface.Point(400, t5 + d + 3), QColor(128, 128, 128)); // shadow, below
    QCOMPARE(surface.Point(252, t5 + d + 3), dialog.palette().color(QPalette::Window));
    QCOMPARE(surface.Point(545, t5 + d - 2), QColor(255, 255, 255)); // the table
    // t1 - d - 4 = 28 and t1 - 9 = 47 lie in the cyan header band, y 48 is its dark line, and y 49
    // is the white table.
    QCOMPARE(surface.Point(545, t1 - d - 4), QColor(0, 255, 255));   // header band
    QCOMPARE(surface.Point(545, t1 - 9), QColor(0, 255, 255));
    QCOMPARE(surface.Point(545, t1 - 8), QColor(0, 128, 128)); // its line
    QCOMPARE(surface.Point(545, t1 - 7), QColor(255, 255, 255));

    // Six texts in each of the three columns, one per option line.
    for (int x : {270, 370, 470})
        for (int line = -1; line < Formatdonnees::Options; ++line)
            QVERIFY2(hasInk(surface, QRect(x, t1 + line * d, 90, 16)),
                     qPrintable(QStringLiteral("%1, %2").arg(x).arg(line)));
    // The strip from x 251 to 268, left of the first text column, has no black pixel on the five
    // option lines.
    QVERIFY(!hasColour(surface, QRect(251, t1, 18, 100), Qt::black));
}

QTEST_MAIN(TestTableDialogs)
#include "tst_tabledialogs.moc"
