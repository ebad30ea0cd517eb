// The table panel through its real controls: keys typed into the grid, cells
// left by clicks, arrows, Tab and loss of focus, the two pop-up menus with
// their captions and enabled items, the row commands and "Effacer tableau".

#include "table/tablepanel.h"
#include "table/valuegrid.h"
#include "table/valuetable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <memory>

namespace {

// Pollers left over from a test stop when the next test starts.
int generation = 0;

// Runs `act` on the next pop-up menu once it is open (the menus block while
// they are shown). Polls, because the menu opens after the click returns.
void onPopup(std::function<void(QMenu *)> act, int triesLeft = 200, int started = generation)
{
    QTimer::singleShot(10, [act, triesLeft, started] {
        if (started != generation)
            return;
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            act(menu);
        } else if (triesLeft > 0) {
            onPopup(act, triesLeft - 1, started);
        }
    });
}

// The same for the next modal box.
void onModal(std::function<void(QWidget *)> act, int triesLeft = 200, int started = generation)
{
    QTimer::singleShot(10, [act, triesLeft, started] {
        if (started != generation)
            return;
        if (QWidget *modal = QApplication::activeModalWidget()) {
            act(modal);
        } else if (triesLeft > 0) {
            onModal(act, triesLeft - 1, started);
        }
    });
}

// Picks an item of an open menu by its object name, as the keyboard does; a
// disabled item cannot be picked and the menu is closed.
void choose(QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name && action->isEnabled()) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    menu->close();
}

struct MenuSeen
{
    QStringList captions; // separators as ""
    QStringList enabled;  // object names of enabled items
    QPoint position;
    bool opened = false;
};

// Records what the next pop-up shows, then runs `then` on it (closes it by default).
void recordPopup(std::shared_ptr<MenuSeen> seen, std::function<void(QMenu *)> then = {})
{
    onPopup([seen, then](QMenu *menu) {
        seen->opened = true;
        seen->position = menu->pos();
        for (QAction *action : menu->actions()) {
            seen->captions << (action->isSeparator() ? QString() : action->text());
            if (!action->isSeparator() && action->isEnabled())
                seen->enabled << action->objectName();
        }
        if (then)
            then(menu);
        else
            menu->close();
    });
}

} // namespace

class TestTablePanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAndTitle();
    void typingThenLeaving_data();
    void typingThenLeaving();
    void deleteKeyEmpties();
    void loseFocusRewrites();
    void leftClickOpensNoMenu();
    void rightClickOpensTableMenu();
    void menuKeyOpensTableMenu();
    void titleClickOpensColumnMenu_data();
    void titleClickOpensColumnMenu();
    void rowItemsEnabling_data();
    void rowItemsEnabling();
    void rowCommandsFromMenu();
    void menuButtonOpensAtFrameCorner();
    void efftableau_data();
    void efftableau();
    void hints();
    void signalsForOtherWindows();
    void moreRowsThanCommandsAllow();
    void gridFollowsOtherCode();
    void cutTextInToolTip_data();
    void cutTextInToolTip();
    void cellChangesReachTheGridTogether();
    void pictureOfATallTable();
    void csvExportAndImport();
    void csvImportRefusedChangesNothing();

private:
    QPoint cellCentre(int row, int col) const;
    QPoint titleCentre(int col) const;
    void clickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton);
    void clickTitle(int col, Qt::MouseButton button = Qt::LeftButton);

    std::unique_ptr<QWidget> m_window;
    ValueTable *m_table = nullptr;
    TablePanel *m_panel = nullptr;
    ValueGrid *m_grid = nullptr;
    QLineEdit *m_elsewhere = nullptr;
    QString m_hint;
};

void TestTablePanel::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(800, 600);
    m_table = new ValueTable(m_window.get());
    m_panel = new TablePanel(m_table, m_window.get());
    m_panel->setGeometry(TablePanel::designGeometry());
    m_panel->setHintCallback([this](const QString &text) { m_hint = text; });
    m_grid = m_panel->MSFlexGrid1();
    m_elsewhere = new QLineEdit(m_window.get());
    m_elsewhere->setGeometry(10, 10, 100, 20);
    m_panel->show();
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_grid->setFocus();
}

void TestTablePanel::cleanup()
{
    ++generation;
    m_window.reset();
    m_hint.clear();
}

QPoint TestTablePanel::cellCentre(int row, int col) const
{
    const QModelIndex index = m_grid->model()->index(row - 1, col);
    m_grid->scrollTo(index);
    return m_grid->visualRect(index).center();
}

QPoint TestTablePanel::titleCentre(int col) const
{
    const QHeaderView *titles = m_grid->horizontalHeader();
    return QPoint(titles->sectionViewportPosition(col) + titles->sectionSize(col) / 2,
                  titles->height() / 2);
}

void TestTablePanel::clickCell(int row, int col, Qt::MouseButton button)
{
    QTest::mouseClick(m_grid->viewport(), button, {}, cellCentre(row, col));
}

void TestTablePanel::clickTitle(int col, Qt::MouseButton button)
{
    QTest::mouseClick(m_grid->horizontalHeader()->viewport(), button, {}, titleCentre(col));
}

void TestTablePanel::layoutAndTitle()
{
    QCOMPARE(m_panel->objectName(), QStringLiteral("Frame4"));
    QCOMPARE(m_panel->Label9()->text(), QStringLiteral(" Tableau de valeurs  "));
    QCOMPARE(m_panel->Label9()->palette().color(QPalette::Window), QColor(0, 0, 128));
    QCOMPARE(m_panel->Label9()->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(m_panel->Image5()->accessibleName(), m_panel->Image5()->toolTip());
    QVERIFY(!m_panel->Image5()->toolTip().isEmpty());
    QVERIFY(m_panel->Image5()->geometry().left() <= 2);

    // Nine columns of 77 pixels, all visible without scrolling sideways.
    for (int c = 0; c < ValueTable::Cols; ++c) {
        QCOMPARE(m_grid->columnWidth(c), 77);
        QCOMPARE(m_grid->horizontalHeader()->sectionViewportPosition(c), 77 * c);
    }
    QVERIFY2(m_grid->viewport()->width() >= 9 * 77,
             qPrintable(QString::number(m_grid->viewport()->width())));
    QCOMPARE(m_grid->model()->rowCount(), 10);
    QCOMPARE(m_grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("C3"));

    // Inside the 800 x 600 window, below the manometer dial.
    const QRect place = TablePanel::designGeometry();
    QVERIFY(place.left() >= 0 && place.right() < 800);
    QVERIFY(place.top() > 416 && place.bottom() < 600);

    // Hidden until the main window shows it.
    TablePanel hidden(m_table, m_window.get());
    QVERIFY(hidden.isHidden());
}

void TestTablePanel::typingThenLeaving_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leaveBy"); // 0 click, 1 arrow, 2 Tab, 3 title click
    QTest::addColumn<QString>("left");

    QTest::newRow("1.5 free, click") << ""
                                     << "1.5"
                                     << "1,5" << 0 << "1,5";
    QTest::newRow("1.5 3 decimals, arrow") << "########0.000"
                                           << "1.5"
                                           << "1,5" << 1 << "1,500";
    QTest::newRow("1.5 scientific, Tab") << "0.00E+00"
                                         << "1.5"
                                         << "1,5" << 2 << "1,50E+00";
    QTest::newRow("-2") << ""
                        << "-2"
                        << "-2" << 1 << "-2";
    QTest::newRow("2- emptied") << ""
                                << "2-"
                                << "2-" << 0 << "";
    QTest::newRow("1e3") << ""
                         << "1e3"
                         << "1E3" << 2 << "1000";
    QTest::newRow("7 digits") << ""
                              << "1234567.89"
                              << "1234567,89" << 1 << "1234568";
    QTest::newRow("pi 2 decimals, title") << "########0.00"
                                          << "3.14159"
                                          << "3,14159" << 3 << "3,14";
    QTest::newRow("other keys ignored") << ""
                                        << "1x,2 q"
                                        << "1,2" << 0 << "1,2";
}

void TestTablePanel::typingThenLeaving()
{
    QFETCH(QString, pattern);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(int, leaveBy);
    QFETCH(QString, left);

    m_table->setFormatnum(pattern);
    clickCell(3, 2);
    QCOMPARE(m_table->Row(), 3);
    QCOMPARE(m_table->Col(), 2);
    QTest::keyClicks(m_grid, keys);
    QCOMPARE(m_table->TextMatrix(3, 2), typed);
    QCOMPARE(m_grid->model()->index(2, 2).data().toString(), typed);

    switch (leaveBy) {
    case 0:
        clickCell(5, 7);
        QCOMPARE(m_table->Row(), 5);
        QCOMPARE(m_table->Col(), 7);
        break;
    case 1:
        QTest::keyClick(m_grid, Qt::Key_Down);
        QCOMPARE(m_table->Row(), 4);
        QCOMPARE(m_table->Col(), 2);
        break;
    case 2:
        QTest::keyClick(m_grid, Qt::Key_Tab);
        QCOMPARE(m_table->Row(), 3);
        QCOMPARE(m_table->Col(), 3);
        break;
    case 3: {
        auto seen = std::make_shared<MenuSeen>();
        recordPopup(seen);
        clickTitle(6);
        QVERIFY(seen->opened);
        QCOMPARE(m_table->Col(), 6);
        break;
    }
    }
    QCOMPARE(m_table->TextMatrix(3, 2), left);
    QCOMPARE(m_grid->model()->index(2, 2).data().toString(), left);
}

void TestTablePanel::deleteKeyEmpties()
{
    clickCell(2, 4);
    QTest::keyClicks(m_grid, "42");
    QTest::keyClick(m_grid, Qt::Key_Backspace);
    QCOMPARE(m_table->TextMatrix(2, 4), QStringLiteral("4"));
    QTest::keyClick(m_grid, Qt::Key_Delete);
    QCOMPARE(m_table->TextMatrix(2, 4), QString());
    QTest::keyClicks(m_grid, "7");
    QCOMPARE(m_table->TextMatrix(2, 4), QStringLiteral("7"));
}

void TestTablePanel::loseFocusRewrites()
{
    m_table->setFormatnum(QStringLiteral("########0.00"));
    clickCell(1, 0);
    QVERIFY(m_grid->hasFocus());
    QTest::keyClicks(m_grid, "2.5");
    m_elsewhere->setFocus(Qt::MouseFocusReason);
    QVERIFY(!m_grid->hasFocus());
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("2,50"));
    QCOMPARE(m_table->Row(), 1);
    QCOMPARE(m_table->Col(), 0);

    // A computed value that was not typed into keeps all its digits.
    m_table->setFormatnum(QString());
    m_table->setTextMatrix(1, 0, QStringLiteral("0,333333333333333"));
    m_grid->setFocus(Qt::MouseFocusReason);
    m_elsewhere->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("0,333333333333333"));
}

void TestTablePanel::leftClickOpensNoMenu()
{
    auto seen = std::make_shared<MenuSeen>();
    recordPopup(seen);
    clickCell(4, 1);
    QTest::qWait(100);
    QVERIFY(!seen->opened);
    QVERIFY(!QApplication::activePopupWidget());
}

void TestTablePanel::rightClickOpensTableMenu()
{
    auto seen = std::make_shared<MenuSeen>();
    recordPopup(seen);
    clickCell(4, 1, Qt::RightButton);
    QVERIFY(seen->opened);
    QCOMPARE(m_table->Row(), 4); // the row clicked is the row acted on
    const QStringList expected = {
        QStringLiteral("Nombre de lignes"),
        QStringLiteral("Insérer une ligne au dessus de la cellule active"),
        QStringLiteral("Insérer une ligne à la fin du tableau"),
        QStringLiteral("Supprimer la ligne de la cellule active"),
        QString(),
        QStringLiteral("Format d'écriture des données"),
        QString(),
        QStringLiteral("Représentation graphique"),
        QString(),
        QStringLiteral("Effacer tableau"),
        QStringLiteral("Cacher le tableau"),
    };
    // The described items first, in their order; then the measurement and
    // the table's files.
    QCOMPARE(seen->captions.mid(0, expected.size()), expected);
    QCOMPARE(seen->captions.mid(expected.size()),
             (QStringList{QString(), QStringLiteral("Relever la mesure"),
                          QStringLiteral("Exporter le tableau (CSV)…"),
                          QStringLiteral("Importer un tableau (CSV)…")}));
    QCOMPARE(seen->enabled.size(), 11);
    // At the pointer.
    const QPoint pointer = m_grid->viewport()->mapToGlobal(cellCentre(4, 1));
    QVERIFY((seen->position - pointer).manhattanLength() <= 2);
}

void TestTablePanel::menuKeyOpensTableMenu()
{
    clickCell(2, 3);
    for (int key : {int(Qt::Key_Menu), int(Qt::Key_F10)}) {
        auto seen = std::make_shared<MenuSeen>();
        recordPopup(seen);
        QTest::keyClick(m_grid, Qt::Key(key),
                        key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(seen->opened);
        QCOMPARE(seen->captions.first(), QStringLiteral("Nombre de lignes"));
        QCOMPARE(m_table->Row(), 2);
    }
}

void TestTablePanel::titleClickOpensColumnMenu_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("withExpression");

    QTest::newRow("C3 left, no expression") << 2 << int(Qt::LeftButton) << false;
    QTest::newRow("C1 right, expression") << 0 << int(Qt::RightButton) << true;
    QTest::newRow("C9 middle, expression") << 8 << int(Qt::MiddleButton) << true;
}

void TestTablePanel::titleClickOpensColumnMenu()
{
    QFETCH(int, col);
    QFETCH(int, button);
    QFETCH(bool, withExpression);

    if (withExpression)
        m_table->setExprcol(col, QStringLiteral("C2 * 2"));
    m_table->setExprcol(5, QStringLiteral("C1")); // another column's does not count
    clickCell(6, 5);

    auto seen = std::make_shared<MenuSeen>();
    recordPopup(seen);
    clickTitle(col, Qt::MouseButton(button));
    QVERIFY(seen->opened);
    QCOMPARE(m_table->Col(), col);
    const QString n = QString::number(col + 1);
    const QStringList expected = {
        "Calculer C" + n,
        "Voir expression C" + n,
        "Recalculer C" + n,
        QStringLiteral("Suite arithmétique"),
        QString(),
        "Effacer C" + n,
        "Nommer C" + n,
        QString(),
        "Trier C" + n + " dans l'ordre croissant.",
        "Trier C" + n + QStringLiteral(" dans l'ordre décroissant."),
    };
    QCOMPARE(seen->captions, expected);
    QCOMPARE(seen->enabled.contains("vexpress"), withExpression);
    QCOMPARE(seen->enabled.contains("recalc"), withExpression);
    QCOMPARE(seen->enabled.size(), withExpression ? 8 : 6);
    const QPoint pointer = m_grid->horizontalHeader()->viewport()->mapToGlobal(titleCentre(col));
    if (col < 8) // the last column's menu is moved to stay on the screen
        QVERIFY((seen->position - pointer).manhattanLength() <= 2);
}

void TestTablePanel::rowItemsEnabling_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("insligsous");
    QTest::addColumn<bool>("insereligne");
    QTest::addColumn<bool>("efflig");

    QTest::newRow("start") << 11 << 1 << true << true << true;
    QTest::newRow("two data rows") << 3 << 2 << true << true << true;
    QTest::newRow("one data row") << 2 << 1 << true << true << false;
    QTest::newRow("100 rows") << 100 << 99 << true << true << true;
    QTest::newRow("101 rows") << 101 << 100 << false << false << true;
    QTest::newRow("loaded 130") << 130 << 129 << false << false << true;
}

void TestTablePanel::rowItemsEnabling()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(bool, insligsous);
    QFETCH(bool, insereligne);
    QFETCH(bool, efflig);

    QVERIFY(m_table->setRows(rows));
    auto seen = std::make_shared<MenuSeen>();
    recordPopup(seen);
    clickCell(row, 0, Qt::RightButton);
    QVERIFY(seen->opened);
    QCOMPARE(seen->enabled.contains("insligsous"), insligsous);
    QCOMPARE(seen->enabled.contains("insereligne"), insereligne);
    QCOMPARE(seen->enabled.contains("efflig"), efflig);
}

void TestTablePanel::rowCommandsFromMenu()
{
    for (int r = 1; r < 11; ++r)
        m_table->setTextMatrix(r, 0, QString::number(r));

    // Insert above row 1: every data row moves down, row 1 is empty.
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "insligsous"); });
    clickCell(1, 0, Qt::RightButton);
    QCOMPARE(m_table->Rows(), 12);
    QCOMPARE(m_table->TextMatrix(0, 0), QStringLiteral("C1"));
    QCOMPARE(m_table->TextMatrix(1, 0), QString());
    QCOMPARE(m_table->TextMatrix(2, 0), QStringLiteral("1"));
    QCOMPARE(m_table->TextMatrix(11, 0), QStringLiteral("10"));
    QCOMPARE(m_grid->model()->rowCount(), 11);

    // Delete row 5 (holding 4).
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "efflig"); });
    clickCell(5, 0, Qt::RightButton);
    QCOMPARE(m_table->Rows(), 11);
    QCOMPARE(m_table->TextMatrix(5, 0), QStringLiteral("5"));
    QCOMPARE(m_grid->model()->index(4, 0).data().toString(), QStringLiteral("5"));

    // Add a row at the end.
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "insereligne"); });
    clickCell(2, 0, Qt::RightButton);
    QCOMPARE(m_table->Rows(), 12);
    QCOMPARE(m_table->TextMatrix(11, 0), QString());

    // Down to two data rows, then one: the last deletion is refused.
    QVERIFY(m_table->setRows(3));
    QCOMPARE(m_grid->model()->rowCount(), 2);
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "efflig"); });
    clickCell(1, 0, Qt::RightButton);
    QCOMPARE(m_table->Rows(), 2);
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("1"));
    auto seen = std::make_shared<MenuSeen>();
    recordPopup(seen, [](QMenu *menu) { choose(menu, "efflig"); });
    clickCell(1, 0, Qt::RightButton);
    QVERIFY(!seen->enabled.contains("efflig"));
    QCOMPARE(m_table->Rows(), 2);
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("1"));
}

void TestTablePanel::menuButtonOpensAtFrameCorner()
{
    auto seen = std::make_shared<MenuSeen>();
    recordPopup(seen);
    QTest::mouseClick(m_panel->Image5(), Qt::LeftButton);
    QVERIFY(seen->opened);
    QCOMPARE(seen->captions.first(), QStringLiteral("Nombre de lignes"));
    QCOMPARE(seen->position, m_panel->mapToGlobal(QPoint(0, 0)));
}

void TestTablePanel::efftableau_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("Cancel") << false;
    QTest::newRow("OK") << true;
}

void TestTablePanel::efftableau()
{
    QFETCH(bool, ok);

    QVERIFY(m_table->setRows(40));
    m_table->setTextMatrix(30, 3, QStringLiteral("12"));
    m_table->setTextMatrix(0, 3, QStringLiteral("Volume"));
    m_table->setExprcol(3, QStringLiteral("C1 + 1"));
    m_table->setFormatnum(QStringLiteral("0.000E+00"));

    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "efftableau"); });
    onModal([&, ok](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    });
    clickCell(2, 2, Qt::RightButton);

    QCOMPARE(text, QStringLiteral("Attention: perte des données."));
    QCOMPARE(title, QStringLiteral("Effacer le tableau"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(m_table->formatnum(), QStringLiteral("0.000E+00"));
    if (!ok) {
        QCOMPARE(m_table->Rows(), 40);
        QCOMPARE(m_table->TextMatrix(30, 3), QStringLiteral("12"));
        QCOMPARE(m_table->TextMatrix(0, 3), QStringLiteral("Volume"));
        QCOMPARE(m_table->exprcol(3), QStringLiteral("C1 + 1"));
        return;
    }
    QCOMPARE(m_table->Rows(), 11);
    QCOMPARE(m_grid->model()->rowCount(), 10);
    QCOMPARE(m_table->TextMatrix(0, 3), QStringLiteral("C4"));
    QCOMPARE(m_grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("C4"));
    QCOMPARE(m_table->exprcol(3), QString());
    for (int r = 1; r < 11; ++r)
        for (int c = 0; c < ValueTable::Cols; ++c)
            QCOMPARE(m_table->TextMatrix(r, c), QString());
}

void TestTablePanel::hints()
{
    QTest::mouseMove(m_grid->viewport(), cellCentre(3, 3));
    QTRY_COMPARE(m_hint,
                 QStringLiteral("Cliquer sur une cellule pour l'activer et saisir une valeur."));
    QTest::mouseMove(m_grid->horizontalHeader()->viewport(), titleCentre(3));
    QTRY_COMPARE(m_hint, QStringLiteral("Cliquer sur la première cellule d'une colonne pour "
                                        "calculer, effacer, nommer ou classer."));
    QTest::mouseMove(m_panel->Image5(), QPoint(5, 5));
    QTRY_COMPARE(m_hint, QStringLiteral("Modifier le nombre de lignes, obtenir une "
                                        "représentation graphique..."));
    QCOMPARE(m_grid->viewport()->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(m_grid->horizontalHeader()->viewport()->cursor().shape(), Qt::BitmapCursor);
}

void TestTablePanel::signalsForOtherWindows()
{
    QSignalSpy graph(m_panel, &TablePanel::repgrapheTriggered);
    QSignalSpy hide(m_panel, &TablePanel::fermtabTriggered);
    QSignalSpy calculate(m_panel, &TablePanel::calcutabTriggered);
    QSignalSpy sortDown(m_panel, &TablePanel::triertab2Triggered);

    // The graph reads the table as shown: a value being typed is rewritten first.
    clickCell(1, 1);
    QTest::keyClicks(m_grid, "4-");
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "repgraphe"); });
    clickCell(1, 1, Qt::RightButton);
    QCOMPARE(graph.count(), 1);
    QCOMPARE(m_table->TextMatrix(1, 1), QString());

    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "fermtab"); });
    clickCell(1, 1, Qt::RightButton);
    QCOMPARE(hide.count(), 1);

    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "calcutab"); });
    clickTitle(4);
    QCOMPARE(calculate.count(), 1);
    QCOMPARE(calculate.at(0).at(0).toInt(), 4);

    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "triertab2"); });
    clickTitle(7, Qt::RightButton);
    QCOMPARE(sortDown.count(), 1);
    QCOMPARE(sortDown.at(0).at(0).toInt(), 7);
}

void TestTablePanel::moreRowsThanCommandsAllow()
{
    // A configuration may bring more than 101 rows: they are all reachable.
    QVERIFY(m_table->setRows(150));
    m_table->setTextMatrix(149, 8, QStringLiteral("1,5"));
    QCOMPARE(m_grid->model()->rowCount(), 149);
    clickCell(148, 8);
    QTest::keyClick(m_grid, Qt::Key_Down);
    QCOMPARE(m_table->Row(), 149);
    QTest::keyClick(m_grid, Qt::Key_Down);
    QCOMPARE(m_table->Row(), 149);
    QTest::keyClicks(m_grid, "2");
    QCOMPARE(m_table->TextMatrix(149, 8), QStringLiteral("1,52"));
    QTest::keyClick(m_grid, Qt::Key_Up);
    QCOMPARE(m_table->TextMatrix(149, 8), QStringLiteral("1,52"));
    QCOMPARE(m_table->Row(), 148);

    // Deleting the last row moves the current cell up with it.
    clickCell(149, 8);
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "efflig"); });
    clickCell(149, 8, Qt::RightButton);
    QCOMPARE(m_table->Rows(), 149);
    QCOMPARE(m_table->Row(), 148);
    QCOMPARE(m_grid->currentIndex().row(), 147);
}

void TestTablePanel::gridFollowsOtherCode()
{
    // A loader or a calculation writes cells and rows; the grid shows them.
    m_table->setTextMatrix(0, 1, QStringLiteral("Pression"));
    m_table->setTextMatrix(7, 1, QStringLiteral("1,01"));
    QVERIFY(m_table->setRows(20));
    QCOMPARE(m_grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Pression"));
    QCOMPARE(m_grid->model()->index(6, 1).data().toString(), QStringLiteral("1,01"));
    QCOMPARE(m_grid->model()->rowCount(), 19);
    QVERIFY(m_table->setCurrentCell(15, 4));
    QCOMPARE(m_grid->currentIndex(), m_grid->model()->index(14, 4));

    const QImage picture = m_grid->picture();
    QCOMPARE(picture.width(), 9 * 77 + 1);
    QCOMPARE(picture.height(), 20 * ValueGrid::RowHeight + 1);
}

// A cell or title too narrow for its text shows it whole in its tool tip;
// one that shows its text whole has none.
void TestTablePanel::cutTextInToolTip_data()
{
    QTest::addColumn<int>("row"); // 0: a title
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");

    QTest::newRow("short value") << 3 << "1,5" << false;
    QTest::newRow("empty cell") << 3 << "" << false;
    QTest::newRow("exponent of a large value") << 4 << "-1,234568E+15" << true;
    QTest::newRow("fifteen digits") << 2 << "0,333333333333333" << true;
    QTest::newRow("short title") << 0 << "C2" << false;
    QTest::newRow("long title") << 0 << "Pression mesurée (bar)" << true;
}

void TestTablePanel::cutTextInToolTip()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(bool, cut);
    const int col = 1;
    QVERIFY(m_table->setTextMatrix(row, col, text));
    QWidget *over = row == 0 ? m_grid->horizontalHeader()->viewport() : m_grid->viewport();
    const QPoint at = row == 0 ? titleCentre(col) : cellCentre(row, col);
    QCOMPARE(m_grid->cutTextAt(at, row == 0), cut ? text : QString());

    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, over->mapToGlobal(at));
    QApplication::sendEvent(over, &help);
    if (cut) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);
    } else {
        QVERIFY(QToolTip::text().isEmpty() || !QToolTip::isVisible());
    }
    QToolTip::hideText();
}

// Cells written one by one (a file loaded writes every cell) are told to
// the grid together, once the program is back in its event loop.
void TestTablePanel::cellChangesReachTheGridTogether()
{
    QSignalSpy changed(m_grid->model(), &QAbstractItemModel::dataChanged);
    m_table->setTextMatrix(2, 3, QStringLiteral("1"));
    m_table->setTextMatrix(7, 1, QStringLiteral("2"));
    m_table->setTextMatrix(4, 6, QStringLiteral("3"));
    QCOMPARE(m_grid->model()->index(6, 1).data().toString(), QStringLiteral("2"));
    QTRY_COMPARE(changed.size(), 1);
    const QModelIndex topLeft = changed.at(0).at(0).toModelIndex();
    const QModelIndex bottomRight = changed.at(0).at(1).toModelIndex();
    QCOMPARE(QRect(QPoint(topLeft.column(), topLeft.row()),
                   QPoint(bottomRight.column(), bottomRight.row())),
             QRect(QPoint(1, 1), QPoint(6, 6)));
    // Rows gone meanwhile are left out.
    m_table->setTextMatrix(9, 0, QStringLiteral("4"));
    QVERIFY(m_table->setRows(5));
    QTRY_VERIFY(changed.size() >= 2);
    for (const QList<QVariant> &args : changed)
        QVERIFY(args.at(1).toModelIndex().isValid());
}

// A tall table's picture is drawn in bands: a row drawn across the seam of
// two bands is the same, pixel for pixel, as a row drawn inside one.
void TestTablePanel::pictureOfATallTable()
{
    QVERIFY(m_table->setRows(600));
    for (int r : {10, 255, 256, 257, 511, 512})
        for (int c = 0; c < ValueTable::Cols; ++c)
            m_table->setTextMatrix(r, c, QStringLiteral("-8,888889"));
    const QImage picture = m_grid->picture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(9 * 77 + 1, 600 * ValueGrid::RowHeight + 1));
    const auto rowStrip = [&picture](int r) {
        return picture.copy(0, r * ValueGrid::RowHeight, picture.width(), ValueGrid::RowHeight + 1);
    };
    const QImage inside = rowStrip(10);
    for (int r : {255, 256, 257, 511, 512})
        QVERIFY2(rowStrip(r) == inside, qPrintable(QString::number(r)));
    // The titles keep their background, the empty rows theirs.
    QCOMPARE(QColor(picture.pixel(2, 2)), m_grid->palette().color(QPalette::Button));
    QCOMPARE(QColor(picture.pixel(2, 100 * ValueGrid::RowHeight + 5)), QColor(Qt::white));
}

// "Exporter le tableau (CSV)…" writes the table, "Importer un tableau
// (CSV)…" brings it back, from the table's menu.
void TestTablePanel::csvExportAndImport()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mesures.csv"));
    m_table->setTextMatrix(0, 0, QStringLiteral("V (mL)"));
    m_table->setTextMatrix(1, 0, QStringLiteral("48,1"));
    m_table->setTextMatrix(2, 1, QStringLiteral("1,01"));
    m_panel->askExportPath = [&path] { return path; };
    QAction *exportCsv = m_panel->menutableau()->findChild<QAction *>(QStringLiteral("exportCsv"));
    QAction *importCsv = m_panel->menutableau()->findChild<QAction *>(QStringLiteral("importCsv"));
    QVERIFY(exportCsv && importCsv);
    QCOMPARE(exportCsv->text(), QStringLiteral("Exporter le tableau (CSV)…"));
    QCOMPARE(importCsv->text(), QStringLiteral("Importer un tableau (CSV)…"));
    exportCsv->hover();
    QVERIFY(m_hint.contains(QStringLiteral("CSV")));
    exportCsv->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("\xEF\xBB\xBFV (mL);C2;"));
    QVERIFY(m_hint.contains(QDir::toNativeSeparators(path)));

    m_table->efftableau();
    m_panel->askImportPath = [&path] { return path; };
    importCsv->trigger(); // an empty table: no question
    QCOMPARE(m_table->TextMatrix(0, 0), QStringLiteral("V (mL)"));
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("48,1"));
    QCOMPARE(m_table->TextMatrix(2, 1), QStringLiteral("1,01"));
    QCOMPARE(m_table->Rows(), 11);
}

void TestTablePanel::csvImportRefusedChangesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("faux.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1;2;3;4;5;6;7;8;9;10\n");
    file.close();
    m_table->setTextMatrix(3, 2, QStringLiteral("7"));
    m_panel->askImportPath = [&path] { return path; };
    QStringList seen;
    // The question (the table holds data), then the refusal.
    onModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        seen << (box ? box->text() : QString());
        if (box)
            box->button(QMessageBox::Ok)->click();
        onModal([&](QWidget *second) {
            auto *refusal = qobject_cast<QMessageBox *>(second);
            seen << (refusal ? refusal->windowTitle() + u'|' + refusal->informativeText()
                             : QString());
            second->close();
        });
    });
    m_panel->menutableau()->findChild<QAction *>(QStringLiteral("importCsv"))->trigger();
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen.at(0).contains(QStringLiteral("remplacé")));
    QCOMPARE(seen.at(1), QStringLiteral("Importation impossible|Ce tableau a 10 colonnes: le "
                                        "tableau de valeurs en a 9 au plus."));
    QCOMPARE(m_table->TextMatrix(3, 2), QStringLiteral("7"));
    QCOMPARE(m_table->Rows(), 11);
}

QTEST_MAIN(TestTablePanel)
#include "tst_tablepanel.moc"
