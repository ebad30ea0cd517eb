#include "help/helplauncher.h"

#include "help/helpcontents.h"
#include "help/helpplacement.h"
#include "help/helpwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kFramingDelay = 300; // ms, for the desktop to frame a shown window

} // namespace

HelpLauncher::HelpLauncher(QObject *parent) : QObject(parent)
{
    HelpContents::loadResources();
}

HelpLauncher &HelpLauncher::instance()
{
    static QPointer<HelpLauncher> launcher;
    if (!launcher)
        launcher = new HelpLauncher(QCoreApplication::instance());
    return *launcher;
}

HelpWindow *HelpLauncher::window() const
{
    return m_window;
}

void HelpLauncher::showGuide(QWidget *from, const QString &page)
{
    open(from, page.isEmpty() ? QStringLiteral("guide/index.html") : page);
}

void HelpLauncher::showCourse(QWidget *from, const QString &page)
{
    open(from, page.isEmpty() ? QStringLiteral("cours/index.html") : page);
}

void HelpLauncher::enableF1()
{
    if (m_f1Enabled)
        return;
    m_f1Enabled = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void HelpLauncher::showContextHelp(QWidget *focus)
{
    open(focus, pageFor(focus));
}

QString HelpLauncher::pageFor(const QWidget *widget)
{
    for (const QObject *o = widget; o; o = o->parent()) {
        for (const QMetaObject *m = o->metaObject(); m; m = m->superClass()) {
            const QString page = HelpContents::pageForClass(QString::fromLatin1(m->className()));
            if (!page.isEmpty())
                return page;
        }
    }
    return QStringLiteral("guide/index.html");
}

void HelpLauncher::open(QWidget *from, const QString &page)
{
    // The main window keeps the help window: the top of `from`'s windows.
    QWidget *home = from ? from->window() : nullptr;
    while (home && home->parentWidget())
        home = home->parentWidget()->window();
    if (home && home->objectName() == QLatin1String("HelpWindow"))
        home = m_home;
    if (home && home != m_home) {
        m_home = home;
        if (m_window && !m_modal) {
            m_window->setParent(home, Qt::Window);
        }
    }
    if (!m_window)
        m_window = new HelpWindow(m_home);
    if (!m_window->isVisible())
        placeBeside(m_home); // opened anew: where the main window is now

    // A modal window blocks every window but its own: go over it.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_window && modal != m_modal)
        placeOver(modal);

    m_window->showPage(HelpContents::url(page));
}

void HelpLauncher::placeBeside(const QWidget *mainWindow, const QMargins *knownFrame)
{
    // Beside the main window where the screen leaves room, so that both
    // can be seen; else over the side that hides the least of the figure.
    if (!mainWindow || !mainWindow->isVisible() || !mainWindow->screen())
        return;
    const QRect screen = mainWindow->screen()->availableGeometry();
    // The main window where the user sees it, and its window frame.
    const QPoint topLeft = mainWindow->mapToGlobal(QPoint(0, 0));
    const QPoint end = mainWindow->mapToGlobal(QPoint(mainWindow->width(), mainWindow->height()));
    const QRect figure(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
    const QWidget *shown = mainWindow->window();
    // The help window's frame: its own once shown, else as the main window's.
    const QMargins margins = knownFrame ? *knownFrame : frameMargins(shown);
    const QRect geometry = placeHelpWindow(
        screen, shown->frameGeometry(), figure, m_window->size(),
        m_window->minimumSizeHint().expandedTo(m_window->minimumSize()), margins);
    if (knownFrame) {
        // Shown: placed by its frame.
        m_window->resize(geometry.size());
        m_window->move(geometry.marginsAdded(margins).topLeft());
    } else {
        m_window->setGeometry(geometry);
    }
    // Some window managers put the frame, not the page, where the window
    // was asked to be, and frames differ: once shown, the window is placed
    // again with its own frame.
    if (!knownFrame) {
        m_frameChecks = 1;
        m_window->installEventFilter(this);
    }
}

void HelpLauncher::placeInOwnFrame()
{
    // Placed again with its own frame, and at the size it took once shown.
    if (m_window && m_window->isVisible()) {
        const QMargins own = frameMargins(m_window);
        placeBeside(m_home, &own);
    }
}

QMargins HelpLauncher::frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                    frame.right() - inside.right(), frame.bottom() - inside.bottom());
}

void HelpLauncher::placeOver(QWidget *owner)
{
    const QRect geometry = m_window->geometry();
    const bool shown = m_window->isVisible();
    if (m_modal)
        m_modal->removeEventFilter(this);
    m_modal = owner;
    m_window->setParent(owner, Qt::Window);
    owner->installEventFilter(this);
    if (shown) {
        m_window->setGeometry(geometry);
        m_window->show();
    }
}

bool HelpLauncher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier &&
            watched->isWidgetType()) {
            // The key goes to the control that has the focus; while a modal
            // window is open, only that window can have it.
            QWidget *focus = static_cast<QWidget *>(watched);
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && !modal->isAncestorOf(focus) && focus != modal)
                focus = modal;
            showContextHelp(focus);
            return true;
        }
    }
    if (event->type() == QEvent::Show && m_frameChecks > 0 && watched == m_window) {
        // The desktop frames a window after showing it.
        m_frameChecks = 0;
        QTimer::singleShot(kFramingDelay, m_window, [this]() { placeInOwnFrame(); });
    }
    if (event->type() == QEvent::Hide && watched == m_modal && m_window) {
        // The modal window goes: the help window goes back to the main
        // window, open where it was.
        m_modal->removeEventFilter(this);
        m_modal = nullptr;
        const QRect geometry = m_window->geometry();
        const bool shown = m_window->isVisible();
        m_window->setParent(m_home, Qt::Window);
        if (shown) {
            m_window->setGeometry(geometry);
            m_window->show();
        }
    }
    return QObject::eventFilter(watched, event);
}
