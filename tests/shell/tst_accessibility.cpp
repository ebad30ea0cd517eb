// Mouse clicks go through the window system, which drops them on a window
// that a modal window blocks.
#define QTEST_QPA_MOUSE_HANDLING

#include "childlookup.h"
#include "exercises/exercisemenu.h"
#include "exercises/textpanel.h"
#include "output/menuf.h"
#include "shell/aboutwindow.h"
#include "shell/feuillep.h"
#include "table/tablepanel.h"
#include "table/valuegrid.h"
#include "table/valuetable.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <utility>

// What a screen reader and a keyboard-only user get from every window: a
// name on every control, Enter and Escape in every dialog, the column menu
// from the keyboard.
namespace {

using Act = std::function<void(QWidget *)>;

// Roles that must carry a name. Any other role is skipped by collectUnnamed even when its name is
// empty.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// The visible controls under `iface` that a screen reader would announce
// without a name.
void collectUnnamed(QAccessibleInterface *iface, QStringList &unnamed, int depth = 0)
{
    // Stops on a null or invalid interface. Also stops more than 50 levels down, which bounds the
    // recursion however the accessible tree is built.
    if (!iface || !iface->isValid() || depth > 50)
        return;
    QObject *object = iface->object();
    // An invisible node is dropped with its whole subtree, so a hidden control is never reported
    // even if its children claim to be visible.
    if (iface->state().invisible)
        return;
    // A name of only whitespace counts as empty. Each entry gives the class name, the object name
    // and the role in hex. For example, a nameless QPushButton with object name "ok" reads
    // QPushButton "ok" (role 0x2b).
    if (isControl(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
        unnamed << QStringLiteral("%1 \"%2\" (role 0x%3)")
                       .arg(object ? QString::fromLatin1(object->metaObject()->className())
                                   : QStringLiteral("?"),
                            object ? object->objectName() : QString(),
                            QString::number(iface->role(), 16));
    }
    // Depth-first over every child, one level deeper each time.
    for (int i = 0; i < iface->childCount(); ++i)
        collectUnnamed(iface->child(i), unnamed, depth + 1);
}

// Pollers left from a finished case stop at the next one.
int generation = 0;

// Runs `act` on the first widget `find` returns, polling the event loop.
void whenShown(std::function<QWidget *()> find, Act act, int triesLeft = 400,
               int started = generation)
{
    // Each try waits 10 ms, so with the default 400 tries a widget is looked for over about four
    // seconds before the poller gives up without a word. `started` takes the value of generation
    // at the first call and is passed on unchanged to each retry. Once Session::open bumps
    // generation, every pending retry from that case returns without calling find.
    QTimer::singleShot(10, [=] {
        if (started != generation)
            return;
        // act runs once, on the first hit, and the polling ends there.
        if (QWidget *widget = find())
            act(widget);
        else if (triesLeft > 0)
            whenShown(find, act, triesLeft - 1, started);
    });
}

// The finder accepts the active modal widget only if it is visible and inherits className by
// meta-object name, so a subclass matches too. The name is converted to Latin-1 once and kept in
// the lambda, so constData stays valid on every call.
std::function<QWidget *()> modalOfClass(const QString &className)
{
    return [name = className.toLatin1()]() -> QWidget * {
        QWidget *modal = QApplication::activeModalWidget();
        return modal && modal->inherits(name.constData()) && modal->isVisible() ? modal : nullptr;
    };
}

// Only a QMenu counts. Any other pop-up gives null, so whenShown keeps waiting.
QWidget *popupMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Runs `act` on the window, then closes it if it is still open.
Act thenClose(Act act)
{
    return [act](QWidget *widget) {
        // QPointer becomes null if act deletes the window, and the close below is then skipped. A
        // window that act already closed fails isVisible and is also left alone.
        QPointer<QWidget> shown(widget);
        act(widget);
        if (shown && shown->isVisible())
            shown->close();
    };
}

// Chooses the item `name` of a shown pop-up menu with the keyboard.
Act chooseItem(const QString &name)
{
    // Items are matched by object name, not by visible text. Making the item active and pressing
    // Return chooses it as a keyboard user would. If no item has that name the menu is closed
    // unused, so the dialog behind it never shows and open ends with its warning.
    return [name](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        for (QAction *action : menu->actions()) {
            if (action->objectName() == name) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    };
}

// Each name here gets a row in everyControlHasAName and is opened through Session::open. Machine
// has no branch of its own there and opens through the final branch's Command8 button.
const QStringList &windows()
{
    static const QStringList names = {
        QStringLiteral("feuilleP"),  QStringLiteral("menutableau"),
        QStringLiteral("menucol"),   QStringLiteral("optionexo"),
        QStringLiteral("fnblignes"), QStringLiteral("Formatdonnees"),
        QStringLiteral("arith"),     QStringLiteral("QInputDialog"),
        QStringLiteral("grapheur"),  QStringLiteral("GraphRangesDialog"),
        QStringLiteral("ouvrir"),    QStringLiteral("enregistrer"),
        QStringLiteral("confimp"),   QStringLiteral("Machine"),
        QStringLiteral("Fichexo"),   QStringLiteral("AboutWindow"),
    };
    return names;
}

// The main window with its table shown, as after a click on "&Tableau",
// and the parts of it the cases use. A case starts by checking that every
// part was found (missing names them).
struct Session
{
    // The main window under test. The pointers below are set in the constructor to its children.
    feuilleP w;
    // Receives the PDF that printing writes. The folder goes away with the session.
    QTemporaryDir dir;
    TablePanel *tablePanel = nullptr;  // Frame4
    ValueGrid *tableGrid = nullptr;    // MSFlexGrid1
    QToolButton *menuButton = nullptr; // Image5
    TextPanel *textPanel = nullptr;
    // The descriptions of the parts not found, each followed by "; ". It is empty when all five
    // were found.
    QString missing;

    Session()
    {
        // The wait lets the clicks below reach a shown window through the window system. A failure
        // only warns, and the later checks then tell what is missing.
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            qWarning("main window not exposed");
        // The click on Check1 shows the table before its parts are looked up.
        QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("Check1")), Qt::LeftButton);
        tablePanel = ChildLookup::only<TablePanel>(&w);
        tableGrid = ChildLookup::named<ValueGrid>(tablePanel, QStringLiteral("MSFlexGrid1"));
        menuButton = ChildLookup::named<QToolButton>(tablePanel, QStringLiteral("Image5"));
        textPanel = ChildLookup::only<TextPanel>(&w);
        // Prints go to a file, never to a printer of the machine.
        auto *copies = ChildLookup::waitForOnly<menuf>(&w);
        // Without the copy window, printing is left as it is, and the copy window is named in
        // missing below.
        if (copies) {
            QPrinter &printer = copies->printer();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        }
        // Each pointer is paired with its description, and each null one adds that description to
        // missing. A case that stops on missing therefore names every absent part at once, e.g.
        // "its grid MSFlexGrid1; the text panel; ".
        const std::pair<const void *, const char *> parts[] = {
            {tablePanel, "the table panel Frame4"},
            {tableGrid, "its grid MSFlexGrid1"},
            {menuButton, "its menu button Image5"},
            {textPanel, "the text panel"},
            {copies, "the copy window menuf"}};
        for (const auto &[part, name] : parts)
            if (!part)
                missing += QLatin1String(name) + QLatin1String("; ");
    }

    TablePanel *panel() { return tablePanel; }
    ValueGrid *grid() { return tableGrid; }

    void clickTitle(int col)
    {
        // Clicks the middle of column col's title in viewport coordinates. For example, a section
        // starting at x 100 and 80 wide is clicked at x 140, half the header's height down.
        QHeaderView *titles = grid()->horizontalHeader();
        const QPoint at(titles->sectionViewportPosition(col) + titles->sectionSize(col) / 2,
                        titles->height() / 2);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
    }

    // Opens `window` the way a user does, runs `act` on it and closes it.
    void open(const QString &window, const Act &act)
    {
        // Whatever happens, nothing stays open.
        QTimer watchdog;
        // Fires after 8 s, which is longer than the 5 s wait below. It also fires inside any
        // nested event loop a modal dialog runs. It closes the active pop-up, then each active
        // modal in turn. It stops when a close leaves the same modal active, since that loop would
        // otherwise never end.
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            while (QWidget *modal = QApplication::activeModalWidget()) {
                modal->close();
                if (QApplication::activeModalWidget() == modal)
                    break;
            }
        });
        watchdog.start(8000);

        bool done = false;
        // Wraps act so that done is set only after act returns, and the window is closed
        // afterwards if still open. done is what the wait at the end polls.
        const Act closing = thenClose([&done, act](QWidget *shown) {
            act(shown);
            done = true;
        });
        // The main window is already shown, so act runs at once, without a poller.
        if (window == QLatin1String("feuilleP")) {
            act(&w);
            done = true;
        } else if (window == QLatin1String("menutableau")) {
            // The poller is armed before the click, since the click may not return until the
            // window it opens has been closed.
            whenShown(popupMenu, closing);
            QTest::mouseClick(menuButton, Qt::LeftButton);
        } else if (window == QLatin1String("menucol")) {
            whenShown(popupMenu, closing);
            clickTitle(0);
        } else if (window == QLatin1String("optionexo")) {
            whenShown(popupMenu, closing);
            // A click on the exercise tab BTEXO opens the optionexo menu.
            QTest::mouseClick(textPanel->findChild<QLabel *>(QStringLiteral("BTEXO")),
                              Qt::LeftButton);
        } else if (window == QLatin1String("fnblignes") ||
                   window == QLatin1String("Formatdonnees") ||
                   window == QLatin1String("grapheur")) {
            // The item of the table menu that opens each dialog: nblignes for fnblignes, formatsc
            // for Formatdonnees, repgraphe for grapheur. Two pollers run side by side. The second
            // finds its dialog only once the dialog is the active modal.
            const QString item = window == QLatin1String("fnblignes")       ? "nblignes"
                                 : window == QLatin1String("Formatdonnees") ? "formatsc"
                                                                            : "repgraphe";
            whenShown(popupMenu, chooseItem(item));
            whenShown(modalOfClass(window), closing);
            QTest::mouseClick(menuButton, Qt::LeftButton);
        } else if (window == QLatin1String("GraphRangesDialog")) {
            whenShown(popupMenu, chooseItem(QStringLiteral("repgraphe")));
            whenShown(modalOfClass(QStringLiteral("grapheur")),
                      thenClose([closing](QWidget *graph) {
                          whenShown(modalOfClass(QStringLiteral("GraphRangesDialog")), closing);
                          QPushButton *ranges = nullptr;
                          // If several buttons match, the last one found is clicked.
                          for (QPushButton *b : graph->findChildren<QPushButton *>())
                              if (b->text().startsWith(QStringLiteral("Choisir les")))
                                  ranges = b;
                          if (ranges)
                              QTest::mouseClick(ranges, Qt::LeftButton);
                      }));
            QTest::mouseClick(menuButton, Qt::LeftButton);
        } else if (window == QLatin1String("arith") || window == QLatin1String("QInputDialog")) {
            // Both dialogs come from the title menu of column 1: suitar opens arith, titrecol
            // opens the QInputDialog.
            const QString item =
                window == QLatin1String("arith") ? QStringLiteral("suitar") : "titrecol";
            whenShown(popupMenu, chooseItem(item));
            whenShown(modalOfClass(window), closing);
            clickTitle(1);
        } else if (window == QLatin1String("AboutWindow")) {
            // The window's own menu, opened with the menu key; "À propos"
            // is its last item.
            whenShown(popupMenu, [](QWidget *popup) {
                QTest::keyClick(popup, Qt::Key_Up);
                QTest::keyClick(popup, Qt::Key_Return);
            });
            whenShown(modalOfClass(window), closing);
            // A context-menu event with reason Keyboard, as the menu key gives. It is sent
            // straight to the window at the point (400, 300) and that point's global position.
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(400, 300),
                                      w.mapToGlobal(QPoint(400, 300)));
            QApplication::sendEvent(&w, &menuKey);
        } else if (window == QLatin1String("Fichexo")) {
            whenShown(modalOfClass(QStringLiteral("Fichexo")), closing);
            // Fichexo opens from the openexo action, triggered directly rather than through a
            // click.
            w.findChild<QAction *>(QStringLiteral("openexo"))->trigger();
        } else {
            // ouvrir, enregistrer and confimp each open from their own tool button. Any other name
            // falls through to Command8.
            QToolButton *button = window == QLatin1String("ouvrir")        ? w.findChild<QToolButton *>(QStringLiteral("Command2"))
                                  : window == QLatin1String("enregistrer") ? w.findChild<QToolButton *>(QStringLiteral("Command11"))
                                  : window == QLatin1String("confimp")     ? w.findChild<QToolButton *>(QStringLiteral("Command10"))
                                                                           : w.findChild<QToolButton *>(QStringLiteral("Command8"));
            whenShown(modalOfClass(window), closing);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // A pop-up menu opens without waiting.
        if (!QTest::qWaitFor([&done] { return done; }, 5000))
            qWarning("%s not reached", qPrintable(window));
        // Bumping generation retires every poller still pending from this case, such as a poller
        // whose window never showed.
        ++generation;
    }
};

} // namespace

// Each case builds its own Session, so every row starts from a freshly shown main window with its
// table.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void everyControlHasAName_data();
    void everyControlHasAName();
    void dialogsAnswerEnterAndEscape_data();
    void dialogsAnswerEnterAndEscape();
    void menuKeyOpensTheMenuOfTheCurrentCell_data();
    void menuKeyOpensTheMenuOfTheCurrentCell();
    void tabGoesThroughTheMainWindowInOrder();
    void exerciseTabOpensItsMenuFromTheKeyboard_data();
    void exerciseTabOpensItsMenuFromTheKeyboard();
};

// One row per name in windows(), tagged with that name.
void TestAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : windows())
        QTest::newRow(qPrintable(window)) << window;
}

// Fails first if open never reached the window, then lists each unnamed control found under its
// accessible interface.
void TestAccessibility::everyControlHasAName()
{
    QFETCH(QString, window);
    Session s;
    // Stopping here keeps open from using a part that was not found.
    QVERIFY2(s.missing.isEmpty(), qPrintable(s.missing));
    bool reached = false;
    QStringList unnamed;
    s.open(window, [&](QWidget *shown) {
        reached = true;
        collectUnnamed(QAccessible::queryAccessibleInterface(shown), unnamed);
    });
    QVERIFY(reached);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
}

// Each row names a dialog, the key pressed in it and the event expected. The event is "accepted"
// or "rejected" from the dialog's result, "message" when a QMessageBox showed, or "clicked " plus
// the object name of a button that reported a click. arith is also tried with the keypad's
// Key_Enter.
void TestAccessibility::dialogsAnswerEnterAndEscape_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("outcome");
    const int enter = Qt::Key_Return;
    const int escape = Qt::Key_Escape;
    QTest::newRow("fnblignes Entrée") << "fnblignes" << enter << "accepted";
    QTest::newRow("fnblignes Échap") << "fnblignes" << escape << "rejected";
    QTest::newRow("Formatdonnees Entrée") << "Formatdonnees" << enter << "accepted";
    QTest::newRow("Formatdonnees Échap") << "Formatdonnees" << escape << "rejected";
    QTest::newRow("arith Entrée") << "arith" << enter << "accepted";
    QTest::newRow("arith pavé Entrée") << "arith" << int(Qt::Key_Enter) << "accepted";
    QTest::newRow("arith Échap") << "arith" << escape << "rejected";
    QTest::newRow("Nommer Entrée") << "QInputDialog" << enter << "accepted";
    QTest::newRow("Nommer Échap") << "QInputDialog" << escape << "rejected";
    QTest::newRow("échelles Entrée") << "GraphRangesDialog" << enter << "accepted";
    QTest::newRow("échelles Échap") << "GraphRangesDialog" << escape << "rejected";
    QTest::newRow("grapheur Échap") << "grapheur" << escape << "rejected";
    QTest::newRow("ouvrir Entrée") << "ouvrir" << enter << "message";
    QTest::newRow("ouvrir Échap") << "ouvrir" << escape << "rejected";
    QTest::newRow("enregistrer Entrée") << "enregistrer" << enter << "message";
    QTest::newRow("enregistrer Échap") << "enregistrer" << escape << "rejected";
    QTest::newRow("confimp Entrée") << "confimp" << enter << "clicked Command1";
    QTest::newRow("confimp Échap") << "confimp" << escape << "rejected";
    QTest::newRow("Fichexo Entrée") << "Fichexo" << enter << "clicked ouvreur";
    QTest::newRow("Fichexo Échap") << "Fichexo" << escape << "rejected";
}

void TestAccessibility::dialogsAnswerEnterAndEscape()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(QString, outcome);
    Session s;
    QVERIFY2(s.missing.isEmpty(), qPrintable(s.missing));
    QStringList events;
    s.open(window, [&](QWidget *shown) {
        // A window that is no QDialog records nothing, so its row fails with an empty event list.
        auto *dialog = qobject_cast<QDialog *>(shown);
        if (!dialog)
            return;
        // Every button's click is recorded by object name. The dialog is the connection's context,
        // so the connection ends with the dialog.
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            QObject::connect(button, &QAbstractButton::clicked, dialog,
                             [&events, button] { events << "clicked " + button->objectName(); });
        }
        if (window == QLatin1String("arith")) {
            // A sequence that fits the table: 1, 2, 3.
            const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
            const QStringList values = {QStringLiteral("1"), QStringLiteral("3"),
                                        QStringLiteral("1")};
            // The fields take the values in findChildren order. Extra fields are left as they are.
            // The text is typed rather than set, so the fields' own key handling runs.
            for (int i = 0; i < fields.size() && i < values.size(); ++i) {
                fields[i]->setFocus();
                QTest::keyClicks(fields[i], values[i]);
            }
        }
        if (window == QLatin1String("ouvrir")) {
            // A file that is not there: opening it is refused.
            if (auto *chosen = dialog->findChild<QLineEdit *>(QStringLiteral("ficharge")))
                chosen->setText(QStringLiteral("/nulle/part/absent.P04"));
        }
        if (window == QLatin1String("enregistrer")) {
            // No name: the save refuses, and writes nothing.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("Text1")))
                name->clear();
        }
        // A refusal of what the dialog holds says the default command ran.
        whenShown(modalOfClass(QStringLiteral("QMessageBox")), [&events](QWidget *box) {
            events << QStringLiteral("message");
            box->close();
        });
        // The key goes to the focused widget when it lies inside the dialog, as with a real
        // keyboard. Otherwise it goes to the dialog itself.
        QWidget *target =
            QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget())
                ? QApplication::focusWidget()
                : dialog;
        QTest::keyClick(target, Qt::Key(key));
        // A dialog still shown after the key records no result. thenClose then closes it.
        if (!dialog->isVisible())
            events << (dialog->result() == QDialog::Accepted ? QStringLiteral("accepted")
                                                             : QStringLiteral("rejected"));
    });
    // Only membership matters. For example, confimp with Enter passes once "clicked Command1" is
    // recorded, whatever else was recorded with it.
    QVERIFY2(events.contains(outcome), qPrintable(events.join(QStringLiteral(", "))));
}

// On the title row the column menu menucol is expected, its first item naming the column:
// "Calculer C3" for zero-based column 2. On a cell the table menu menutableau is expected,
// starting with "Nombre de lignes".
void TestAccessibility::menuKeyOpensTheMenuOfTheCurrentCell_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("onTitle");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("firstItem");
    QTest::newRow("menu, titre") << int(Qt::Key_Menu) << 0 << true << "menucol"
                                 << "Calculer C3";
    QTest::newRow("Maj+F10, titre")
        << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true << "menucol"
        << "Calculer C3";
    QTest::newRow("menu, cellule") << int(Qt::Key_Menu) << 0 << false << "menutableau"
                                   << "Nombre de lignes";
    QTest::newRow("Maj+F10, cellule")
        << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false << "menutableau"
        << "Nombre de lignes";
}

void TestAccessibility::menuKeyOpensTheMenuOfTheCurrentCell()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, onTitle);
    QFETCH(QString, menu);
    QFETCH(QString, firstItem);
    Session s;
    QVERIFY2(s.missing.isEmpty(), qPrintable(s.missing));
    ValueGrid *grid = s.grid();
    ValueTable *table = s.panel()->table();
    grid->setFocus();
    // Keys only: from the first cell, two columns to the right.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right);
    // Col is zero-based, so two presses from column 0 give 2.
    QCOMPARE(table->Col(), 2);
    if (onTitle) {
        QTest::keyClick(grid, Qt::Key_Up); // from the first row to the title
        // Row 0 is the title row.
        QCOMPARE(table->Row(), 0);
        QCOMPARE(table->Col(), 2);
    }
    QString opened;
    QString first;
    // Records the menu's object name and the text of its first item, then closes the menu with
    // Escape as a keyboard user would.
    whenShown(popupMenu, [&](QWidget *popup) {
        opened = popup->objectName();
        auto *shown = qobject_cast<QMenu *>(popup);
        if (!shown->actions().isEmpty())
            first = shown->actions().first()->text();
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Waits until no pop-up is active, so opened and first are already set when they are compared.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(opened, menu);
    QCOMPARE(first, firstItem);
    // Down from the title goes back to the first row, where typing writes.
    if (onTitle) {
        // Row 1 is the first data row. The 5 typed there lands in cell (1, 2), while the title at
        // (0, 2) keeps its text C3.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(table->Row(), 1);
        QTest::keyClick(grid, Qt::Key_5);
        QCOMPARE(table->TextMatrix(1, 2), QStringLiteral("5"));
        QCOMPARE(table->TextMatrix(0, 2), QStringLiteral("C3"));
    }
}

// Presses Tab from Command2 and records the name of each focused widget. The walk stops at the
// first repeated name, on reaching the text panel, after 40 steps, or when no widget has focus.
void TestAccessibility::tabGoesThroughTheMainWindowInOrder()
{
    Session s;
    QVERIFY2(s.missing.isEmpty(), qPrintable(s.missing));
    // Keyboard focus follows the active window, so activation is awaited first.
    s.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    auto *first = s.w.findChild<QToolButton *>(QStringLiteral("Command2"));
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    QStringList visited;
    for (int i = 0; i < 40 && QApplication::focusWidget(); ++i) {
        QWidget *focused = QApplication::focusWidget();
        const QString name = focused->objectName();
        visited << name;
        // The repeated name stays in visited, so a loop that never reaches the text panel fails
        // the comparison below.
        if (visited.count(name) > 1)
            break;
        if (s.textPanel->isAncestorOf(focused))
            break; // the text takes Tab as a character
        // In the grid Tab goes from cell to cell; from the title row it
        // leaves the grid.
        if (focused == s.grid())
            while (s.panel()->table()->Row() > 0)
                QTest::keyClick(focused, Qt::Key_Up);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    // The first 16 focused widgets must be exactly these, in this order, ending with the grid.
    const QStringList expected = {
        "Command2", "Command11", "Command4", "Command10", "Check1",  "Command8",
        "Command9", "Command7",  "Command1", "piston",    "thermo",  "sliderT",
        "Slidernb", "poigaz",    "poivide",  s.grid()->objectName()};
    QVERIFY2(visited.mid(0, expected.size()) == expected, qPrintable(visited.join(", ")));
    // Then the text panel.
    QVERIFY2(visited.size() > expected.size(), qPrintable(visited.join(", ")));
    // The walk must end with focus inside the text panel.
    QWidget *last = QApplication::focusWidget();
    QVERIFY2(last && s.textPanel->isAncestorOf(last), qPrintable(visited.join(", ")));
}

// Return, Space, the menu key and Shift+F10 must each open the menu.
void TestAccessibility::exerciseTabOpensItsMenuFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Entrée") << int(Qt::Key_Return) << 0;
    QTest::newRow("Espace") << int(Qt::Key_Space) << 0;
    QTest::newRow("menu") << int(Qt::Key_Menu) << 0;
    QTest::newRow("Maj+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TestAccessibility::exerciseTabOpensItsMenuFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Session s;
    QVERIFY2(s.missing.isEmpty(), qPrintable(s.missing));
    s.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    // BTEXO is a QLabel, so it takes focus only if its policy includes TabFocus.
    auto *tab = s.textPanel->findChild<QLabel *>(QStringLiteral("BTEXO"));
    QVERIFY(tab->focusPolicy() & Qt::TabFocus);
    tab->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tab->hasFocus());
    QVERIFY(tab->frameStyle() != QFrame::NoFrame); // the focus shows
    QString opened;
    whenShown(popupMenu, [&opened](QWidget *popup) {
        opened = popup->objectName();
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    QTest::keyClick(tab, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Waits for the poller to have run. The menu expected is optionexo, the one a click on the tab
    // opens in Session::open.
    QTRY_COMPARE(opened, QStringLiteral("optionexo"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
