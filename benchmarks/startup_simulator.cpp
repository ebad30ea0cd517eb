// The simulator's main window, started exactly as the program starts it, ending
// once its first frame is painted.
#include "shell/feuillep.h"
#include "shell/startup.h"
#include "simulation/simulationview.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QCoreApplication::exit(0); // the loop ends once this frame is done
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

int main(int argc, char *argv[])
{
    Startup::FontConfiguration fonts;
    QApplication app(argc, argv);
    Startup::configure(app);
    fonts.wait();
    feuilleP window;
    FirstPaint firstPaint;
    // The drawing area covers the whole window: its first paint is the
    // window's first frame.
    auto *area = window.findChild<SimulationView *>();
    if (!area)
        return 2;
    area->installEventFilter(&firstPaint);
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(1); });
    window.show();
    return app.exec();
}
