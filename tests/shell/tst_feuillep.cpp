/*
 * Exercises the main window through its toolbar, its simulation view and its close path. It checks
 * start-up readouts and geometry, the buttons' actions and hints, and the close questions. It also
 * checks copy hints, help lookups and files opened by name. The named-child lookups abort the
 * program when a child is absent, so a renamed control stops the run at once. Prompts subclasses
 * stand in for the desktop and the question boxes. BoxAnswerer answers real modal boxes from
 * timers armed before the click that opens them, because the box blocks inside that click.
 */
#include "childlookup.h"
#include "exercises/exercisemenu.h"
#include "exercises/textpanel.h"
#include "output/menuf.h"
#include "platform/surfacewidget.h"
#include "shell/feuillep.h"
#include "shell/prompts.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"

#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

namespace {

// A toolbar button, found by the name the form gives it.
QToolButton *button(const feuilleP &w, const char *name)
{
    // findChild searches the whole subtree by object name; qFatal ends the whole test program
    // rather than one test, since callers dereference the result.
    auto *b = w.findChild<QToolButton *>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// Documents handed to the desktop, recorded instead of opened.
struct RecordingPrompts : Prompts
{
    QStringList opened;
    bool openDocument(const QString &path) override
    {
        // Each path passed to the desktop is kept in call order; returning true reports the open
        // as done.
        opened << path;
        return true;
    }
};

// Answers the window's questions from a list, recording them.
struct ScriptedPrompts : Prompts
{
    QList<bool> answers;
    QStringList asked;
    bool okCancel(QWidget *, const QString &text, const QString &title) override
    {
        asked << title + QStringLiteral(": ") + text;
        // Each question consumes the next answer in order; once the list is empty every further
        // question gets false, as a Cancel would.
        return !answers.isEmpty() && answers.takeFirst();
    }
};

// A control of the simulation, found by the name the form gives it.
template<typename T>
T *control(SimulationView *view, const char *name)
{
    T *w = view->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// The pointer comes over `widget` (sendEvent leaves the event to the caller).
void sendEnter(QWidget *widget)
{
    // sendEvent delivers synchronously and takes no ownership, so a stack event is enough.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &enter);
}

// Answers the next modal message box with `button`, recording its text and
// title. Re-arms itself for `count` boxes.
struct BoxAnswerer
{
    QStringList texts;
    QStringList titles;
    void answer(QList<QMessageBox::StandardButton> buttons)
    {
        if (buttons.isEmpty())
            return;
        // The timer fires inside the nested event loop the modal box runs. The lambda is mutable
        // so takeFirst changes its own copy of the list. It captures this, so the answerer must
        // outlive its pending timers.
        QTimer::singleShot(50, [this, buttons]() mutable {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                // There is no cap on retries: the same list is tried again every 50 ms until a
                // message box is the active modal widget.
                answer(buttons); // not shown yet: try again shortly
                return;
            }
            texts << box->text();
            titles << box->windowTitle();
            QCOMPARE(box->icon(), QMessageBox::Question);
            // Clicking ends the box's loop; the recursive call re-arms with the remaining buttons,
            // and an empty list stops at the isEmpty check.
            box->button(buttons.takeFirst())->click();
            answer(buttons);
        });
    }
};

} // namespace

// Qt Test runs each private slot as a test; a slot named x_data supplies rows, and x then runs
// once per row.
class TestFeuilleP : public QObject
{
    Q_OBJECT
private slots:
    void startUpReadouts();
    void toolbarLayout_data();
    void toolbarLayout();
    void closeQuery_data();
    void closeQuery();
    void closeQuestionsGoThroughPrompts();
    void copyHintKeepsCopyMessage();
    void keyboardCopyAfterPrintShowsCopyMessage();
    void missingHelpFilesAreIgnored();
    void openFilesNamedOnTheCommandLine();
};

void TestFeuilleP::startUpReadouts()
{
    feuilleP w;
    VZ_ONLY_CHILD(SimulationView, s, &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Veruruzi Zuziva"));
    // Readouts use a comma as decimal separator; the amount is split over three labels as
    // mantissa, exponent and unit.
    QCOMPARE(control<QLabel>(s, "Label2")->text(), QStringLiteral("1,01"));
    QCOMPARE(control<QLabel>(s, "LabelT")->text(), QStringLiteral("20,0 ° C"));
    QCOMPARE(control<QLabel>(s, "Label1")->text(), QStringLiteral(" 48.1 mL"));
    QCOMPARE(control<QLabel>(s, "labeln")->text(), QStringLiteral("= 2,00.10"));
    QCOMPARE(control<QLabel>(s, "Label7")->text(), QStringLiteral("-3"));
    QCOMPARE(control<QLabel>(s, "Label8")->text(), QStringLiteral(" mol"));
    // The three pieces of the amount stay contiguous.
    QCOMPARE(control<QLabel>(s, "Label7")->x(), control<QLabel>(s, "labeln")->x() + control<QLabel>(s, "labeln")->width());
    QCOMPARE(control<QLabel>(s, "Label8")->x(), control<QLabel>(s, "Label7")->x() + control<QLabel>(s, "Label7")->width());
    QVERIFY(control<QLabel>(s, "Label7")->y() < control<QLabel>(s, "labeln")->y()); // raised exponent
    QCOMPARE(control<SurfaceWidget>(s, "enceinte")->geometry(), QRect(80, 80, 481, 161));
    QCOMPARE(control<QLabel>(s, "piston")->x(), 565);
    QCOMPARE(control<QWidget>(s, "Shape1")->geometry(), QRect(561, 80, 8, 161));
    QCOMPARE(control<QWidget>(s, "Shape3")->y(), 370);
    // The window is never shown here; the model still starts with 200 live particles and a running
    // timer.
    QCOMPARE(w.gasModel().simulation().liveCount(), 200);
    QCOMPARE(s->hint(),
             QStringLiteral("Vous pouvez modifier les paramètres,\nouvrir une configuration ou un exercice"));
    QCOMPARE(SimulationView::msgcopie(), QStringLiteral("L'image est copiée: vous pouvez la retrouver depuis "
                                         "toute application Windows (coller)"));
    QVERIFY(w.gasModel().timerActive());
    // At 40 ms the model steps 25 times per second.
    QCOMPARE(w.gasModel().timerIntervalMs(), 40);
    QCOMPARE(w.gasModel().timerType(), Qt::PreciseTimer);
    // The background is white at the top, (200, 200, 180) at the bottom.
    QCOMPARE(s->fond().Point(5, 0), QColor(255, 255, 255));
    QCOMPARE(s->fond().Point(5, 599), QColor(200, 200, 180));
}

void TestFeuilleP::toolbarLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("hint");
    // Buttons start every 88 pixels but are 89 wide, so neighbours share one pixel column.
    // Command11 spans 88 to 176 and Command4 starts at 176. The last, 97 wide from 704, ends at
    // pixel 800.
    QTest::newRow("Command2") << "Command2" << "&Ouvrir" << 0 << 89 << "Retrouver une configuration"
                              << "Retrouver une situation enregistrée";
    QTest::newRow("Command11") << "Command11" << "&Enregistrer" << 88 << 89
                               << "Enregistrer les paramètres"
                               << "Enregistrer les paramètres actuels";
    QTest::newRow("Command4") << "Command4" << "Co&pier" << 176 << 89
                              << "Placer l'image dans le presse-papiers"
                              << "Placer l'image dans le presse-papiers puis coller depuis Word, "
                                 "Paint...";
    QTest::newRow("Command10") << "Command10" << "&Imprimer" << 264 << 89 << "Imprimer l'image"
                               << "Configurer l'imprimante et imprimer l'image";
    QTest::newRow("Check1") << "Check1" << "&Tableau" << 352 << 89
                            << "Afficher / cacher le tableau"
                            << "Pour afficher ou cacher le tableau de valeurs";
    QTest::newRow("Command8") << "Command8" << "&Calculatrice" << 440 << 89
                              << "Machine à calculer" << "Activer la machine à calculer";
    QTest::newRow("Command9") << "Command9" << "&Voir le cours" << 528 << 89 << "Aide théorique"
                              << "Accéder directement à une partie du cours du manuel";
    QTest::newRow("Command7") << "Command7" << "&Aide" << 616 << 89
                              << "Aide pour utiliser cette application"
                              << "Si vous rencontrez une difficulté avec cette application";
    QTest::newRow("Command1") << "Command1" << "&Fermer" << 704 << 97
                              << "Quitter cette application"
                              << "Pour retrouver le module principal et quitter cette application";
}

void TestFeuilleP::toolbarLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(QString, tip);
    QFETCH(QString, hint);
    feuilleP w;
    QToolButton *b = button(w, qPrintable(name));
    // The command is an action attached to its button: text, tool tip and
    // the hint as status tip.
    QAction *action = b->defaultAction();
    QVERIFY(action);
    QVERIFY(w.toolbarActions().contains(action));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->toolTip(), tip);
    QCOMPARE(action->statusTip(), hint);
    QVERIFY(!action->icon().isNull());
    QCOMPARE(b->text(), caption);
    // Every button sits at the top edge and is 41 pixels high.
    QCOMPARE(b->geometry(), QRect(left, 0, width, 41));
    QCOMPARE(b->toolTip(), tip);
    QTest::mouseMove(b, QPoint(10, 10));
    // The status-tip hint is read after an explicit Enter event on the button.
    sendEnter(b);
    VZ_ONLY_CHILD(SimulationView, view, &w);
    QCOMPARE(view->hint(), hint);
}

void TestFeuilleP::closeQuery_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("closed");
    const QString lose = QStringLiteral("Attention: perte des modifications du texte.");
    const QString close = QStringLiteral("Fermer ce simulateur ?");
    // Unmodified text asks only the close question. Modified text asks about losing it first, and
    // a Cancel there ends the close without the second question.
    QTest::newRow("unmodified, OK") << false << QList<QMessageBox::StandardButton>{QMessageBox::Ok}
                                    << QStringList{close} << true;
    QTest::newRow("unmodified, Cancel")
        << false << QList<QMessageBox::StandardButton>{QMessageBox::Cancel} << QStringList{close}
        << false;
    QTest::newRow("modified, OK then OK")
        << true << QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Ok}
        << QStringList{lose, close} << true;
    QTest::newRow("modified, Cancel first")
        << true << QList<QMessageBox::StandardButton>{QMessageBox::Cancel} << QStringList{lose}
        << false;
    QTest::newRow("modified, OK then Cancel")
        << true << QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Cancel}
        << QStringList{lose, close} << false;
}

void TestFeuilleP::closeQuery()
{
    QFETCH(bool, modified);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, closed);
    feuilleP w;
    VZ_ONLY_CHILD(TextPanel, textPanel, &w);
    // The panel's modified flag is an int, 1 for modified text.
    textPanel->setTextemodif(modified ? 1 : 0);
    bool calculatorUnloaded = false;
    // The closing signal is taken as the calculator being unloaded, so it must fire only when the
    // close goes through.
    connect(&w, &feuilleP::closing, this, [&calculatorUnloaded]() { calculatorUnloaded = true; });
    w.show();
    // The window must be visible for isVisible to show whether the close hid it.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    BoxAnswerer answerer;
    // Armed before the click, since the click does not return while a box is open.
    answerer.answer(answers);
    QTest::mouseClick(button(w, "Command1"), Qt::LeftButton);
    // QTRY polls until every expected box has been answered.
    QTRY_COMPARE(answerer.texts.size(), questions.size());
    QCOMPARE(answerer.texts, questions);
    QCOMPARE(w.isVisible(), !closed);
    QCOMPARE(calculatorUnloaded, closed);
    if (modified)
        QCOMPARE(answerer.titles.first(), QStringLiteral("Abandon des données?"));
    // Trace for "modified, Cancel first": one question and modified text, so the last title is the
    // loss box's "Abandon des données?".
    QCOMPARE(answerer.titles.last(),
             questions.size() == 2 || !modified ? QStringLiteral("Fermer")
                                                : QStringLiteral("Abandon des données?"));
}

void TestFeuilleP::closeQuestionsGoThroughPrompts()
{
    feuilleP w;
    ScriptedPrompts prompts;
    // The first answer accepts losing the text, the second refuses the close.
    prompts.answers = {true, false};
    w.setPrompts(&prompts);
    VZ_ONLY_CHILD(TextPanel, textPanel, &w);
    textPanel->setTextemodif(1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // With prompts set, no message box appears; close returns false because the close event ends
    // ignored.
    QVERIFY(!w.close());
    QCOMPARE(prompts.asked,
             QStringList({QStringLiteral("Abandon des données?: Attention: perte des "
                                         "modifications du texte."),
                          QStringLiteral("Fermer: Fermer ce simulateur ?")}));
    QVERIFY(w.isVisible());
    // Locals are destroyed in reverse order, so prompts goes before w; w is pointed back at its
    // default boxes first.
    w.setPrompts(nullptr); // the default boxes again
}

void TestFeuilleP::copyHintKeepsCopyMessage()
{
    feuilleP w;
    VZ_ONLY_CHILD(SimulationView, s, &w);
    // The copy message is already the hint, and entering the Copy button leaves it in place.
    s->setHint(SimulationView::msgcopie());
    sendEnter(button(w, "Command4"));
    QCOMPARE(s->hint(), SimulationView::msgcopie());
    // The pointer moves onto another button.
    QToolButton *imprimer = button(w, "Command10");
    // A real move event over another button makes that button's status tip the hint. After that,
    // entering Copy shows Copy's own hint, not the copy message.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), imprimer->mapToGlobal(QPointF(10, 10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(imprimer, &move);
    QCOMPARE(s->hint(), QStringLiteral("Configurer l'imprimante et imprimer l'image"));
    sendEnter(button(w, "Command4"));
    QCOMPARE(s->hint(),
             QStringLiteral("Placer l'image dans le presse-papiers puis coller depuis Word, Paint..."));
}

void TestFeuilleP::keyboardCopyAfterPrintShowsCopyMessage()
{
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    VZ_ONLY_CHILD(SimulationView, s, &w);
    // The print dialog comes and goes (closed without printing); the window
    // gets its activation back.
    QTimer::singleShot(100, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    QTest::mouseClick(button(w, "Command10"), Qt::LeftButton);
    // Activation is requested again and polled, since the dialog's closing may leave another
    // window active.
    w.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &w);
    // "Co&pier", then the first entry chosen with the keyboard.
    sendEnter(button(w, "Command4"));
    QTest::mouseClick(button(w, "Command4"), Qt::LeftButton);
    VZ_ONLY_CHILD(menuf, copies, &w);
    VZ_CHILD(QMenu, menu, copies, "menucop");
    QTRY_VERIFY(menu->isVisible());
    // No entry is active when the menu opens, so Down selects the first one and Return triggers
    // it.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    // Pending events, such as the menu's closing, are handled before the pointer is brought back
    // over Copy.
    QCoreApplication::processEvents();
    // The pointer is still over the button.
    sendEnter(button(w, "Command4"));
    QCoreApplication::processEvents();
    // After a keyboard copy, even following a print, re-entering the button keeps the copy message
    // as the hint.
    QCOMPARE(s->hint(), SimulationView::msgcopie());
}

void TestFeuilleP::missingHelpFilesAreIgnored()
{
    feuilleP w;
    RecordingPrompts prompts;
    w.setPrompts(&prompts);
    // "Voir le cours" and then "Aide"; the hint at the next line says neither help file lies
    // beside the program, so nothing is recorded.
    QTest::mouseClick(button(w, "Command9"), Qt::LeftButton);
    QTest::mouseClick(button(w, "Command7"), Qt::LeftButton);
    QVERIFY(prompts.opened.isEmpty()); // neither file lies beside the test program
    // A program file is the name joined to the executable's directory with a slash.
    QCOMPARE(feuilleP::programFile(QStringLiteral("ZAD.hlp")),
             QCoreApplication::applicationDirPath() + QStringLiteral("/ZAD.hlp"));
}

void TestFeuilleP::openFilesNamedOnTheCommandLine()
{
    // VZ_SOURCE_DIR is a string literal joined at compile time with the suffix.
    const QString examples = QStringLiteral(VZ_SOURCE_DIR "/examples/");
    {
        // A configuration, whatever the letter case of its extension.
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("boyle.p04"));
        // The example has an upper-case extension and is copied under a lower-case one. The
        // temporary directory and copy are removed at the end of the block.
        QVERIFY(QFile::copy(examples + QStringLiteral("boyle.P04"), copy));
        feuilleP w;
        QVERIFY(w.openFile(copy));
        // The title is the base title, " - ", then the path exactly as passed.
        QCOMPARE(w.windowTitle(), QStringLiteral("Veruruzi Zuziva - ") + copy);
    }
    {
        // An exercise: its statement in the panel, its path in fich.
        feuilleP w;
        const QString exercise = examples + QStringLiteral("Boyle-Mariotte.E04");
        QVERIFY(w.openFile(exercise));
        VZ_ONLY_CHILD(TextPanel, textPanel, &w);
        VZ_ONLY_CHILD(ExerciseMenu, exercises, &w);
        // fich holds the exercise's absolute path, whatever form the argument took.
        QCOMPARE(textPanel->fich(), QFileInfo(exercise).absoluteFilePath());
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Veruruzi Zuziva - ")));
        // Loading an exercise sets exocorrige to 1.
        QCOMPARE(exercises->exocorrige(), 1);
    }
    {
        feuilleP w;
        // An unrecognised extension is refused, and the title keeps its start-up value.
        QVERIFY(!w.openFile(QStringLiteral("notes.txt")));
        QCOMPARE(w.windowTitle(), QStringLiteral("Veruruzi Zuziva"));
    }
}

// QTEST_MAIN builds the application object before running the slots in declaration order.
QTEST_MAIN(TestFeuilleP)
#include "tst_feuillep.moc"
