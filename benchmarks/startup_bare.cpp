// A bare Qt window of the simulator's size that ends once its first frame is
// painted: the yardstick for the simulator's own start-up. With the argument
// "--text" it also shows one line of text, so that the font system starts
// as it does in any window that shows words.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!m_done) {
            m_done = true;
            QCoreApplication::exit(0); // the loop ends once this frame is done
        }
    }

private:
    bool m_done = false;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareWindow w;
    w.setWindowTitle(QStringLiteral("Veruruzi Zuziva"));
    w.resize(800, 600);
    if (argc > 1 && QByteArray(argv[1]) == "--text") {
        auto *label = new QLabel(QStringLiteral("Veruruzi Zuziva"), &w);
        label->move(10, 10);
    }
    w.show();
    return app.exec();
}
