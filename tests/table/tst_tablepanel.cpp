// The table panel's menus through its real controls: the two pop-up menus
// with their captions and enabled items, the menu button, the row commands,
// "Effacer tableau", the hints, the signals for other windows and the CSV
// files.

#include "panelfixture.h"

using namespace PanelTest;

// Qt Test class for the table panel, driven through its real grid, title bar, menu button and menu
// actions; the fixture provides the panel, the table, the grid and the helpers that record or
// answer pop-ups and modal boxes.
class TestTablePanel : public QObject, protected PanelFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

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
    void csvExportAndImport();
    void csvImportRefusedChangesNothing();
    void csvImportWarnsOfTitlesAConfigurationCannotSave();
};

// Runs before each test function, so every test starts from a freshly built panel.
void TestTablePanel::init()
{
    setUp();
    // setUp can fail through its own checks; going on would use a half-built panel.
    if (QTest::currentTestFailed())
        return;
    // Mouse and key events sent before the window is active may not reach the grid.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The keyboard tests send keys straight to the grid and expect it to hold focus.
    m_grid->setFocus();
}

void TestTablePanel::cleanup()
{
    tearDown();
}

void TestTablePanel::leftClickOpensNoMenu()
{
    auto seen = std::make_shared<MenuSeen>();
    recordPopup(seen);
    clickCell(4, 1);
    // A menu could open after the click returns, so the test waits before checking that none
    // appeared.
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
    // Table row 4 is the data row under the click; the title row is row 0.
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
    // After the listed entries come a separator and three more items, so the table menu has 11
    // captions besides separators.
    QCOMPARE(seen->captions.mid(expected.size()),
             (QStringList{QString(), QStringLiteral("Relever la mesure"),
                          QStringLiteral("Exporter le tableau (CSV)…"),
                          QStringLiteral("Importer un tableau (CSV)…")}));
    // The listed captions hold 11 non-separator items, so every item is enabled in the starting
    // table with 10 data rows.
    QCOMPARE(seen->enabled.size(), 11);
    // At the pointer.
    const QPoint pointer = m_grid->viewport()->mapToGlobal(cellCentre(4, 1));
    // Allows two pixels of rounding between the menu's corner and the pointer.
    QVERIFY((seen->position - pointer).manhattanLength() <= 2);
}

void TestTablePanel::menuKeyOpensTableMenu()
{
    clickCell(2, 3);
    // Both the Menu key and Shift+F10 open the same menu. Neither moves the current cell, so the
    // row stays the one clicked before.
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

// Each row names a zero-based column, a mouse button and whether that column has its own
// expression; indexes 2, 0 and 8 are titled C3, C1 and C9.
void TestTablePanel::titleClickOpensColumnMenu_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("withExpression");

    QTest::newRow("C3 left, no expression") << 2 << int(Qt::LeftButton) << false;
    QTest::newRow("C1 right, expression") << 0 << int(Qt::RightButton) << true;
    // The middle button opens the column menu too, not only left and right.
    QTest::newRow("C9 middle, expression") << 8 << int(Qt::MiddleButton) << true;
}

void TestTablePanel::titleClickOpensColumnMenu()
{
    QFETCH(int, col);
    QFETCH(int, button);
    QFETCH(bool, withExpression);

    if (withExpression)
        m_table->setExprcol(col, QStringLiteral("C2 * 2"));
    // Column 5 always has an expression, so a disabled item can only come from the clicked
    // column's own expression.
    m_table->setExprcol(5, QStringLiteral("C1")); // another column's does not count
    // Moves the current cell elsewhere, so the checks below show that the title click itself
    // selects the column.
    clickCell(6, 5);

    auto seen = std::make_shared<MenuSeen>();
    recordPopup(seen);
    clickTitle(col, Qt::MouseButton(button));
    QVERIFY(seen->opened);
    QCOMPARE(m_table->Col(), col);
    // Captions name the column in one-based form, so column index 2 gives "Calculer C3".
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
    // The column menu has 8 items besides separators; "vexpress" and "recalc" are the 2 disabled
    // when the column has no expression, leaving 6.
    QCOMPARE(seen->enabled.size(), withExpression ? 8 : 6);
    const QPoint pointer = m_grid->horizontalHeader()->viewport()->mapToGlobal(titleCentre(col));
    if (col < 8) // the last column's menu is moved to stay on the screen
        QVERIFY((seen->position - pointer).manhattanLength() <= 2);
}

// Rows counts the title row, so 11 rows means 10 data rows. Inserting stays allowed up to 100 rows
// and is refused from 101 on. Deleting is refused only when a single data row is left.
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
    // More rows than the insert limit, as a loaded table may bring, still leaves deletion enabled.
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
    // Puts the numbers 1 to 10 in the first column of data rows 1 to 10, so each shift can be read
    // from the values.
    for (int r = 1; r < 11; ++r)
        m_table->setTextMatrix(r, 0, QString::number(r));

    // Insert above row 1: every data row moves down, row 1 is empty.
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "insligsous"); });
    clickCell(1, 0, Qt::RightButton);
    // Rows counts the title row and the grid model does not, hence 12 against 11 rows.
    QCOMPARE(m_table->Rows(), 12);
    QCOMPARE(m_table->TextMatrix(0, 0), QStringLiteral("C1"));
    QCOMPARE(m_table->TextMatrix(1, 0), QString());
    QCOMPARE(m_table->TextMatrix(2, 0), QStringLiteral("1"));
    QCOMPARE(m_table->TextMatrix(11, 0), QStringLiteral("10"));
    // The grid shows data rows only, so grid row r is table row r + 1.
    QCOMPARE(m_grid->model()->rowCount(), 11);

    // Delete row 5 (holding 4).
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "efflig"); });
    clickCell(5, 0, Qt::RightButton);
    QCOMPARE(m_table->Rows(), 11);
    // The row below moves up into row 5, so it now holds 5. The grid shows it at model row 4.
    QCOMPARE(m_table->TextMatrix(5, 0), QStringLiteral("5"));
    QCOMPARE(m_grid->model()->index(4, 0).data().toString(), QStringLiteral("5"));

    // Add a row at the end.
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "insereligne"); });
    // "insereligne" appends an empty last row whatever row was right-clicked.
    clickCell(2, 0, Qt::RightButton);
    QCOMPARE(m_table->Rows(), 12);
    QCOMPARE(m_table->TextMatrix(11, 0), QString());

    // Down to two data rows, then one: the last deletion is refused.
    QVERIFY(m_table->setRows(3));
    QCOMPARE(m_grid->model()->rowCount(), 2);
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "efflig"); });
    clickCell(1, 0, Qt::RightButton);
    // Deleting the empty row 1 moves the 1 up into it, leaving a single data row.
    QCOMPARE(m_table->Rows(), 2);
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("1"));
    auto seen = std::make_shared<MenuSeen>();
    // The item is disabled now, so choosing it must change nothing.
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
    QTest::mouseClick(m_menuButton, Qt::LeftButton);
    QVERIFY(seen->opened);
    QCOMPARE(seen->captions.first(), QStringLiteral("Nombre de lignes"));
    // Opened from the button, the menu's top-left sits exactly at the panel's top-left corner,
    // with no tolerance.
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

    // Fills a table larger than the default with data, a custom title, a column expression and a
    // number format, so a wipe can be seen on each.
    QVERIFY(m_table->setRows(40));
    m_table->setTextMatrix(30, 3, QStringLiteral("12"));
    m_table->setTextMatrix(0, 3, QStringLiteral("Volume"));
    m_table->setExprcol(3, QStringLiteral("C1 + 1"));
    m_table->setFormatnum(QStringLiteral("0.000E+00"));

    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "efftableau"); });
    // Answers the confirmation box, recording its text, title, icon and button captions first. Any
    // other modal window is closed unanswered, so the test never blocks.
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
    // The number format survives both answers; clearing the table leaves it as set.
    QCOMPARE(m_table->formatnum(), QStringLiteral("0.000E+00"));
    if (!ok) {
        QCOMPARE(m_table->Rows(), 40);
        QCOMPARE(m_table->TextMatrix(30, 3), QStringLiteral("12"));
        QCOMPARE(m_table->TextMatrix(0, 3), QStringLiteral("Volume"));
        QCOMPARE(m_table->exprcol(3), QStringLiteral("C1 + 1"));
        return;
    }
    // Accepting brings the table back to 10 empty data rows, default titles and no expressions,
    // whatever its size before.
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
    QTest::mouseMove(m_menuButton, QPoint(5, 5));
    QTRY_COMPARE(m_hint, QStringLiteral("Modifier le nombre de lignes, obtenir une "
                                        "représentation graphique..."));
    // An I-beam cursor over the cells and a bitmap cursor over the titles.
    QCOMPARE(m_grid->viewport()->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(m_grid->horizontalHeader()->viewport()->cursor().shape(), Qt::BitmapCursor);
}

void TestTablePanel::signalsForOtherWindows()
{
    // Each spy counts one signal that the panel sends to other windows instead of acting itself.
    QSignalSpy graph(m_panel, &TablePanel::repgrapheTriggered);
    QSignalSpy hide(m_panel, &TablePanel::fermtabTriggered);
    QSignalSpy calculate(m_panel, &TablePanel::calcutabTriggered);
    QSignalSpy sortDown(m_panel, &TablePanel::triertab2Triggered);

    // The graph reads the table as shown: a value being typed is rewritten first.
    clickCell(1, 1);
    // "4-" is left unfinished in the cell editor. Choosing the graph item must first rewrite that
    // cell, and the check below shows the cell ends up empty.
    QTest::keyClicks(m_grid, "4-");
    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "repgraphe"); });
    clickCell(1, 1, Qt::RightButton);
    QCOMPARE(graph.count(), 1);
    QCOMPARE(m_table->TextMatrix(1, 1), QString());

    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "fermtab"); });
    clickCell(1, 1, Qt::RightButton);
    QCOMPARE(hide.count(), 1);

    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "calcutab"); });
    // A left click on a title opens the column menu. The signal carries the zero-based column
    // index, here 4.
    clickTitle(4);
    QCOMPARE(calculate.count(), 1);
    QCOMPARE(calculate.at(0).at(0).toInt(), 4);

    recordPopup(std::make_shared<MenuSeen>(), [](QMenu *menu) { choose(menu, "triertab2"); });
    // A right click on a title opens the same menu. The descending sort sends column index 7.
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
    // Down from row 148 reaches the last row, 149. A second Down stays there.
    QTest::keyClick(m_grid, Qt::Key_Down);
    QCOMPARE(m_table->Row(), 149);
    QTest::keyClick(m_grid, Qt::Key_Down);
    QCOMPARE(m_table->Row(), 149);
    // Typing edits the cell's existing text, "1,5" becomes "1,52", and leaving the cell with Up
    // keeps the new value.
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
    // The table's row 148 is grid row 147, one less because the title row is not a grid row.
    QCOMPARE(m_grid->currentIndex().row(), 147);
}

// "Exporter le tableau (CSV)…" writes the table, "Importer un tableau
// (CSV)…" brings it back, from the table's menu.
void TestTablePanel::csvExportAndImport()
{
    // The temporary directory removes the exported file at the end of the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mesures.csv"));
    m_table->setTextMatrix(0, 0, QStringLiteral("V (mL)"));
    m_table->setTextMatrix(1, 0, QStringLiteral("48,1"));
    m_table->setTextMatrix(2, 1, QStringLiteral("1,01"));
    // The panel's file dialogs are replaced so that export and import use this path without
    // asking.
    FixedPaths paths(path);
    m_panel->setFilePrompts(&paths);
    QAction *exportCsv = m_tableMenu->findChild<QAction *>(QStringLiteral("exportCsv"));
    QAction *importCsv = m_tableMenu->findChild<QAction *>(QStringLiteral("importCsv"));
    QVERIFY(exportCsv && importCsv);
    QCOMPARE(exportCsv->text(), QStringLiteral("Exporter le tableau (CSV)…"));
    QCOMPARE(importCsv->text(), QStringLiteral("Importer un tableau (CSV)…"));
    exportCsv->hover();
    // Hovering an item puts its hint in the panel's hint text.
    QVERIFY(m_hint.contains(QStringLiteral("CSV")));
    exportCsv->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file begins with three leading bytes, then the titles separated by semicolons: the
    // custom first title, then the default "C2".
    QVERIFY(file.readAll().startsWith("\xEF\xBB\xBFV (mL);C2;"));
    QVERIFY(m_hint.contains(QDir::toNativeSeparators(path)));

    m_table->efftableau();
    // The wiped table holds no data, so importing asks nothing and no modal handler is set.
    importCsv->trigger(); // an empty table: no question
    QCOMPARE(m_table->TextMatrix(0, 0), QStringLiteral("V (mL)"));
    QCOMPARE(m_table->TextMatrix(1, 0), QStringLiteral("48,1"));
    QCOMPARE(m_table->TextMatrix(2, 1), QStringLiteral("1,01"));
    // Importing restores the values and titles at their positions and leaves the table at 11 rows.
    QCOMPARE(m_table->Rows(), 11);
}

void TestTablePanel::csvImportRefusedChangesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("faux.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Ten semicolon-separated fields make a 10-column table, one more than the table's 9 columns.
    file.write("1;2;3;4;5;6;7;8;9;10\n");
    file.close();
    m_table->setTextMatrix(3, 2, QStringLiteral("7"));
    FixedPaths paths(path);
    m_panel->setFilePrompts(&paths);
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
    m_tableMenu->findChild<QAction *>(QStringLiteral("importCsv"))->trigger();
    // Two entries mean both boxes appeared, the question first and the refusal after it.
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen.at(0).contains(QStringLiteral("remplacé")));
    QCOMPARE(seen.at(1), QStringLiteral("Importation impossible|Ce tableau a 10 colonnes: le "
                                        "tableau de valeurs en a 9 au plus."));
    // The refusal leaves the existing data and row count as they were.
    QCOMPARE(m_table->TextMatrix(3, 2), QStringLiteral("7"));
    QCOMPARE(m_table->Rows(), 11);
}

// A title with a character that configurations cannot hold is imported, and
// said at once, before a save fails on it.
void TestTablePanel::csvImportWarnsOfTitlesAConfigurationCannotSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("theta.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The second title is written as UTF-8 and holds characters that the test's comment says
    // configurations cannot hold.
    file.write(QString::fromUtf8("V (mL);θ (°C)\n48,1;20\n").toUtf8());
    file.close();
    FixedPaths paths(path);
    m_panel->setFilePrompts(&paths);
    QString seen;
    onModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A box with another icon records "icon", so the failure message shows the wrong kind of
        // box.
        seen = box ? box->icon() == QMessageBox::Warning ? box->text() : QStringLiteral("icon")
                   : QString();
        modal->close();
    });
    m_tableMenu->findChild<QAction *>(QStringLiteral("importCsv"))->trigger();
    // The title is imported unchanged even though it draws a warning.
    QCOMPARE(m_table->TextMatrix(0, 1), QString::fromUtf8("θ (°C)"));
    QVERIFY2(seen.startsWith(QString::fromUtf8("Le titre de la colonne C2 (« θ (°C) ») contient "
                                               "θ,")),
             qPrintable(seen));
}

// QTEST_MAIN creates the application that the widgets need and runs every private slot as a test.
// The included .moc file holds the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TestTablePanel)
#include "tst_tablepanel.moc"
