// The column menu's commands through their windows: the menu of the table
// panel, the sequence dialog arith with its typing rules and refusals, the
// expression and naming boxes, sorting and clearing, the opening of the
// calculator and the column calculation's progress window and messages.

#include "childlookup.h"
#include "table/arith.h"
#include "table/avancalc.h"
#include "table/columncommands.h"
#include "table/tablepanel.h"
#include "table/valuetable.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <QWindow>

#include <array>
#include <functional>

namespace {

// The item `name` of the panel's column menu menucol, or null.
QAction *columnItem(const TablePanel &panel, const QString &name)
{
    // The item is found by object name among the menu's children, and the result is null when the
    // panel has no menucol.
    const auto *menu = ChildLookup::named<QMenu>(&panel, QStringLiteral("menucol"));
    return menu ? menu->findChild<QAction *>(name) : nullptr;
}

// The controls of the dialog "Suite arithmétique", found by their names.
struct ArithControls
{
    // The fields are found as Text1(0) to Text1(2). Finder notes any missing name, so tests check
    // find.complete() before using these pointers.
    explicit ArithControls(const QWidget *dialog) : find(dialog)
    {
        for (int i = 0; i < 3; ++i)
            Text1[std::size_t(i)] = find.get<QLineEdit>(QStringLiteral("Text1(%1)").arg(i));
    }
    // find is declared first, so it exists when the default initialisers of Command1 and Command2
    // run. Those initialisers run before the constructor body fills Text1.
    ChildLookup::Finder find;
    std::array<QLineEdit *, 3> Text1{}; // first value, last value, increment
    QPushButton *Command1 = find.get<QPushButton>(QStringLiteral("Command1"));
    QPushButton *Command2 = find.get<QPushButton>(QStringLiteral("Command2"));
};

// Starts at row 1 because row 0 holds the column titles, and returns Rows() - 1 cells.
QStringList column(const ValueTable &table, int col)
{
    QStringList cells;
    for (int r = 1; r < table.Rows(); ++r)
        cells.append(table.TextMatrix(r, col));
    return cells;
}

// Only a visible window matches, so a hidden one with the same name is ignored.
QWidget *visibleTopLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Runs `act` on the first modal window of type T that comes up.
template <typename T> void whenModal(std::function<void(T *)> act, int tries = 1000)
{
    // Polls every 15 ms, up to 1000 times, because opening a modal window blocks the caller. The
    // timer keeps firing inside the modal window's own event loop.
    QTimer::singleShot(15, [act, tries] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (w && w->isVisible())
            act(w);
        else if (tries > 0)
            whenModal<T>(act, tries - 1);
    });
}

struct Box
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next message box with OK and records it.
void answerBox(Box &seen)
{
    // The box's contents are written into seen, which must outlive the box. Each call answers only
    // the next box.
    whenModal<QMessageBox>([&seen](QMessageBox *box) {
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        box->done(QMessageBox::Ok);
    });
}

// Types into a field key by key and leaves it with Tab.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

} // namespace

class TestColumnCommands : public QObject
{
    Q_OBJECT

private slots:
    void arithTyping_data();
    void arithTyping();
    void arithLeavingField_data();
    void arithLeavingField();
    void sequence_data();
    void sequence();
    void sequenceAnnuler();
    void menuCommands();
    void vexpress();
    void titrecol_data();
    void titrecol();
    void titleConfigurationsCannotHold_data();
    void titleConfigurationsCannotHold();
    void calculatorOpening();
    void progressWindow();
    void runColumnCalculation();
    void closingMessageAboveProgressWindow();
};

// clang-format off
void TestColumnCommands::arithTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // The field filters keys as they are typed: a point is shown as a comma, while digits, the
    // comma and the minus sign go through.
    QTest::newRow("point becomes comma") << "0.1"
                                         << "0,1";
    QTest::newRow("comma and minus") << "-2,5"
                                     << "-2,5";
    QTest::newRow("letters refused") << "1a2b"
                                     << "12";
    // The 'e' is dropped, so "1e3" becomes "13" and no exponent can be typed.
    QTest::newRow("exponent refused") << "1e3"
                                      << "13";
    QTest::newRow("signs refused") << "+3*2"
                                   << "32";
    QTest::newRow("blank refused") << "1 2"
                                   << "12";
}
// clang-format on

void TestColumnCommands::arithTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    ValueTable table;
    arith dialog(&table, 0);
    const ArithControls ui(&dialog);
    QVERIFY2(ui.find.complete(), ui.find.missing().constData());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    typeInto(ui.Text1[0], typed);
    QCOMPARE(ui.Text1[0]->text(), text);
    // Backspace removes exactly the last character shown, which confirms that the text holds only
    // the accepted keys.
    QTest::keyClick(ui.Text1[0], Qt::Key_Backspace);
    QCOMPARE(ui.Text1[0]->text(), text.chopped(1));
}

// clang-format off
void TestColumnCommands::arithLeavingField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // Leaving the field rewrites its value: 1.50 becomes "1,5", without the trailing zero.
    QTest::newRow("free form") << "1.50"
                               << "1,5";
    // Seven significant digits are kept, so 1234567,89 rounds to 1234568.
    QTest::newRow("seven digits") << "1234567.89"
                                  << "1234568";
    // Each key of "5-" is accepted, but the whole is not a number, so the field is cleared on
    // leaving.
    QTest::newRow("not a number") << "5-"
                                  << "";
    QTest::newRow("lone comma") << ","
                                << "";
    QTest::newRow("negative") << "-0.25"
                              << "-0,25";
}
// clang-format on

void TestColumnCommands::arithLeavingField()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    ValueTable table;
    // The table's two-decimal format would give "1,50", so the expected "1,5" shows that the field
    // does not apply it.
    table.setFormatnum(QStringLiteral("########0.00")); // the fields ignore it
    arith dialog(&table, 0);
    const ArithControls ui(&dialog);
    QVERIFY2(ui.find.complete(), ui.find.missing().constData());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The dialog is made active so that Tab really moves the focus, which triggers the rewrite.
    QApplication::setActiveWindow(&dialog);
    typeInto(ui.Text1[1], typed);
    QTest::keyClick(ui.Text1[1], Qt::Key_Tab);
    QVERIFY(!ui.Text1[1]->hasFocus());
    QCOMPARE(ui.Text1[1]->text(), text);
}

// The sequence through the menu item and its dialog: values written, or
// the refusal message with the dialog left open for correction.
// clang-format off
void TestColumnCommands::sequence_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("values");

    const QString invalidTitle = QStringLiteral("Erreur saisie");
    const QString invalid = QStringLiteral("Ces valeurs ne sont pas valides");
    const QString tooManyTitle = QString::fromUtf8("D\u00e9passement de capacit\u00e9");
    const QString tooMany = QStringLiteral("Le tableau ne peut avoir plus de 100 lignes");
    // Eleven values plus the title row grow the table to 12 rows. The tenths come out as "0,3" and
    // so on, without floating-point noise.
    QTest::newRow("0 to 1 by 0.1")
        << "0"
        << "1"
        << "0.1"
        << ""
        << "" << 12
        << QStringList{"0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9", "1"};
    // A hundred values fill 101 rows, and only the first two cells are compared.
    QTest::newRow("1 to 100") << "1"
                              << "100"
                              << "1"
                              << ""
                              << "" << 101 << QStringList{"1", "2"};
    // 101 values would exceed 100 lines, so the sequence is refused and the table keeps its 11
    // rows with an empty column.
    QTest::newRow("1 to 101") << "1"
                              << "101"
                              << "1" << tooManyTitle << tooMany << 11 << QStringList();
    // A sequence that counts down with a positive step is refused, and so is one with a step of
    // zero.
    QTest::newRow("5 to 1 by 1") << "5"
                                 << "1"
                                 << "1" << invalidTitle << invalid << 11 << QStringList();
    QTest::newRow("1 to 5 by 0") << "1"
                                 << "5"
                                 << "0" << invalidTitle << invalid << 11 << QStringList();
    // A negative step counts down, and five values fit in the existing ten data rows.
    QTest::newRow("10 to 0 by -2.5") << "10"
                                     << "0"
                                     << "-2.5"
                                     << ""
                                     << "" << 11 << QStringList{"10", "7,5", "5", "2,5", "0"};
    // An empty first value is read as 0.
    QTest::newRow("empty first") << ""
                                 << "3"
                                 << "1"
                                 << ""
                                 << "" << 11 << QStringList{"0", "1", "2", "3"};
}
// clang-format on

void TestColumnCommands::sequence()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, step);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(int, rows);
    QFETCH(QStringList, values);

    ValueTable table;
    // The menu acts on the current cell's column, so the values go to column 3.
    table.setCurrentCell(1, 3);
    TablePanel panel(&table);
    ColumnCommands commands(&table, &panel);
    commands.connectMenu(&panel);

    Box seen;
    bool stayedOpen = false;
    QString caption;
    // The handler is armed before the trigger because the trigger blocks while the dialog is open.
    whenModal<arith>([&](arith *dialog) {
        const ArithControls ui(dialog);
        // QVERIFY inside the lambda returns only from the lambda, so the dialog is rejected first
        // to let the trigger return.
        if (!ui.find.complete())
            dialog->reject(); // so that its opening returns
        QVERIFY2(ui.find.complete(), ui.find.missing().constData());
        caption = dialog->windowTitle();
        typeInto(ui.Text1[0], first);
        typeInto(ui.Text1[1], last);
        typeInto(ui.Text1[2], step);
        // The box handler is armed before the click because the click blocks while the message box
        // is open.
        if (!message.isEmpty())
            answerBox(seen);
        QTest::mouseClick(ui.Command1, Qt::LeftButton);
        // A dialog that is still visible after Command1 stayed open for correction, and Command2
        // then closes it.
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            QTest::mouseClick(ui.Command2, Qt::LeftButton);
    });
    QAction *suitar = columnItem(panel, QStringLiteral("suitar"));
    QVERIFY(suitar);
    suitar->trigger();

    QCOMPARE(caption, QString::fromUtf8("Suite arithm\u00e9tique"));
    QCOMPARE(stayedOpen, !message.isEmpty());
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, message);
    if (!message.isEmpty())
        QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(table.Rows(), rows);
    if (values.isEmpty())
        QCOMPARE(column(table, 3), QStringList(table.Rows() - 1, QString()));
    else
        QCOMPARE(column(table, 3).mid(0, values.size()), values);
}

void TestColumnCommands::sequenceAnnuler()
{
    ValueTable table;
    ColumnCommands commands(&table, nullptr);
    bool emptyAtOpening = false;
    whenModal<arith>([&](arith *dialog) {
        const ArithControls ui(dialog);
        if (!ui.find.complete())
            dialog->reject(); // so that its opening returns
        QVERIFY2(ui.find.complete(), ui.find.missing().constData());
        emptyAtOpening = ui.Text1[0]->text().isEmpty() && ui.Text1[1]->text().isEmpty() &&
                         ui.Text1[2]->text().isEmpty();
        typeInto(ui.Text1[0], QStringLiteral("1"));
        typeInto(ui.Text1[1], QStringLiteral("3"));
        typeInto(ui.Text1[2], QStringLiteral("1"));
        QTest::mouseClick(ui.Command2, Qt::LeftButton);
    });
    // Calls the command directly on column 0, with no panel.
    commands.suitar(0);
    QVERIFY(emptyAtOpening);
    // After Command2, the column stays empty: ten data rows, the default size.
    QCOMPARE(column(table, 0), QStringList(10, QString()));
}

// Clearing and sorting from the column menu of the panel.
void TestColumnCommands::menuCommands()
{
    ValueTable table;
    // Five rows means the title row and four data rows. Column 0 holds each row's starting number,
    // so the tests can see where the rows move.
    table.setRows(5);
    const QStringList keys{"3", "", "1", "2"};
    for (int r = 1; r <= 4; ++r) {
        table.setTextMatrix(r, 1, keys.at(r - 1));
        table.setTextMatrix(r, 0, QString::number(r));
    }
    table.setExprcol(1, QStringLiteral("C1 * 3"));
    TablePanel panel(&table);
    ColumnCommands commands(&table, &panel);
    commands.connectMenu(&panel);
    table.setCurrentCell(1, 1);
    VZ_CHILD(QMenu, menu, &panel, "menucol");

    menu->findChild<QAction *>(QStringLiteral("triertab"))->trigger();
    // The ascending sort moves whole rows and puts the empty cell last. The rows holding "1", "2"
    // and "3" started at rows 3, 4 and 1, which gives 3, 4, 1, 2 in column 0.
    QCOMPARE(column(table, 1), (QStringList{"1", "2", "3", ""}));
    QCOMPARE(column(table, 0), (QStringList{"3", "4", "1", "2"}));
    // The descending sort also leaves the empty cell last, and column 0 follows the rows to 1, 4,
    // 3, 2.
    menu->findChild<QAction *>(QStringLiteral("triertab2"))->trigger();
    QCOMPARE(column(table, 1), (QStringList{"3", "2", "1", ""}));
    QCOMPARE(column(table, 0), (QStringList{"1", "4", "3", "2"}));
    // Clearing empties only the values of the column: the row order, the expression and the title
    // "C2" stay.
    menu->findChild<QAction *>(QStringLiteral("effcol"))->trigger();
    QCOMPARE(column(table, 1), QStringList(4, QString()));
    QCOMPARE(column(table, 0), (QStringList{"1", "4", "3", "2"}));
    QCOMPARE(table.exprcol(1), QStringLiteral("C1 * 3"));
    QCOMPARE(table.TextMatrix(0, 1), QStringLiteral("C2"));
}

void TestColumnCommands::vexpress()
{
    ValueTable table;
    table.setExprcol(2, QStringLiteral("C1 * 2"));
    ColumnCommands commands(&table, nullptr);
    Box seen;
    answerBox(seen);
    // Column index 2 is shown as C3, because the names count from 1.
    commands.vexpress(2);
    QCOMPARE(seen.title, QStringLiteral("Expression de C3"));
    QCOMPARE(seen.text, QStringLiteral("C3 = C1 * 2"));
    QCOMPARE(seen.icon, QMessageBox::Information);
}

// clang-format off
void TestColumnCommands::titrecol_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("title");
    QTest::newRow("new name") << "V (mL)" << true << "V (mL)";
    QTest::newRow("blanks kept") << " P " << true << " P ";
    // An answer made only of blanks leaves the old title, while blanks around a name are kept.
    QTest::newRow("blank answer") << "   " << true << "Volume";
    QTest::newRow("cancelled") << "T (K)" << false << "Volume";
}
// clang-format on

void TestColumnCommands::titrecol()
{
    QFETCH(QString, answer);
    QFETCH(bool, accept);
    QFETCH(QString, title);
    ValueTable table;
    table.setTextMatrix(0, 4, QStringLiteral("Volume"));
    ColumnCommands commands(&table, nullptr);
    QString boxTitle;
    QString prompt;
    QString defaultText;
    whenModal<QInputDialog>([&](QInputDialog *box) {
        boxTitle = box->windowTitle();
        prompt = box->labelText();
        defaultText = box->textValue();
        // All the text is selected so that the typed answer replaces the default "Volume".
        auto *edit = box->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClicks(edit, answer);
        if (accept)
            box->accept();
        else
            box->reject();
    });
    commands.titrecol(4);
    QCOMPARE(boxTitle, QStringLiteral("Nommer C5"));
    QCOMPARE(prompt, QString::fromUtf8("Saisir le texte \u00e0 afficher pour la colonne C5"));
    QCOMPARE(defaultText, QStringLiteral("Volume"));
    QCOMPARE(table.TextMatrix(0, 4), title);
}

// clang-format off
void TestColumnCommands::titleConfigurationsCannotHold_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("refused");  // the character named; empty: no warning
    QTest::addColumn<QString>("second");   // the next answer; empty: cancelled
    QTest::addColumn<QString>("title");
    // 127 characters is refused and 126 is accepted. The "refused" column then holds the count,
    // which the warning names.
    const QString tooLong(127, u'x');
    QTest::newRow("theta") << QString::fromUtf8("\u03b8 (\u00b0C)") << QString::fromUtf8("\u03b8")
                           << QString::fromUtf8("theta (\u00b0C)")
                           << QString::fromUtf8("theta (\u00b0C)");
    // The prompt that asks again is cancelled, so the title stays "Volume".
    QTest::newRow("Delta, cancelled") << QString::fromUtf8("\u0394V") << QString::fromUtf8("\u0394")
                                      << QString() << "Volume";
    QTest::newRow("outside the basic plane")
        << QString::fromUtf8("V \U0001F600") << QString::fromUtf8("\U0001F600") << "V" << "V";
    QTest::newRow("127 characters") << tooLong << "127" << QString(126, u'x')
                                    << QString(126, u'x');
    // These characters raise no warning, and titleProblem also finds nothing in them.
    QTest::newRow("code page's own") << QString::fromUtf8("\u0153uvre \u20ac \u00e9t\u00e9 \u2030")
                                     << QString() << QString()
                                     << QString::fromUtf8("\u0153uvre \u20ac \u00e9t\u00e9 \u2030");
}
// clang-format on

// "Nommer" warns of a title that no configuration could then be saved
// with, and asks again with that answer to correct; the title changes only
// to one that can be saved.
void TestColumnCommands::titleConfigurationsCannotHold()
{
    QFETCH(QString, answer);
    QFETCH(QString, refused);
    QFETCH(QString, second);
    QFETCH(QString, title);
    ValueTable table;
    table.setTextMatrix(0, 4, QStringLiteral("Volume"));
    ColumnCommands commands(&table, nullptr);
    Box warning;
    QString proposedAgain;
    bool askedAgain = false;
    whenModal<QInputDialog>([&](QInputDialog *box) {
        box->setTextValue(answer);
        if (!refused.isEmpty()) {
            answerBox(warning);
            // Armed before the first box is accepted. Its timer fires only after this callback
            // returns, when that box has closed, so it finds the dialog that asks again.
            whenModal<QInputDialog>([&](QInputDialog *again) {
                askedAgain = true;
                proposedAgain = again->textValue();
                again->setTextValue(second);
                if (second.isEmpty())
                    again->reject();
                else
                    again->accept();
            });
        }
        box->accept();
    });
    commands.titrecol(4);
    QCOMPARE(table.TextMatrix(0, 4), title);
    QCOMPARE(askedAgain, !refused.isEmpty());
    if (refused.isEmpty()) {
        QVERIFY(warning.text.isEmpty());
        // Without a warning, titleProblem also reports nothing for the same answer.
        QVERIFY(ColumnCommands::titleProblem(answer).isEmpty());
        return;
    }
    QCOMPARE(warning.title, QStringLiteral("Nommer C5"));
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QVERIFY2(warning.text.contains(refused), qPrintable(warning.text));
    // The prompt that asks again offers the refused answer for editing.
    QCOMPARE(proposedAgain, answer);
}

// "Calculer" and "Recalculer" ask the main window to open the calculator.
void TestColumnCommands::calculatorOpening()
{
    ValueTable table;
    TablePanel panel(&table);
    ColumnCommands commands(&table, &panel);
    commands.connectMenu(&panel);
    QList<QPair<int, bool>> openings;
    table.setCurrentCell(1, 6);
    QAction *calcutab = columnItem(panel, QStringLiteral("calcutab"));
    QAction *recalc = columnItem(panel, QStringLiteral("recalc"));
    QVERIFY(calcutab && recalc);
    // This trigger emits with nothing connected, so openings records only the next two triggers.
    calcutab->trigger(); // not wired yet
    connect(&commands, &ColumnCommands::calculatorRequested, [&](int col, bool recalcule) {
        openings.append({col, recalcule});
    });
    calcutab->trigger();
    recalc->trigger();
    // Both triggers open the calculator on the current column, 6: false for Calculer and true for
    // Recalculer.
    QCOMPARE(openings, (QList<QPair<int, bool>>{{6, false}, {6, true}}));
}

void TestColumnCommands::progressWindow()
{
    avancalc window;
    VZ_CHILD(QLabel, label, &window, "Label1");
    VZ_CHILD(QProgressBar, bar, &window, "PBar");
    QCOMPARE(label->text(), QStringLiteral("Patience: calculs en cours..."));
    QCOMPARE(bar->minimum(), 0);
    // The window is a frameless tool window, and showCentred leaves it non-modal.
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.windowFlags() & Qt::Tool);
    window.showCentred();
    QVERIFY(window.isVisible());
    QVERIFY(!window.isModal());
    // setProgress takes the value and then the maximum.
    window.setProgress(7, 20);
    QCOMPARE(bar->maximum(), 20);
    QCOMPARE(bar->value(), 7);
}

// The calculation as the calculator's EXE runs it: the progress window is
// up, without blocking, while rows are computed; the closing message; the
// progress window closed.
void TestColumnCommands::runColumnCalculation()
{
    ValueTable table;
    // Only rows 1 and 3 have a value in C1. The evaluator gets the expression with that value put
    // in, such as "1 + 1".
    table.setRows(5);
    table.setTextMatrix(1, 0, QStringLiteral("1"));
    table.setTextMatrix(3, 0, QStringLiteral("3"));
    QList<int> barValues;
    bool progressUp = false;
    bool modalDuringRows = true;
    Box seen;
    answerBox(seen);
    // The result column is 1, so the results land in C2, and the return value counts the rows left
    // uncalculated.
    const int failed = ColumnCommands::runColumnCalculation(
        nullptr, table, 1, QStringLiteral("C1 + 1"),
        [&](const QString &text) -> std::optional<double> {
            QWidget *window = visibleTopLevel(QStringLiteral("avancalc"));
            progressUp = window != nullptr;
            if (window) {
                barValues.append(window->findChild<QProgressBar *>()->value());
                modalDuringRows = modalDuringRows && window->isModal();
            }
            if (text == QLatin1String("1 + 1"))
                return 2.0;
            if (text == QLatin1String("3 + 1"))
                return 4.0;
            return std::nullopt;
        });
    QCOMPARE(failed, 2);
    QVERIFY(progressUp);
    QVERIFY(!modalDuringRows);
    // The evaluator ran with the window up only for rows 1 and 3, with the bar at 1 and 3. Rows 2
    // and 4 stay empty and make up the 2 failures.
    QCOMPARE(barValues, (QList<int>{1, 3}));
    QCOMPARE(column(table, 1), (QStringList{"2", "", "4", ""}));
    QCOMPARE(seen.title, QString::fromUtf8("Calcul termin\u00e9"));
    // The message starts with a blank and uses the Critical icon because some rows failed.
    QCOMPARE(seen.text, QString::fromUtf8(" 2 valeurs n'ont pas \u00e9t\u00e9 calcul\u00e9es."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY(!visibleTopLevel(QStringLiteral("avancalc")));
}

// The progress window stays on top of every window until the message has
// been answered: the message must come above it, and take the keyboard, or
// the program looks frozen with its message hidden.
void TestColumnCommands::closingMessageAboveProgressWindow()
{
    // The main window is shown and active before the calculation starts, and it is passed as the
    // parent.
    QWidget mainWindow;
    mainWindow.resize(800, 600);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    ValueTable table;
    table.setRows(3);
    table.setTextMatrix(1, 0, QStringLiteral("1"));

    bool progressUp = false;
    bool childOfProgress = false;
    bool staysOnTop = false;
    bool active = false;
    bool inScreen = false;
    // The box must be transient for the progress window, carry the stay-on-top flag, become active
    // within 2 s and lie fully inside the screen's available area.
    whenModal<QMessageBox>([&](QMessageBox *box) {
        QWidget *progress = visibleTopLevel(QStringLiteral("avancalc"));
        progressUp = progress != nullptr;
        childOfProgress = progress && box->windowHandle() &&
                          box->windowHandle()->transientParent() == progress->windowHandle();
        staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        active = QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000);
        inScreen = box->screen() && box->screen()->availableGeometry().contains(box->frameGeometry());
        box->done(QMessageBox::Ok);
    });
    const int failed = ColumnCommands::runColumnCalculation(
        &mainWindow, table, 2, QStringLiteral("C1 * 2"),
        [](const QString &) -> std::optional<double> { return std::nullopt; });
    QCOMPARE(failed, 2);
    QVERIFY(progressUp);
    QVERIFY(childOfProgress);
    QVERIFY(staysOnTop);
    QVERIFY(active);
    QVERIFY(inScreen);
    QVERIFY(!visibleTopLevel(QStringLiteral("avancalc")));
}

QTEST_MAIN(TestColumnCommands)
#include "tst_columncommands.moc"
