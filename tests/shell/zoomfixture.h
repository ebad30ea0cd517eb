#pragma once

// What the zoom tests share: the main window shown at a zoom, mouse
// helpers, and a screen large enough for 300 %.
#include "shell/feuillep.h"
#include "shell/prompts.h"
#include "shell/zoom.h"
#include "shell/zoomscale.h"
#include "simulation/gasmodel.h"

#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

// The questions of the window, answered from a list.
struct ScriptedPrompts : Prompts
{
    QList<bool> answers;
    bool okCancel(QWidget *, const QString &, const QString &) override
    {
        return !answers.isEmpty() && answers.takeFirst();
    }
};

// The main window and its zoom, the animation stopped so that two pictures
// of it can be compared. The zoom goes back to 100 % at the end.
struct Shown
{
    feuilleP *window = new feuilleP;
    Zoom *zoom = new Zoom(window);

    explicit Shown(int percent = 100)
    {
        window->gasModel().stopTimer();
        zoom->setZoom(percent);
        zoom->fitToScreen();
        window->show();
        activate();
    }
    ~Shown()
    {
        QScreen *screen = window->screen();
        delete window;
        ZoomScale::setFactor(screen, 1.0); // the next test starts at the desktop's scale
    }

    void activate()
    {
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the main window is not active");
        QApplication::processEvents();
    }

    // Screen pixels per design pixel, as Qt shows the window.
    double ratio() const { return window->windowHandle()->devicePixelRatio(); }
    // The window's inside on the screen, in screen pixels (the screen's
    // corner is at the origin).
    QRect onScreen() const
    {
        const QRect g = window->geometry();
        const double r = ratio();
        return {QPoint(qRound(g.x() * r), qRound(g.y() * r)),
                QSize(qRound(g.width() * r), qRound(g.height() * r))};
    }
};

// A mouse event as Qt delivers it at a zoom: the screen pixel `native` (in
// the window) seen from `target`, in fractions of a design pixel.
inline void sendNative(QWidget *target, QEvent::Type type, QPointF native, double ratio,
                       Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF inWindow = native / ratio;
    const QPointF local = inWindow - QPointF(target->mapTo(target->window(), QPoint()));
    QMouseEvent event(type, local, target->window()->mapToGlobal(inWindow), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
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
