#pragma once

// The calculator window's tests: helpers that click its keys and read its
// display, and a watcher that records and answers every message box.

#include "calculator/calculatordisplay.h"
#include "calculator/calculatorkeys.h"
#include "calculator/keypictures.h"
#include "calculator/machine.h"
#include "calculator/memcalc.h"
#include "table/valuetable.h"

#include <QApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>

namespace MachineTest {

inline const QString Operators =
    QString::fromUtf8("Erreur saisie: incompr\u00e9hension sur op\u00e9rateurs: ^ * / + -");
inline const QString Parentheses = QString::fromUtf8("Erreur saisie: revoir les parenth\u00e8ses");
inline const QString Impossible = QStringLiteral("Calcul impossible");

// A message box seen while a test ran, answered with its default button.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool progressVisible = false;
    int progressValue = -1;
    int progressMaximum = -1;
    bool calculatorVisible = false;
};

inline QWidget *visibleTopLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// The calculator's controls, found by their object names (the form's). A
// test checks `missing` (the names not found) before using them.
struct Controls
{
    explicit Controls(const Machine &m)
    {
        z1 = find<CalculatorDisplay>(m, QStringLiteral("z1"));
        Frame2 = find<QGroupBox>(m, QStringLiteral("Frame2"));
        Frame3 = find<QGroupBox>(m, QStringLiteral("Frame3"));
        for (int i = 0; i < 2; ++i) {
            angle[i] = find<QRadioButton>(m, QStringLiteral("angle(%1)").arg(i));
            C[i] = find<QRadioButton>(m, QStringLiteral("C(%1)").arg(i));
        }
        for (const CalculatorKey &k : calculatorKeys())
            keys.insert(QLatin1String(k.name), find<QPushButton>(m, QLatin1String(k.name)));
        for (int i = 0; i < 9; ++i)
            Command6[i] = keys.value(columnKeyName(i));
    }

    // A key by its name ("B7", "bsin", "Command6(2)"...), null for a name
    // that is no key.
    QPushButton *key(const QString &name) const { return keys.value(name); }

    CalculatorDisplay *z1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    std::array<QRadioButton *, 2> angle{}; // degrees, radians
    std::array<QRadioButton *, 2> C{};     // scientific, standard
    std::array<QPushButton *, 9> Command6{};
    QHash<QString, QPushButton *> keys;
    QString missing;

private:
    template <typename T> T *find(const Machine &m, const QString &name)
    {
        T *found = m.findChild<T *>(name);
        if (!found)
            missing += name + QLatin1Char(' ');
        return found;
    }
};

// Clicks a radio button on its indicator.
inline void clickOption(QRadioButton *option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(7, option->height() / 2));
}

// Clicks the keys of a script: key names separated by spaces, where a token
// of digits and "." stands for those keys one by one, and "sci", "std",
// "rad", "deg" click the options.
inline void clickKeys(Machine &m, const QString &script)
{
    const Controls ui(m);
    QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
    for (const QString &token : script.split(u' ', Qt::SkipEmptyParts)) {
        if (token == QLatin1String("sci"))
            clickOption(ui.C[0]);
        else if (token == QLatin1String("std"))
            clickOption(ui.C[1]);
        else if (token == QLatin1String("rad"))
            clickOption(ui.angle[1]);
        else if (token == QLatin1String("deg"))
            clickOption(ui.angle[0]);
        else if (token.front().isDigit() || token.front() == u'.') {
            for (QChar c : token) {
                QPushButton *key =
                    ui.key(c == u'.' ? QStringLiteral("Bpoint") : QStringLiteral("B") + c);
                QVERIFY(key);
                QTest::mouseClick(key, Qt::LeftButton);
            }
        } else {
            QPushButton *key = ui.key(token);
            QVERIFY2(key, qPrintable(token));
            QVERIFY2(key->isVisible() && key->isEnabled(), qPrintable(token));
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
}

inline QString shown(const Machine &m)
{
    const auto *z1 = m.findChild<CalculatorDisplay *>(QStringLiteral("z1"));
    return z1 ? z1->toPlainText() : QStringLiteral("<no display z1>");
}

// Runs `act` on the calculator once it is the active modal window.
inline void whenCalculatorOpens(std::function<void(Machine *)> act, int tries = 1000)
{
    QTimer::singleShot(20, [act, tries] {
        auto *m = qobject_cast<Machine *>(QApplication::activeModalWidget());
        if (m && m->isVisible())
            act(m);
        else if (tries > 0)
            whenCalculatorOpens(act, tries - 1);
    });
}

} // namespace MachineTest

class MachineFixture
{
protected:
    // Every message box is recorded and answered with its default button,
    // from now on, while `context` lives.
    void startBoxWatcher(QObject *context)
    {
        m_boxWatcher.setInterval(15);
        QObject::connect(&m_boxWatcher, &QTimer::timeout, context, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            MachineTest::SeenBox seen;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            if (QWidget *progress = MachineTest::visibleTopLevel(QStringLiteral("avancalc"))) {
                seen.progressVisible = true;
                auto *bar = progress->findChild<QProgressBar *>(QStringLiteral("PBar"));
                seen.progressValue = bar ? bar->value() : -1;
                seen.progressMaximum = bar ? bar->maximum() : -1;
            }
            seen.calculatorVisible =
                MachineTest::visibleTopLevel(QStringLiteral("Machine")) != nullptr;
            m_boxes.append(seen);
            box->done(QMessageBox::Ok);
        });
        m_boxWatcher.start();
    }

    // Opens the calculator on column `col` of the table, runs `act` in it
    // (which ends by clicking EXE or closing), waits for it to end.
    void runColumn(ValueTable &table, int col, bool recalcule, std::function<void(Machine *)> act)
    {
        bool opened = false;
        MachineTest::whenCalculatorOpens([&](Machine *m) {
            opened = true;
            act(m);
        });
        Machine::openForColumn(nullptr, &table, col, recalcule);
        QVERIFY(opened);
        QVERIFY(!MachineTest::visibleTopLevel(QStringLiteral("Machine")));
    }

    QTimer m_boxWatcher;
    QList<MachineTest::SeenBox> m_boxes;
};
