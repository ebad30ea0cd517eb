#pragma once

// What the exercise menu's tests share: a main window with the text panel and
// the exercise menu, answers to the file dialogs, and helpers that answer the
// boxes and write exercise files.

#include "exercises/exercisemenu.h"
#include "exercises/richtextbox.h"
#include "exercises/textpanel.h"
#include "exercises/textprompts.h"
#include "platform/hostilefiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

inline const QString kSamples = QStringLiteral(VZ_SOURCE_DIR "/examples");

// Answers the file dialogs and the printer set-up as the test says; no answer
// is a cancel.
class FakeTextPrompts : public TextPrompts
{
public:
    std::function<QString()> toOpen;
    std::function<QString()> toSave;
    std::function<bool(QPrinter &)> printer;

    QString textToOpen(QWidget *) override { return toOpen ? toOpen() : QString(); }
    QString textToSave(QWidget *) override { return toSave ? toSave() : QString(); }
    bool setUpPrinter(QWidget *, QPrinter &p) override { return printer && printer(p); }
};

// Runs `action` on the next modal window other than `under` (polling, so that it also
// works for windows opened from inside another modal window).
inline void whenModal(std::function<void(QWidget *)> action, QWidget *under = nullptr)
{
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, under, tries] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != under && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(w);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

struct Box
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString informative;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the next message box with `button`, noting what it said.
inline void answerBox(Box *seen, QMessageBox::StandardButton button, QWidget *under = nullptr)
{
    whenModal(
        [seen, button](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box) {
                w->close();
                return;
            }
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            seen->informative = box->informativeText();
            seen->defaultButton =
                box->standardButton(box->defaultButton());
            box->button(button)->click();
        },
        under);
}

// Answers the next box with `button`, then the one after it with `then`.
inline void answerTwoBoxes(Box *first, QMessageBox::StandardButton button, Box *second,
                           QMessageBox::StandardButton then)
{
    whenModal([=](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            w->close();
            return;
        }
        first->title = box->windowTitle();
        first->text = box->text();
        first->icon = box->icon();
        first->informative = box->informativeText();
        first->defaultButton = box->standardButton(box->defaultButton());
        answerBox(second, then, box);
        box->button(button)->click();
    });
}

// One 128-byte record of an exercise file.
inline QByteArray record(const QByteArray &text)
{
    QByteArray r(128, '\0');
    r[0] = char(text.size());
    r.replace(2, text.size(), text);
    return r;
}

// An exercise file of records.
inline bool writeExercise(const QString &path, const QList<QByteArray> &texts)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray &text : texts)
        f.write(record(text));
    return true;
}

// The kinds of file a learner may be handed instead of a text, and what the
// message says of each.
inline void hostileKinds()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("says");
    using K = HostileFiles::Kind;
    QTest::newRow("link to /dev/zero")
        << int(K::EndlessDevice) << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("named pipe") << int(K::Pipe) << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("folder") << int(K::Folder) << QStringLiteral("est un dossier");
    QTest::newRow("unreadable") << int(K::Unreadable) << QString::fromUtf8("ne peut pas être lu");
    QTest::newRow("one byte over") << int(K::OneByteOver) << QStringLiteral("est trop grand");
}

// A control of a window, found by its object name.
template <class T> T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no control named %s", name);
    return found;
}

// The main window with its text panel and exercise menu, made afresh for each test
// (setUpWindow from init, tearDownWindow from cleanup). Configurations that the
// exercises load are noted in m_configurations.
class ExerciseWindowTest : public QObject
{
protected:
    void setUpWindow()
    {
        m_window = new QWidget;
        m_window->resize(800, 600);
        m_window->setWindowTitle(QStringLiteral("Veruruzi Zuziva"));
        m_panel = new TextPanel(m_window);
        m_panel->move(TextPanel::designedPosition);
        m_menu = new ExerciseMenu(m_panel, m_window);
        m_menu->setBrowserStartFolder(kSamples);
        m_prompts.toOpen = nullptr;
        m_prompts.toSave = nullptr;
        m_prompts.printer = nullptr;
        m_menu->setPrompts(&m_prompts);
        m_configurations.clear();
        QObject::connect(m_menu, &ExerciseMenu::configurationChosen, m_window,
                         [this](const QString &path) { m_configurations.append(path); });
        m_panel->textaccueil();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void tearDownWindow()
    {
        delete m_window;
        m_window = nullptr;
    }

    RichTextBox *supertext() const { return child<RichTextBox>(m_panel, "supertext"); }
    QLabel *tab() const { return child<QLabel>(m_panel, "BTEXO"); }
    QMenu *optionexo() const { return child<QMenu>(m_window, "optionexo"); }
    QAction *action(const char *name) const
    {
        return m_window->findChild<QAction *>(QLatin1String(name));
    }

    QWidget *m_window = nullptr;
    TextPanel *m_panel = nullptr;
    ExerciseMenu *m_menu = nullptr;
    FakeTextPrompts m_prompts;
    QStringList m_configurations;
};
