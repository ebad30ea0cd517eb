#pragma once

// What the zoom tests share: the main window shown through its zooming
// window, mouse and accessibility helpers, a small dialog, the hosts of
// windows shown at the zoom, and a screen large enough for 300 %.
#include "shell/feuillep.h"
#include "shell/prompts.h"
#include "shell/zoomhost.h"
#include "shell/zoomview.h"
#include "simulation/gasmodel.h"

#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QPushButton>
#include <QTemporaryDir>

// The questions of the window, answered from a list.
struct ScriptedPrompts : Prompts
{
    QList<bool> answers;
    bool okCancel(QWidget *, const QString &, const QString &) override
    {
        return !answers.isEmpty() && answers.takeFirst();
    }
};

// The main window shown through a zooming window, the animation stopped so
// that two pictures of it can be compared.
struct Shown
{
    feuilleP *page = new feuilleP;
    ZoomView view{page};

    Shown()
    {
        page->gasModel().stopTimer();
        view.show();
        activate();
    }

    // The window the user sees: the page itself at 100 %, the view otherwise.
    QWidget *window() { return view.shownWindow(); }

    void activate()
    {
        QApplication::setActiveWindow(window());
        if (!QTest::qWaitForWindowActive(window()))
            qWarning("the main window is not active");
        QApplication::processEvents();
    }

    // Where the mouse goes, and a design point in its coordinates.
    QWidget *mouseTarget() { return view.showsPageDirectly() ? page : view.viewport(); }
    // The control with the keyboard focus, the page being its own window or
    // shown through the view (the application's focus is then the view).
    QWidget *focused()
    {
        QWidget *focus = QApplication::focusWidget();
        return focus == &view ? page->focusWidget() : focus;
    }

    QPoint onScreen(QPointF designPoint) const
    {
        return view.showsPageDirectly() ? designPoint.toPoint() : view.mapFromScene(designPoint);
    }
};

// Every accessible object under `root`, depth first.
inline void collect(QAccessibleInterface *root, QList<QAccessibleInterface *> &found, int depth = 0)
{
    if (!root || depth > 30)
        return;
    found << root;
    for (int i = 0; i < root->childCount(); ++i)
        collect(root->child(i), found, depth + 1);
}

inline void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A small dialog of the page: two buttons that end it, fixed size.
struct SmallDialog : QDialog
{
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    QPushButton *cancel = new QPushButton(QStringLiteral("Annuler"), this);

    explicit SmallDialog(QWidget *parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Petit dialogue"));
        setFixedSize(240, 120);
        ok->setGeometry(20, 80, 90, 25);
        cancel->setGeometry(130, 80, 90, 25);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
};

// A click at the zoom on `control`, a control of a window shown through
// `host`, where the user sees it.
inline void clickThroughHost(ZoomHost *host, QWidget *control)
{
    QWidget *window = control->window();
    const QPointF inWindow = QPointF(control->mapTo(window, control->rect().center()));
    const QPoint at = host->mapFromScene(window->graphicsProxyWidget()->mapToScene(inWindow));
    QTest::mouseMove(host->viewport(), at);
    QTest::mouseClick(host->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The hosts still in existence (shown or not yet deleted).
inline int hostsAlive()
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<ZoomHost *>(window))
            ++count;
    return count;
}

// The window the user sees for `window`: its host at a zoom, itself
// otherwise.
inline QWidget *seen(QWidget *window)
{
    if (ZoomHost *host = ZoomHost::hostOf(window))
        return host;
    return window;
}

// The tests need a screen larger than the 200 % window: the off-screen
// platform is given one of 3840 x 2160 pixels, described in `dir`. Call
// before the application is made.
inline bool useLargeScreen(const QTemporaryDir &dir)
{
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 3840,
                   "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    return true;
}
