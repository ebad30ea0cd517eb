// The table panel's grid through its real controls: keys typed into the
// grid, cells left by clicks, arrows, Tab and loss of focus, the cut texts'
// tool tips, and the grid following changes made by other code.

#include "panelfixture.h"
#include "table/cellelision.h"

#include <QFontMetrics>

using namespace PanelTest;

class TestTableGrid : public QObject, protected PanelFixture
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
    void gridFollowsOtherCode();
    void cutTextInToolTip_data();
    void cutTextInToolTip();
    void cellChangesReachTheGridTogether();
    void pictureOfATallTable();
    void tabKeysLeaveTheGrid_data();
    void tabKeysLeaveTheGrid();
    void numbersCutKeepTheirExponent_data();
    void numbersCutKeepTheirExponent();
    void cutNumbersOnScreenKeepTheirExponent();
};

void TestTableGrid::init()
{
    setUp();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_grid->setFocus();
}

void TestTableGrid::cleanup()
{
    tearDown();
}

void TestTableGrid::layoutAndTitle()
{
    QCOMPARE(m_panel->objectName(), QStringLiteral("Frame4"));
    QCOMPARE(m_title->text(), QStringLiteral(" Tableau de valeurs  "));
    QCOMPARE(m_title->palette().color(QPalette::Window), QColor(0, 0, 128));
    QCOMPARE(m_title->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(m_menuButton->accessibleName(), m_menuButton->toolTip());
    QVERIFY(!m_menuButton->toolTip().isEmpty());
    QVERIFY(m_menuButton->geometry().left() <= 2);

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

void TestTableGrid::typingThenLeaving_data()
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

void TestTableGrid::typingThenLeaving()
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

void TestTableGrid::deleteKeyEmpties()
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

void TestTableGrid::loseFocusRewrites()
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

void TestTableGrid::gridFollowsOtherCode()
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
void TestTableGrid::cutTextInToolTip_data()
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

void TestTableGrid::cutTextInToolTip()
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
void TestTableGrid::cellChangesReachTheGridTogether()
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
void TestTableGrid::pictureOfATallTable()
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

void TestTableGrid::tabKeysLeaveTheGrid_data()
{
    QTest::addColumn<int>("row"); // the current cell before the key
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("leaves");  // 0 stays, 1 to the next control, -1 to the previous
    QTest::addColumn<QPoint>("cell"); // (row, col) when it stays

    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Tab, next cell") << 1 << 0 << int(Qt::Key_Tab) << none << 0 << QPoint(1, 1);
    QTest::newRow("Tab, next row") << 4 << 8 << int(Qt::Key_Tab) << none << 0 << QPoint(5, 0);
    QTest::newRow("Tab from the last cell") << 10 << 8 << int(Qt::Key_Tab) << none << 1 << QPoint();
    QTest::newRow("Shift+Tab, previous cell")
        << 3 << 4 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 0 << QPoint(3, 3);
    QTest::newRow("Shift+Tab from the first cell")
        << 1 << 0 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << -1 << QPoint();
    QTest::newRow("Ctrl+Tab") << 5 << 3 << int(Qt::Key_Tab) << ctrl << 1 << QPoint();
    QTest::newRow("Ctrl+Shift+Tab")
        << 5 << 3 << int(Qt::Key_Backtab) << ctrlShift << -1 << QPoint();
    QTest::newRow("Ctrl+Shift+Tab as Tab")
        << 5 << 3 << int(Qt::Key_Tab) << ctrlShift << -1 << QPoint();
    QTest::newRow("Ctrl+Tab from a title") << 0 << 2 << int(Qt::Key_Tab) << ctrl << 1 << QPoint();
}

// Tab goes round the cells, and the grid can be left with the keyboard:
// Tab past the last cell, Shift+Tab before the first, Ctrl+Tab and
// Ctrl+Shift+Tab from anywhere; a value being typed is finished on leaving.
void TestTableGrid::tabKeysLeaveTheGrid()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, leaves);
    QFETCH(QPoint, cell);

    // The controls around the grid in the window's Tab order.
    auto around = [this](bool forwards) -> QWidget * {
        for (QWidget *w = forwards ? m_grid->nextInFocusChain() : m_grid->previousInFocusChain();
             w != m_grid; w = forwards ? w->nextInFocusChain() : w->previousInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
                !m_grid->isAncestorOf(w))
                return w;
        return nullptr;
    };
    QVERIFY(m_table->setCurrentCell(row, col));
    m_grid->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(m_grid->hasFocus());
    if (row > 0)
        QTest::keyClicks(m_grid, QStringLiteral("1.50"));
    QWidget *expected = leaves == 0 ? m_grid : around(leaves > 0);
    QVERIFY(expected);

    QTest::keyClick(m_grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    if (leaves == 0)
        QCOMPARE(QPoint(m_table->Row(), m_table->Col()), cell);
    if (row > 0)
        QCOMPARE(m_table->TextMatrix(row, col), QStringLiteral("1,5"));
}

void TestTableGrid::numbersCutKeepTheirExponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("roomFor"); // the room is this text's width; empty: text's
    QTest::addColumn<QString>("shown");

    const QString e = QString(QChar(0x2026));
    QTest::newRow("fits") << "-1,234568E+15"
                          << ""
                          << "-1,234568E+15";
    QTest::newRow("exponent kept") << "1,234568E+20"
                                   << "1,2345" + e + "E+20"
                                   << "1,2345" + e + "E+20";
    QTest::newRow("negative, negative exponent") << "-1,234568E-05"
                                                 << "-1,23" + e + "E-05"
                                                 << "-1,23" + e + "E-05";
    QTest::newRow("to the units digit") << "-1,234568E+15"
                                        << "-1" + e + "E+15"
                                        << "-1" + e + "E+15";
    QTest::newRow("15 decimals") << "0,333333333333333"
                                 << "0,3333" + e << "0,3333" + e;
}

// A number too wide for its cell loses digits of its mantissa, never its
// exponent; an ellipsis shows that digits are missing.
void TestTableGrid::numbersCutKeepTheirExponent()
{
    QFETCH(QString, text);
    QFETCH(QString, roomFor);
    QFETCH(QString, shown);
    const QFontMetrics metrics(m_grid->font());
    const int room = metrics.horizontalAdvance(roomFor.isEmpty() ? text : roomFor);
    QCOMPARE(elideCellText(text, metrics, room), shown);
    QVERIFY(metrics.horizontalAdvance(shown) <= room);
}

// The grid on screen ends a number too wide with its exponent, as it
// ends a short number with the same exponent.
void TestTableGrid::cutNumbersOnScreenKeepTheirExponent()
{
    const QModelIndex index = m_grid->model()->index(1, 2);
    const QRect cell = m_grid->visualRect(index);
    const int tail = QFontMetrics(m_grid->font()).horizontalAdvance(QStringLiteral("+35")) + 3;
    auto rightEnd = [&](const QString &text) {
        m_table->setTextMatrix(2, 2, text);
        const QImage image = m_grid->viewport()->grab(cell).toImage();
        return image.copy(image.width() - tail, 0, tail, image.height());
    };
    const QImage shortNumber = rightEnd(QStringLiteral("5E+35"));
    QVERIFY(rightEnd(QStringLiteral("-1,234568E+35")) == shortNumber);
    QVERIFY(rightEnd(QStringLiteral("-1,234568E+33")) != shortNumber);
}

QTEST_MAIN(TestTableGrid)
#include "tst_tablegrid.moc"
