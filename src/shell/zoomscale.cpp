#include "shell/zoomscale.h"

#include "shell/zoomfit.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef VZ_LIVE_ZOOM
#include <QtGui/private/qhighdpiscaling_p.h>
#endif

#include <cmath>

namespace {

[[maybe_unused]] double g_startFactor = 1.0;

} // namespace

#ifdef VZ_LIVE_ZOOM

bool ZoomScale::live()
{
    return true;
}

double ZoomScale::factor(const QScreen *screen)
{
    if (!screen)
        return 1.0;
    // The screen's ratio over the desktop's own (Qt's scale without the
    // program's factor).
    const double total = screen->devicePixelRatio();
    const double desktop = screen->property("vzDesktopRatio").toDouble();
    return desktop > 0 ? total / desktop : 1.0;
}

bool ZoomScale::setFactor(QScreen *screen, double factor)
{
    if (!screen || factor <= 0)
        return false;
    if (!screen->property("vzDesktopRatio").isValid())
        screen->setProperty("vzDesktopRatio", screen->devicePixelRatio());
    const double before = ZoomScale::factor(screen);
    if (std::abs(before - factor) < 1e-9)
        return true;
    struct Kept
    {
        QWindow *window;
        QRect geometry;
    };
    QList<Kept> kept;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->screen() == screen)
            kept.append({window, window->geometry()});

    QHighDpiScaling::setScreenFactor(screen, factor);

    // Each window keeps its logical size, hence its layout, and the centre
    // it had on the screen, inside the screen.
    const QPointF origin = screen->geometry().topLeft();
    const QRect available = screen->availableGeometry();
    for (const Kept &k : std::as_const(kept)) {
        const QPointF centre = origin + (QRectF(k.geometry).center() - origin) * (before / factor);
        const bool fullScreen = k.window->windowStates() & Qt::WindowFullScreen;
        const QRect around(QPoint(static_cast<int>(std::lround(centre.x() - k.geometry.width() / 2.0)),
                                  static_cast<int>(std::lround(centre.y() - k.geometry.height() / 2.0))),
                           k.geometry.size());
        k.window->setGeometry(fullScreen ? screen->geometry()
                                         : ZoomFit::keepInside(around, available));
    }
    // Buffers at the new ratio (made anew: a buffer kept from a larger size
    // would be read with the wrong line length), fonts and cached pictures
    // made again, every pixel drawn again.
    QEvent screenChange(QEvent::ScreenChangeInternal);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->windowHandle() || top->screen() != screen)
            continue;
        if (QBackingStore *store = top->backingStore())
            store->resize(top->size());
        QCoreApplication::sendEvent(top, &screenChange);
        top->update();
        // Opaque children are drawn on their own: each is marked.
        for (QWidget *child : top->findChildren<QWidget *>()) {
            QCoreApplication::sendEvent(child, &screenChange);
            child->update();
        }
    }
    return true;
}

void ZoomScale::setStartFactor(double)
{
}

#else // Qt's scale is set once, before the application starts.

bool ZoomScale::live()
{
    return false;
}

double ZoomScale::factor(const QScreen *)
{
    return g_startFactor;
}

bool ZoomScale::setFactor(QScreen *, double)
{
    return false;
}

void ZoomScale::setStartFactor(double factor)
{
    g_startFactor = factor;
    bool ok = false;
    const double desktop = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    qputenv("QT_SCALE_FACTOR", QByteArray::number((ok && desktop > 0 ? desktop : 1.0) * factor));
}

#endif
