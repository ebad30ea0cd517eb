#pragma once

// The table panel on an 800 x 600 window, with a line edit elsewhere to take
// the focus, and the helpers that answer its menus and boxes.

#include "childlookup.h"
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
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <memory>

namespace PanelTest {

// Pollers left over from a test stop when the next test starts.
inline int generation = 0;

// Runs `act` on the next pop-up menu once it is open (the menus block while
// they are shown). Polls, because the menu opens after the click returns.
inline void onPopup(std::function<void(QMenu *)> act, int triesLeft = 200, int started = generation)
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
inline void onModal(std::function<void(QWidget *)> act, int triesLeft = 200,
                    int started = generation)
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
inline void choose(QMenu *menu, const QString &name)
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
inline void recordPopup(std::shared_ptr<MenuSeen> seen, std::function<void(QMenu *)> then = {})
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

// Answers the table's file questions with one path.
class FixedPaths : public TableFilePrompts
{
public:
    explicit FixedPaths(QString path) : m_path(std::move(path)) {}
    QString exportPath(QWidget *) override { return m_path; }
    QString importPath(QWidget *) override { return m_path; }

private:
    QString m_path;
};

} // namespace PanelTest

class PanelFixture
{
protected:
    // Builds and shows the window and finds the panel's controls; the
    // caller stops when a control is missing (QTest::currentTestFailed())
    // and waits for the window to be active.
    void setUp()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_table = new ValueTable(m_window.get());
        m_panel = new TablePanel(m_table, m_window.get());
        m_panel->setGeometry(TablePanel::designGeometry());
        QObject::connect(m_panel, &TablePanel::hintRequested, m_panel,
                         [this](const QString &text) { m_hint = text; });
        m_elsewhere = new QLineEdit(m_window.get());
        m_elsewhere->setGeometry(10, 10, 100, 20);
        m_panel->show();
        m_window->show();
        m_window->activateWindow();

        m_grid = ChildLookup::named<ValueGrid>(m_panel, QStringLiteral("MSFlexGrid1"));
        QVERIFY2(m_grid, "no grid MSFlexGrid1");
        m_title = ChildLookup::named<QLabel>(m_panel, QStringLiteral("Label9"));
        QVERIFY2(m_title, "no title bar Label9");
        m_menuButton = ChildLookup::named<QToolButton>(m_panel, QStringLiteral("Image5"));
        QVERIFY2(m_menuButton, "no menu button Image5");
        m_tableMenu = ChildLookup::named<QMenu>(m_panel, QStringLiteral("menutableau"));
        QVERIFY2(m_tableMenu, "no table menu menutableau");
        m_columnMenu = ChildLookup::named<QMenu>(m_panel, QStringLiteral("menucol"));
        QVERIFY2(m_columnMenu, "no column menu menucol");
    }

    void tearDown()
    {
        ++PanelTest::generation;
        m_window.reset();
        m_hint.clear();
    }

    QPoint cellCentre(int row, int col) const
    {
        const QModelIndex index = m_grid->model()->index(row - 1, col);
        m_grid->scrollTo(index);
        return m_grid->visualRect(index).center();
    }

    QPoint titleCentre(int col) const
    {
        const QHeaderView *titles = m_grid->horizontalHeader();
        return QPoint(titles->sectionViewportPosition(col) + titles->sectionSize(col) / 2,
                      titles->height() / 2);
    }

    void clickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(m_grid->viewport(), button, {}, cellCentre(row, col));
    }

    void clickTitle(int col, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(m_grid->horizontalHeader()->viewport(), button, {}, titleCentre(col));
    }

    std::unique_ptr<QWidget> m_window;
    ValueTable *m_table = nullptr;
    TablePanel *m_panel = nullptr;
    ValueGrid *m_grid = nullptr;         // MSFlexGrid1
    QLabel *m_title = nullptr;           // Label9
    QToolButton *m_menuButton = nullptr; // Image5
    QMenu *m_tableMenu = nullptr;        // menutableau
    QMenu *m_columnMenu = nullptr;       // menucol
    QLineEdit *m_elsewhere = nullptr;
    QString m_hint;
};
