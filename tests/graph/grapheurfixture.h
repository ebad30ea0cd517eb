#pragma once

// Tables to plot and helpers that read the graph window's pixels and
// answer its boxes.

#include "graph/grapheur.h"
#include "graph/graphrangesdialog.h"
#include "platform/picturefile.h"
#include "platform/savedialoganswer.h"
#include "simulation/readouts.h"
#include "table/valuetable.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace GrapheurTest {

inline const QRgb navy = qRgb(0, 0, 128);
inline const QRgb red = qRgb(255, 0, 0);
inline const QRgb white = qRgb(255, 255, 255);
inline const QRgb blue = qRgb(0, 0, 255);
inline const QRgb green = qRgb(0, 128, 0); // the model's curve

// Fills the table from columns of cell texts, one list per column from C1;
// the rest of each given column is emptied.
inline void fill(ValueTable &table, const QList<QStringList> &columns)
{
    int rows = 0;
    for (const QStringList &c : columns)
        rows = std::max(rows, int(c.size()));
    table.setRows(std::max(11, rows + 1));
    for (int c = 0; c < columns.size(); ++c)
        for (int r = 1; r < table.Rows(); ++r)
            table.setTextMatrix(r, c, r - 1 < columns[c].size() ? columns[c][r - 1] : QString());
}

inline QRgb at(const grapheur &w, int x, int y)
{
    return w.picture().Point(x, y).rgb();
}

inline int count(const grapheur &w, QRgb colour, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (w.picture().contains(x, y) && at(w, x, y) == colour)
                ++n;
    return n;
}

template <typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    Q_ASSERT(c);
    return c;
}

// Answers the next modal box from the event loop.
inline void whenModal(std::function<void(QWidget *)> answer)
{
    QTimer::singleShot(0, [answer]() {
        QWidget *box = QApplication::activeModalWidget();
        if (box)
            answer(box);
    });
}

inline void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
}

// The check box's own box, where a click toggles it.
inline void clickBox(QCheckBox *c)
{
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2));
}

// Boyle-Mariotte as a learner records it from the simulator: V in mL and
// P in bar at 20 °C with 2 mmol, titled "V" and "P".
inline void boyleMariotte(ValueTable &table)
{
    QStringList v, p;
    for (int mL : {20, 30, 40, 50, 60}) {
        v << QString::number(mL);
        p << QString::number(pressureBar(7069, 2000, mL * 10), 'g', 7).replace('.', ',');
    }
    fill(table, {v, p});
    table.setTextMatrix(0, 0, QStringLiteral("V"));
    table.setTextMatrix(0, 1, QStringLiteral("P"));
}

// Gay-Lussac: θ in °C from -50 to 100 and P at 48,1 mL.
inline void gayLussac(ValueTable &table)
{
    QStringList theta, p;
    for (int celsius = -50; celsius <= 100; celsius += 25) {
        const int sliderT = 10000 - int(std::lround((celsius + 273.15) * 10));
        theta << QString::number(((10000 - sliderT) / 10.0) - 273.15, 'f', 2).replace('.', ',');
        p << QString::number(pressureBar(sliderT, 2000, 481), 'g', 7).replace('.', ',');
    }
    fill(table, {theta, p});
    table.setTextMatrix(0, 0, QStringLiteral("θ (°C)"));
    table.setTextMatrix(0, 1, QStringLiteral("P (bar)"));
}

inline void chooseModel(grapheur &w, ModelKind kind)
{
    auto *combo = w.findChild<QComboBox *>(QStringLiteral("comboModel"));
    Q_ASSERT(combo);
    combo->setCurrentIndex(combo->findData(int(kind)));
}

inline int countIn(const QImage &image, QRgb colour, QRect area)
{
    int n = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// The PDF file offered when there is no printer goes to a temporary home.
inline bool useTemporaryHome(const QTemporaryDir &home)
{
    if (!home.isValid())
        return false;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    return true;
}

} // namespace GrapheurTest
