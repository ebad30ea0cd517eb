/*
 * Checks that menus and combo-box lists opened from windows at a zoom are shown through a
 * ZoomPopup view, scaled and placed where the user asked, that clicks and keys reach them through
 * that view, and that closing them leaves no host behind; at 100 % they stay plain desktop
 * windows. popupsOpenAtTheZoom opens a real popup from a hosted ChoiceDialog or from the page,
 * once per row of zoom, popup kind and ending. popupPlacement feeds ZoomPopup::placeOnScreen fixed
 * sizes and rectangles on a 1920 x 1080 screen, without any window. shownPopup and mouseInPopup
 * let both the checks and the simulated user go through the view of the active popup.
 */
#include "shell/feuillep.h"
#include "shell/zoomhost.h"
#include "shell/zoompopup.h"
#include "shell/zoomview.h"

#include <QtTest>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include "zoomfixture.h"

// Menus and lists opened from windows at the zoom.
class TestZoomPopup : public QObject
{
    Q_OBJECT
private slots:
    void popupsOpenAtTheZoom_data();
    void popupsOpenAtTheZoom();
    void popupPlacement_data();
    void popupPlacement();
};

namespace {

// A dialog with a list to choose from, a menu of its own, and a default
// button that Enter presses.
struct ChoiceDialog : QDialog
{
    // Its 140-pixel width and its place at (20, 20) are design pixels; the list's scaled size and
    // its anchor in the test come from them.
    QComboBox *combo = new QComboBox(this);
    QMenu *menu = new QMenu(this);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    // Text of the last menu action triggered; it stays empty when the menu is closed without a
    // choice, which the escape rows check.
    QString chosen;

    explicit ChoiceDialog(QWidget *parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Choix"));
        // A fixed size keeps the host's scaled size the same from run to run.
        setFixedSize(300, 200);
        combo->setGeometry(20, 20, 140, 22);
        ok->setGeometry(190, 160, 90, 25);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        combo->addItems({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois"),
                         QStringLiteral("quatre")});
        // The lambda keeps the literal's pointer, which stays valid because string literals have
        // static storage.
        for (const char *text : {"Copier", "Coller", "Effacer"})
            menu->addAction(QLatin1String(text), this,
                            [this, text]() { chosen = QLatin1String(text); });
    }
};

// The popup shown at the zoom: its view, once it is there.
ZoomPopup *shownPopup()
{
    // With no popup open, or with the popup at 100 % and not hosted, this returns null; the tests
    // use that null to tell the two paths apart.
    QWidget *popup = QApplication::activePopupWidget();
    return popup ? ZoomPopup::hostOf(popup) : nullptr;
}

// A mouse event where the user sees `inPopup` (a point of the popup, in
// its own design pixels), through the popup's window as the desktop sends it.
void mouseInPopup(ZoomPopup *shown, QEvent::Type type, QPointF inPopup)
{
    // The point is taken in the popup's design pixels and turned into the view's own pixels, so a
    // click lands where the user sees that point at the zoom.
    const QPoint at = shown->mapFromScene(inPopup);
    // Events go to the view's window handle, as the desktop delivers them, so the popup's own
    // routing of mouse events is exercised and not bypassed.
    QWindow *window = shown->windowHandle();
    if (type == QEvent::MouseMove)
        QTest::mouseMove(window, at);
    else if (type == QEvent::MouseButtonPress)
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

void TestZoomPopup::popupsOpenAtTheZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("popup");  // "list": the combo box's; "menu": the dialog's;
                                         // "page": the main window's context menu
    QTest::addColumn<QString>("answer"); // "click", "keys", "escape", "outside"
    QTest::newRow("150 %, list, click") << 150 << "list" << "click";
    QTest::newRow("200 %, list, keys") << 200 << "list" << "keys";
    QTest::newRow("150 %, list, escape") << 150 << "list" << "escape";
    QTest::newRow("150 %, list, outside") << 150 << "list" << "outside";
    QTest::newRow("200 %, menu, click") << 200 << "menu" << "click";
    QTest::newRow("150 %, menu, keys") << 150 << "menu" << "keys";
    // The only row below 100 %, where the popup is shown smaller than designed.
    QTest::newRow("75 %, menu, escape") << 75 << "menu" << "escape";
    QTest::newRow("150 %, page, click") << 150 << "page" << "click";
    QTest::newRow("200 %, page, keys") << 200 << "page" << "keys";
    // The only row at 100 %, which checks that the popup stays a desktop window of its own.
    QTest::newRow("100 %, page, escape") << 100 << "page" << "escape";
}

void TestZoomPopup::popupsOpenAtTheZoom()
{
    QFETCH(int, percent);
    QFETCH(QString, popup);
    QFETCH(QString, answer);
    const double scale = percent / 100.0;

    Shown s;
    s.view.setZoom(percent);
    QTRY_COMPARE(QApplication::activeWindow(), s.window());
    ChoiceDialog dialog(s.page);
    QWidget *owner = s.window();
    QString chosen;
    // A list or the dialog's menu opens from the dialog, so the dialog must first be hosted and
    // its host made the active window; the page's menu opens from the main window.
    if (popup != QLatin1String("page")) {
        dialog.show();
        owner = seen(&dialog);
        QVERIFY(ZoomHost::hostOf(&dialog));
        QApplication::setActiveWindow(owner);
        QTRY_COMPARE(QApplication::activeWindow(), owner);
    }

    // Opened as the user opens it: the list under its combo box, the menus
    // at a point of their window.
    QMenu *pageMenu = s.page->findChild<QMenu *>(QStringLiteral("windowMenu"));
    QVERIFY(pageMenu);
    QRect anchor;
    QWidget *opened = nullptr;
    if (popup == QLatin1String("list")) {
        // The widget that becomes the active popup is the window holding the list's view, not the
        // view itself.
        dialog.combo->showPopup();
        opened = dialog.combo->view()->window();
        // The combo box's rectangle on the desktop; the list's placement is checked against it
        // further down.
        anchor = QRect(dialog.combo->mapToGlobal(QPoint(0, 0)),
                       dialog.combo->mapToGlobal(QPoint(dialog.combo->width(), dialog.combo->height())));
    } else {
        QWidget *window = popup == QLatin1String("menu") ? static_cast<QWidget *>(&dialog) : s.page;
        QMenu *menu = popup == QLatin1String("menu") ? dialog.menu : pageMenu;
        // Menus open at the design point (60, 40) of their window; a zero-sized anchor stands for
        // that point.
        const QPoint at = window->mapToGlobal(QPoint(60, 40));
        menu->popup(at);
        opened = menu;
        anchor = QRect(at, QSize());
    }
    QTRY_COMPARE(QApplication::activePopupWidget(), opened);
    // When the opener is embedded, only the zoom view is a real window that can be exposed, so the
    // wait goes to it.
    QVERIFY(QTest::qWaitForWindowExposed(opened->window()->graphicsProxyWidget()
                                             ? static_cast<QWidget *>(shownPopup())
                                             : opened));
    ZoomPopup *shown = shownPopup();
    if (percent == 100) {
        // At 100 % the popup is a window of the desktop, as it always was.
        QVERIFY(!shown);
        QVERIFY(opened->windowHandle() && opened->windowHandle()->isVisible());
    } else {
        // At the zoom, where the user asked for it, and nothing of it at its
        // own size on the screen.
        QVERIFY(shown);
        QCOMPARE(shown->hosted(), opened);
        // A menu of 200 x 133 design pixels at 150 % is shown 300 x 200, since qRound(199.5) is
        // 200.
        QCOMPARE(shown->size(), QSize(qRound(opened->width() * scale),
                                      qRound(opened->height() * scale)));
        if (popup == QLatin1String("list")) {
            // Under its combo box, or its current item over it (as the
            // style shows a list), at the zoom as at 100 %.
            QAbstractItemView *view = dialog.combo->view();
            const QRect current = view->visualRect(view->currentIndex());
            const QPoint itemTop = shown->mapToGlobal(shown->mapFromScene(
                QPointF(view->viewport()->mapTo(opened, current.topLeft()))));
            QCOMPARE(shown->x(), anchor.left());
            // QRect::bottom() is inclusive, so bottom() + 1 is the first row under the combo box;
            // otherwise the style has put the list over the box, and the current item must sit
            // within 2 pixels of the box's top.
            QVERIFY2(shown->y() == anchor.bottom() + 1 || qAbs(itemTop.y() - anchor.top()) <= 2,
                     qPrintable(QStringLiteral("list at %1, item at %2, combo box at %3")
                                    .arg(shown->y()).arg(itemTop.y()).arg(anchor.top())));
        } else {
            // One pixel is allowed for rounding between design and zoomed coordinates.
            QVERIFY2((shown->pos() - anchor.topLeft()).manhattanLength() <= 1,
                     qPrintable(QStringLiteral("menu at %1, %2").arg(shown->x()).arg(shown->y())));
        }
        // The popup must not also appear at its design size on the desktop.
        QVERIFY(!opened->windowHandle() || !opened->windowHandle()->isVisible());
        QVERIFY(shown->screen()->availableGeometry().contains(shown->geometry()));
        // Its items where the user sees them, for the screen readers too;
        // the view showing it is no window of its own for them (a popup is
        // none either, as at 100 %).
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(opened);
        QVERIFY(item);
        // Screen readers must find the popup where the user sees it, within 2 pixels of the view's
        // corner.
        QVERIFY((item->rect().topLeft() - shown->pos()).manhattanLength() <= 2);
        QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
        // The view must not appear to screen readers as a top-level window; only the popup inside
        // it is reported.
        for (int i = 0; i < application->childCount(); ++i)
            QVERIFY(application->child(i)->object() != shown);
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(shown);
        QCOMPARE(view->childCount(), 1);
        QCOMPARE(view->child(0)->object(), opened);
    }

    // The item the user picks: the third.
    QPointF third;
    if (popup == QLatin1String("list")) {
        QAbstractItemView *view = dialog.combo->view();
        // Index 2 is "trois"; its centre is mapped from the list's viewport into the popup's own
        // coordinates.
        third = QPointF(view->viewport()->mapTo(opened, view->visualRect(view->model()->index(2, 0)).center()));
    } else {
        auto *menu = static_cast<QMenu *>(opened);
        QAction *action = popup == QLatin1String("menu") ? menu->actions().value(2) : nullptr;
        // In the page's menu the first action is taken instead, so that hovering it opens the
        // submenu of zoom steps.
        if (!action) // the page's: "Affichage", a submenu, is first; "À propos" further down
            action = menu->actions().value(0);
        third = QPointF(menu->actionGeometry(action).center());
    }
    // The wait goes past the double-click interval so that the next press is not merged with an
    // earlier click into a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    if (answer == QLatin1String("click")) {
        if (shown) {
            // A move 2 pixels above the item, then onto it, makes the popup see the pointer enter
            // the item, as a real pointer would.
            mouseInPopup(shown, QEvent::MouseMove, third - QPointF(0, 2));
            mouseInPopup(shown, QEvent::MouseMove, third);
            if (popup == QLatin1String("page")) {
                // "Affichage" opens its zoom steps beside it, at the zoom too.
                QTRY_VERIFY(QApplication::activePopupWidget() == s.view.displayMenu());
                ZoomPopup *steps = shownPopup();
                QVERIFY(steps);
                // A submenu opened from a zoomed menu must use the same scale as the menu it opens
                // from.
                QCOMPARE(steps->scale(), scale);
                // Beside the menu it opens from.
                QVERIFY(steps->x() == shown->geometry().right() + 1 ||
                        steps->geometry().right() + 1 == shown->x());
                QAction *step = s.view.displayMenu()->actions().value(5); // "50 %", "75 %"...
                QVERIFY(step);
                const QPointF at = QPointF(s.view.displayMenu()->actionGeometry(step).center());
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                mouseInPopup(steps, QEvent::MouseMove, at);
                mouseInPopup(steps, QEvent::MouseButtonPress, at);
                mouseInPopup(steps, QEvent::MouseButtonRelease, at);
                // The step's text is kept so that, once the menu is closed, it can be compared
                // with the zoom actually applied.
                chosen = step->text();
            } else {
                mouseInPopup(shown, QEvent::MouseButtonPress, third);
                mouseInPopup(shown, QEvent::MouseButtonRelease, third);
            }
        } else {
            // At 100 % the popup is a window of its own and is clicked directly.
            QTest::mouseMove(opened, third.toPoint());
            QTest::mouseClick(opened, Qt::LeftButton, Qt::NoModifier, third.toPoint());
        }
    } else {
        // Keys come to the application's focus window (the window under
        // the popup, the popup's own at 100 %), as the desktop sends them.
        auto keyboard = [&]() {
            // At the zoom the keys go to the focus window, which is the window under the popup; at
            // 100 % they go to the popup's own window.
            return shown ? QGuiApplication::focusWindow()
                         : QApplication::activePopupWidget()->windowHandle();
        };
        if (answer == QLatin1String("keys")) {
            if (popup == QLatin1String("page")) {
                QTest::keyClick(keyboard(), Qt::Key_Down);
                // Down selects "Affichage", the first action, and Right opens its submenu; the two
                // Escapes then close first the submenu and then the page's menu.
                QTest::keyClick(keyboard(), Qt::Key_Right); // into "Affichage"
                QTRY_VERIFY(QApplication::activePopupWidget() == s.view.displayMenu());
                QVERIFY(shownPopup());
                QCOMPARE(shownPopup()->scale(), scale);
                QTest::keyClick(keyboard(), Qt::Key_Escape);
                QTRY_COMPARE(QApplication::activePopupWidget(), opened);
                QTest::keyClick(keyboard(), Qt::Key_Escape);
            } else {
                // The list starts at index 0, so two Downs reach index 2; the menu starts with no
                // item selected, so three Downs reach its third action, "Effacer".
                const int downs = popup == QLatin1String("list") ? 2 : 3;
                for (int i = 0; i < downs; ++i)
                    QTest::keyClick(keyboard(), Qt::Key_Down);
                QTest::keyClick(keyboard(), Qt::Key_Return);
            }
        } else if (answer == QLatin1String("escape")) {
            QTest::keyClick(keyboard(), Qt::Key_Escape);
        } else if (answer == QLatin1String("outside")) {
            // A point 5 pixels inside the owner's bottom-right corner, in the owner's coordinates,
            // lies outside the popup opened near its top-left.
            const QPoint outside = owner->mapFromGlobal(owner->geometry().bottomRight()) -
                                   QPoint(5, 5);
            QTest::mouseClick(owner->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              outside);
        }
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(!opened->isVisible());
    // The host may go only after the event loop runs, hence the retry; the popup must also be free
    // of its proxy.
    QTRY_VERIFY(!ZoomPopup::hostOf(opened));
    QVERIFY(!opened->graphicsProxyWidget());
    // Closing the popup leaves its window open.
    QVERIFY(popup == QLatin1String("page") || dialog.isVisible());
    QVERIFY(s.window()->isVisible());

    if (popup == QLatin1String("list")) {
        // Click and keys pick index 2; escape and outside leave index 0.
        const int expected = answer == QLatin1String("click") || answer == QLatin1String("keys") ? 2 : 0;
        QCOMPARE(dialog.combo->currentIndex(), expected);
    } else if (popup == QLatin1String("menu")) {
        QCOMPARE(dialog.chosen, answer == QLatin1String("escape") ? QString() : QStringLiteral("Effacer"));
    } else if (answer == QLatin1String("click") && percent != 100) {
        // The zoom step chosen in the submenu.
        QCOMPARE(QString::number(s.view.zoom()) + QStringLiteral(" %"), chosen);
    }
    dialog.hide();
    // The last host must be gone before the next row starts, or that row would fail its own checks
    // on hosts.
    QTRY_COMPARE(hostsAlive(), 0);
}

void TestZoomPopup::popupPlacement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<int>("sides"); // Qt::Orientations
    QTest::addColumn<QRect>("expected");
    // Qt::Orientations stored as plain ints so they can be table data; zero means there is no
    // anchor to hang from.
    const int vertical = Qt::Vertical;
    const int both = Qt::Horizontal | Qt::Vertical;
    const int across = Qt::Horizontal;
    // At 150 %: a list of 140 x 80 design pixels shown 210 x 120, a menu of
    // 200 x 133 shown 300 x 200, on a screen of 1920 x 1080.
    QTest::newRow("list under its combo box")
        << QSize(210, 120) << QRect(100, 133, 140, 80) << QRect(100, 100, 210, 33) << vertical
        << QRect(100, 133, 210, 120);
    // Below the box there is no room: 1033 + 120 is past 1080, so the list goes above the box, at
    // 1000 - 120 = 880.
    QTest::newRow("list under, no room below: above its combo box")
        << QSize(210, 120) << QRect(100, 1033, 140, 80) << QRect(100, 1000, 210, 33) << vertical
        << QRect(100, 880, 210, 120);
    // The design list starts 60 pixels above the box so that its current item lies on the box; at
    // 150 % that gap is 90, so the list top is 500 - 90 = 410.
    QTest::newRow("list over its combo box, its current item on it")
        << QSize(210, 120) << QRect(100, 440, 140, 80) << QRect(100, 500, 210, 33) << vertical
        << QRect(100, 410, 210, 120);
    QTest::newRow("menu at the pointer") << QSize(300, 200) << QRect(500, 400, 200, 133)
                                         << QRect(500, 400, 0, 0) << both
                                         << QRect(500, 400, 300, 200);
    // 1800 + 300 is past 1920, so the menu flips to the left of the pointer: 1800 - 300 = 1500.
    QTest::newRow("menu at the right edge: left of the pointer")
        << QSize(300, 200) << QRect(1800, 400, 200, 133) << QRect(1800, 400, 0, 0) << both
        << QRect(1500, 400, 300, 200);
    // The asked rectangle ends at the pointer (1700 + 200 = 1900), so the menu keeps to the left:
    // 1900 - 300 = 1600.
    QTest::newRow("menu asked left of the pointer stays left")
        << QSize(300, 200) << QRect(1700, 400, 200, 133) << QRect(1900, 400, 0, 0) << both
        << QRect(1600, 400, 300, 200);
    // The asked rectangle ends at the pointer (867 + 133 = 1000), so the menu keeps above it: 1000
    // - 200 = 800.
    QTest::newRow("menu asked above the pointer stays above")
        << QSize(300, 200) << QRect(500, 867, 200, 133) << QRect(500, 1000, 0, 0) << both
        << QRect(500, 800, 300, 200);
    // A height of 1000 fits neither the 540 above nor the 540 below, so it is pushed up to 1080 -
    // 1000 = 80.
    QTest::newRow("menu larger than above and below: moved in")
        << QSize(300, 1000) << QRect(500, 540, 200, 667) << QRect(500, 540, 0, 0) << both
        << QRect(500, 80, 300, 1000);
    // The anchor's right edge is 500 + 300 = 800, where the asked x already starts.
    QTest::newRow("submenu right of its menu")
        << QSize(300, 200) << QRect(800, 400, 200, 133) << QRect(500, 380, 300, 400) << across
        << QRect(800, 400, 300, 200);
    // 600 + 600 is past 1080, so the top becomes 1080 - 600 = 480, while x stays beside the menu.
    QTest::newRow("submenu at the bottom: moved up, beside its menu")
        << QSize(300, 600) << QRect(800, 600, 200, 400) << QRect(500, 580, 300, 400) << across
        << QRect(800, 480, 300, 600);
    // 1700 + 300 is past 1920, so the submenu goes left of its menu: 1400 - 300 = 1100.
    QTest::newRow("submenu at the right edge: left of its menu")
        << QSize(300, 200) << QRect(1700, 400, 200, 133) << QRect(1400, 380, 300, 400) << across
        << QRect(1100, 400, 300, 200);
    // An asked x of 798 overlaps the menu by 2 pixels and is moved to the menu's edge, 800.
    QTest::newRow("submenu asked over its menu's edge: beside it")
        << QSize(300, 200) << QRect(798, 400, 200, 133) << QRect(500, 380, 300, 400) << across
        << QRect(800, 400, 300, 200);
    QTest::newRow("submenu asked apart from its menu: beside it")
        << QSize(300, 200) << QRect(900, 400, 200, 133) << QRect(500, 380, 300, 400) << across
        << QRect(800, 400, 300, 200);
    QTest::newRow("submenu asked left of its menu stays left")
        << QSize(300, 200) << QRect(1200, 400, 200, 133) << QRect(1400, 380, 300, 400) << across
        << QRect(1100, 400, 300, 200);
    // With no anchor the rectangle is only pushed inside: 1920 - 300 = 1620 and 1080 - 200 = 880.
    QTest::newRow("nothing to hang from: moved in")
        << QSize(300, 200) << QRect(1700, 950, 200, 133) << QRect() << 0
        << QRect(1620, 880, 300, 200);
}

void TestZoomPopup::popupPlacement()
{
    QFETCH(QSize, size);
    QFETCH(QRect, asked);
    QFETCH(QRect, anchor);
    QFETCH(int, sides);
    QFETCH(QRect, expected);
    const QRect available(0, 0, 1920, 1080);
    // The anchor and its sides go in as one braced value; the screen is fixed so the expected
    // rectangles do not depend on the machine.
    const QRect placed = ZoomPopup::placeOnScreen(
        size, asked, {anchor, Qt::Orientations::fromInt(sides)}, available);
    QCOMPARE(placed, expected);
    // Whatever the case, the result must lie wholly within the available area.
    QVERIFY(available.contains(placed));
}
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    // Runs before QApplication is created, and the directory lives until main returns; a false
    // result ends the run with code 1.
    if (!useLargeScreen(dir))
        return 1;
    QApplication app(argc, argv);
    TestZoomPopup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoompopup.moc"
