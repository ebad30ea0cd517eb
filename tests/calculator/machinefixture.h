#pragma once

// The calculator window's tests: helpers that click its keys and read its
// display, and a watcher that records and answers every message box.

#include "calculator/calculatordisplay.h"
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
    for (const QString &token : script.split(u' ', Qt::SkipEmptyParts)) {
        if (token == QLatin1String("sci"))
            clickOption(m.C(0));
        else if (token == QLatin1String("std"))
            clickOption(m.C(1));
        else if (token == QLatin1String("rad"))
            clickOption(m.angle(1));
        else if (token == QLatin1String("deg"))
            clickOption(m.angle(0));
        else if (token.front().isDigit() || token.front() == u'.') {
            for (QChar c : token) {
                QPushButton *key =
                    m.key(c == u'.' ? QStringLiteral("Bpoint") : QStringLiteral("B") + c);
                QVERIFY(key);
                QTest::mouseClick(key, Qt::LeftButton);
            }
        } else {
            QPushButton *key = m.key(token);
            QVERIFY2(key, qPrintable(token));
            QVERIFY2(key->isVisible() && key->isEnabled(), qPrintable(token));
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
}

inline QString shown(const Machine &m)
{
    return m.z1()->toPlainText();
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
