#include "help/helplauncher.h"

#include "help/helpcontents.h"
#include "help/helpwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
    if (!m_window) {
        m_window = new HelpWindow(m_home);
        placeBeside(m_home);
    }

    // A modal window blocks every window but its own: go over it.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_window && modal != m_modal)
        placeOver(modal);

    m_window->showPage(HelpContents::url(page));
}

void HelpLauncher::placeBeside(const QWidget *mainWindow)
{
    // Where the screen leaves room beside the main window, the help opens
    // there, so that both can be seen; elsewhere the window manager
    // places it.
    if (!mainWindow || !mainWindow->isVisible() || !mainWindow->screen())
        return;
    constexpr int kNarrowest = 640; // pixels
    const QRect screen = mainWindow->screen()->availableGeometry();
    const QRect main = mainWindow->frameGeometry();
    const int right = screen.right() - main.right();
    const int left = main.left() - screen.left();
    if (std::max(right, left) < kNarrowest)
        return;
    const int width = std::max(std::min(m_window->width(), std::max(right, left) - 8),
                               m_window->minimumSizeHint().width());
    const int x = right >= left ? main.right() + 8 : main.left() - 8 - width;
    m_window->setGeometry(x, main.top(), width, std::min(m_window->height(), screen.height()));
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
    if (watched == m_modal && event->type() == QEvent::Hide && m_window) {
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
