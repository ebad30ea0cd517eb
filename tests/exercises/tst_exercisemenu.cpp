/*
 * Drives ExerciseMenu on a TextPanel in a fresh window for each test, through its menu actions,
 * its Fichexo browser dialog and the message boxes it raises. Those dialogs run their own event
 * loop inside trigger, so each test arms a polling answerer (whenModal, answerBox, answerTwoBoxes
 * or a BoxAnswerer) before the action that opens them. File pickers and printer set-up are
 * replaced through the menu's function members askTextToSave, askTextToOpen and setUpPrinter, and
 * chargeconfig only records the configuration paths it is handed. The tests rely on the three
 * sample exercises in the examples folder and cover open, correction, close, save, reopen and
 * print, then the refusal of odd files and unusable names.
 */
#include "config/boxanswerer.h"
#include "config/filelist.h"
#include "exercises/exercisemenu.h"
#include "exercises/fichexo.h"
#include "exercises/richtextbox.h"
#include "exercises/textpanel.h"
#include "platform/filecheck.h"
#include "platform/hostilefiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// The sample exercises in the source tree. The browser tests count on exactly three .E04 files
// there, with Boyle-Mariotte listed first.
const QString kSamples = QStringLiteral(VZ_SOURCE_DIR "/examples");

// Runs `action` on the next modal window other than `under` (polling, so that it also
// works for windows opened from inside another modal window).
void whenModal(std::function<void(QWidget *)> action, QWidget *under = nullptr)
{
    // The timer has no parent and frees itself with deleteLater, either once it has run action or
    // after giving up at about 500 ticks of 20 ms, roughly ten seconds.
    auto *timer = new QTimer;
    // The counter lives in a shared_ptr because the lambda's call operator is const; incrementing
    // a plain captured int would not compile without mutable.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, under, tries] {
        QWidget *w = QApplication::activeModalWidget();
        // under is skipped so that a box opened from inside the browser is caught, rather than the
        // browser that is still active. isVisible waits until the window is actually shown.
        if (w && w != under && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            // The timer is stopped before action runs, because action may click something that
            // opens a nested modal loop, and the next tick must not run it again.
            action(w);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

// What a message box showed, kept so the test can check it after the box has closed.
struct Box
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next message box with `button`, noting what it said.
void answerBox(Box *seen, QMessageBox::StandardButton button, QWidget *under = nullptr)
{
    whenModal(
        [seen, button](QWidget *w) {
            // A modal window that is not a message box is closed rather than left blocking the
            // test; seen then keeps its earlier values.
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box) {
                w->close();
                return;
            }
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            // The fields are copied before the click, since the click closes the box.
            box->button(button)->click();
        },
        under);
}

// Answers the next box with `button`, then the one after it with `then`.
void answerTwoBoxes(Box *first, QMessageBox::StandardButton button, Box *second,
                    QMessageBox::StandardButton then)
{
    // The poller for the second box is given the first box as under. It therefore waits past the
    // first box, which stays the active modal until the click lands, and answers the box that
    // follows.
    whenModal([=](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            w->close();
            return;
        }
        first->title = box->windowTitle();
        first->text = box->text();
        first->icon = box->icon();
        answerBox(second, then, box);
        box->button(button)->click();
    });
}

// Builds a 128-byte record with a one-byte length in byte 0 and the text from byte 2; byte 1 stays
// zero. Nothing cuts the result back to 128 bytes, so texts must fit in 126.
QByteArray record(const QByteArray &text)
{
    QByteArray r(128, '\0');
    r[0] = char(text.size());
    r.replace(2, text.size(), text);
    return r;
}

} // namespace

class TestExerciseMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menuItemsAndEnabling();
    void browserPreviewsExercises();
    void openExerciseThenCorrection();
    void uncorrectedExerciseWithoutConfiguration();
    void closeExerciseAsksBeforeLosingEdits();
    void missingStatementKeepsTheBrowser();
    void damagedExerciseFile();
    void folderWithoutExercises();
    void saveAndReopenText();
    void saveFailureKeepsTheFlag();
    void openTextFailureChangesNothing();
    void printToPdf();
    void hostileStatementsAreRefused_data();
    void hostileStatementsAreRefused();
    void hostileFreeTextsAreRefused_data();
    void hostileFreeTextsAreRefused();
    void hostileExerciseFilesAreRefused_data();
    void hostileExerciseFilesAreRefused();
    void namesLeadIntoSiblingFolders();
    void unusableNamesAreTold_data();
    void unusableNamesAreTold();

private:
    QWidget *m_window = nullptr;
    TextPanel *m_panel = nullptr;
    ExerciseMenu *m_menu = nullptr;
    // Every path handed to chargeconfig, in order; empty means no configuration was loaded.
    QStringList m_configurations;
};

void TestExerciseMenu::init()
{
    // Each test gets a new window, panel and menu, so no state carries over. The browser starts in
    // the samples folder unless a test points it elsewhere.
    m_window = new QWidget;
    m_window->resize(800, 600);
    m_window->setWindowTitle(QStringLiteral("Veruruzi Zuziva"));
    m_panel = new TextPanel(m_window);
    m_panel->move(TextPanel::designedPosition);
    m_menu = new ExerciseMenu(m_panel, m_window);
    m_menu->setBrowserStartFolder(kSamples);
    m_configurations.clear();
    // chargeconfig is replaced by a recorder, so configurations are checked by path without being
    // loaded.
    m_menu->chargeconfig = [this](const QString &path) { m_configurations.append(path); };
    // Tests capture the text shown here as welcome and expect it back untouched when an action
    // fails.
    m_panel->textaccueil();
    m_window->show();
    // Waiting for the window to be exposed makes the tests' clicks and popup positions land on a
    // shown window.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestExerciseMenu::cleanup()
{
    // Deleting the window also deletes the panel, which was built as its child.
    delete m_window;
    m_window = nullptr;
}

void TestExerciseMenu::menuItemsAndEnabling()
{
    QStringList captions;
    // Separators are listed as "-", so the expected list shows where they fall.
    for (QAction *a : m_menu->optionexo->actions())
        captions.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions,
             QStringList({QString::fromUtf8("Ouvrir un exercice (énoncé + configuration)"),
                          QStringLiteral("Voir la correction"), QStringLiteral("-"),
                          QString::fromUtf8("Enregistrer le contenu de la fenêtre exercice"),
                          QStringLiteral("Retrouver un texte"),
                          QString::fromUtf8("Imprimer le contenu de la fenêtre exercice"),
                          QStringLiteral("-"), QStringLiteral("Fermer l'exercice")}));
    // A click on the tab pops the menu up under it.
    QTest::mouseClick(m_panel->BTEXO, Qt::LeftButton, {}, QPoint(20, 8));
    QTRY_VERIFY(m_menu->optionexo->isVisible());
    // The menu appears 19 pixels below the tab's top-left corner.
    QCOMPARE(m_menu->optionexo->pos(), m_panel->BTEXO->mapToGlobal(QPoint(0, 19)));
    // With no exercise loaded, the correction and close items are disabled while open and save
    // stay available.
    QVERIFY(!m_menu->opencor->isEnabled());
    QVERIFY(!m_menu->Closexo->isEnabled());
    QVERIFY(m_menu->openexo->isEnabled() && m_menu->savetexte->isEnabled());
    m_menu->optionexo->hide();

    // exocorrige and a non-empty fich are set before the second click, and the next popup must
    // enable both the correction and close items.
    m_menu->exocorrige = 1;
    m_panel->fich->setText(QStringLiteral("x"));
    QTest::mouseClick(m_panel->BTEXO, Qt::LeftButton, {}, QPoint(20, 8));
    QTRY_VERIFY(m_menu->optionexo->isVisible());
    QVERIFY(m_menu->opencor->isEnabled());
    QVERIFY(m_menu->Closexo->isEnabled());
    m_menu->optionexo->hide();
}

void TestExerciseMenu::browserPreviewsExercises()
{
    bool checked = false;
    // QVERIFY inside the lambda only returns from the lambda. checked, set on its last line, tells
    // the test whether every check ran.
    whenModal([&](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        // The scope guard clicks Image5 however the lambda ends, so a failed check still closes
        // the browser instead of leaving its modal loop blocking trigger.
        auto finish = qScopeGuard([browser] { browser->Image5->click(); });
        QCOMPARE(browser->windowTitle(), QStringLiteral("Veruruzi Zuziva"));
        // The browser takes the main window's title and size.
        QCOMPARE(browser->size(), m_window->size());
        QCOMPARE(browser->File1->count(), 3);
        // The first file is previewed at once.
        QCOMPARE(browser->File1->item(0)->text(), QStringLiteral("Boyle-Mariotte.E04"));
        QCOMPARE(browser->titratexo->text(), QStringLiteral("Loi de Boyle-Mariotte"));
        QCOMPARE(browser->Label2->text(), QString::fromUtf8("Exercice corrigé"));
        QCOMPARE(browser->Label3->text(), browser->Label2->text());
        QCOMPARE(browser->Text1->toPlainText(),
                 QString::fromUtf8("Pression et volume d'une quantité de gaz donnée à "
                                   "température constante."));
        // With a file selected, ouvreur is shown and the intratro prompt hidden. fichierexo holds
        // the full path, compared with / separators, and dossierexo holds the folder with a
        // trailing slash.
        QVERIFY(browser->ouvreur->isVisible());
        QVERIFY(!browser->intratro->isVisible());
        QCOMPARE(QDir::fromNativeSeparators(browser->fichierexo->text()),
                 kSamples + QStringLiteral("/Boyle-Mariotte.E04"));
        QCOMPARE(m_menu->dossierexo, kSamples + QLatin1Char('/'));
        // The lit and unlit images must differ, or the marker comparisons below would prove
        // nothing.
        const QImage lit = browser->Imagalu->pixmap().toImage();
        const QImage unlit = browser->Imagenoir->pixmap().toImage();
        QVERIFY(lit != unlit);
        // Difficulty 1: one lit marker, two unlit.
        QCOMPARE(browser->Image4[0]->pixmap().toImage(), lit);
        QCOMPARE(browser->Image4[1]->pixmap().toImage(), unlit);
        QCOMPARE(browser->Image4[2]->pixmap().toImage(), unlit);

        // Difficulty 2, corrected by a text only.
        QListWidgetItem *gay =
            browser->File1->findItems(QStringLiteral("Gay-Lussac.E04"), Qt::MatchExactly).value(0);
        QVERIFY(gay);
        QTest::mouseClick(browser->File1->viewport(), Qt::LeftButton, {},
                          browser->File1->visualItemRect(gay).center());
        QCOMPARE(browser->titratexo->text(), QString::fromUtf8("Pression et température"));
        QCOMPARE(browser->Label2->text(), QString::fromUtf8("Exercice corrigé"));
        // Two of the three markers are lit for difficulty 2.
        QCOMPARE(browser->Image4[1]->pixmap().toImage(), lit);
        QCOMPARE(browser->Image4[2]->pixmap().toImage(), unlit);

        // No correction, difficulty 0.
        QListWidgetItem *amount =
            browser->File1->findItems(QStringLiteral("Quantite-de-matiere.E04"), Qt::MatchExactly)
                .value(0);
        QTest::mouseClick(browser->File1->viewport(), Qt::LeftButton, {},
                          browser->File1->visualItemRect(amount).center());
        QCOMPARE(browser->Label2->text(), QString::fromUtf8("Non corrigé"));
        for (QLabel *marker : browser->Image4)
            QCOMPARE(marker->pixmap().toImage(), unlit);
        checked = true;
    });
    // trigger returns only after the browser's modal loop ends, so the checks below see the final
    // state.
    m_menu->openexo->trigger();
    QVERIFY(checked);
    // Closing without loading changes nothing.
    QVERIFY(m_panel->fich->text().isEmpty());
    QVERIFY(m_configurations.isEmpty());
    QVERIFY(m_panel->supertext->isReadOnly());
}

void TestExerciseMenu::openExerciseThenCorrection()
{
    whenModal([](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        // Clicking ouvreur loads the previewed file, Boyle-Mariotte, the first one listed.
        QTest::mouseClick(browser->ouvreur, Qt::LeftButton);
    });
    m_menu->openexo->trigger();
    // The browser closes once loading finishes; QTRY waits until it is gone.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const QString exercise = kSamples + QStringLiteral("/Boyle-Mariotte.E04");
    QCOMPARE(QDir::fromNativeSeparators(m_panel->fich->text()), exercise);
    QVERIFY(
        m_panel->supertext->toPlainText().startsWith(QStringLiteral("Loi de Boyle-Mariotte\n")));
    // A loaded statement is editable with its modified flag clear, and exocorrige marks the
    // exercise as corrected.
    QVERIFY(!m_panel->supertext->isReadOnly());
    QCOMPARE(m_panel->textemodif, qint16(0));
    QCOMPARE(m_menu->exocorrige, 1);
    // "boyle.p04" written on Windows is the file boyle.P04.
    QCOMPARE(m_configurations, QStringList{kSamples + QStringLiteral("/boyle.P04")});

    // The learner answers in the panel.
    m_panel->supertext->setFocus();
    m_panel->supertext->moveCursor(QTextCursor::End);
    // Typing marks the text as modified, which makes the next correction or close ask first.
    QTest::keyClicks(m_panel->supertext, QStringLiteral("P.V reste constant"));
    QCOMPARE(m_panel->textemodif, qint16(1));

    // Cancel keeps the answer.
    Box box;
    // The answerer is armed before trigger because the box runs its own loop inside trigger.
    answerBox(&box, QMessageBox::Cancel);
    m_menu->opencor->trigger();
    QCOMPARE(box.title, QString::fromUtf8("Abandon des données?"));
    QCOMPARE(box.text, QStringLiteral("Attention: perte des modifications du texte."));
    QCOMPARE(box.icon, QMessageBox::Question);
    QVERIFY(m_panel->supertext->toPlainText().contains(QStringLiteral("P.V reste constant")));
    // Cancel leaves both the answer and the modified flag untouched.
    QCOMPARE(m_panel->textemodif, qint16(1));

    // OK shows the correction, locked, with its configuration.
    answerBox(&box, QMessageBox::Ok);
    m_menu->opencor->trigger();
    QVERIFY(m_panel->supertext->toPlainText().contains(QString::fromUtf8("corrigé")));
    QVERIFY(m_panel->supertext->isReadOnly());
    QCOMPARE(m_panel->textemodif, qint16(0));
    // The correction's configuration is appended after the statement's in m_configurations, and
    // fich still names the exercise.
    QCOMPARE(m_configurations.last(), kSamples + QStringLiteral("/Boyle-corrige.P04"));
    QCOMPARE(m_menu->exocorrige, 1);
    QCOMPARE(QDir::fromNativeSeparators(m_panel->fich->text()), exercise);
}

void TestExerciseMenu::uncorrectedExerciseWithoutConfiguration()
{
    whenModal([](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        QListWidgetItem *amount =
            browser->File1->findItems(QStringLiteral("Quantite-de-matiere.E04"), Qt::MatchExactly)
                .value(0);
        // A single click first selects and previews the item.
        QTest::mouseClick(browser->File1->viewport(), Qt::LeftButton, {},
                          browser->File1->visualItemRect(amount).center());
        // A double-click opens it too.
        QTest::mouseDClick(browser->File1->viewport(), Qt::LeftButton, {},
                           browser->File1->visualItemRect(amount).center());
    });
    m_menu->openexo->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_panel->fich->text().endsWith(QStringLiteral("Quantite-de-matiere.E04")));
    // Quantite-de-matiere has no correction: exocorrige stays 0, chargeconfig is never called, and
    // the menu disables only the correction item.
    QCOMPARE(m_menu->exocorrige, 0);
    QVERIFY(m_configurations.isEmpty());
    QTest::mouseClick(m_panel->BTEXO, Qt::LeftButton, {}, QPoint(20, 8));
    QTRY_VERIFY(m_menu->optionexo->isVisible());
    QVERIFY(!m_menu->opencor->isEnabled());
    QVERIFY(m_menu->Closexo->isEnabled());
    m_menu->optionexo->hide();
}

void TestExerciseMenu::closeExerciseAsksBeforeLosingEdits()
{
    // openExercise loads directly, without the browser, and reports success.
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Gay-Lussac.E04"), true));
    m_panel->supertext->setFocus();
    QTest::keyClicks(m_panel->supertext, QStringLiteral("reponse"));
    QCOMPARE(m_panel->textemodif, qint16(1));
    Box box;
    answerBox(&box, QMessageBox::Cancel);
    // With edits pending, Closexo asks first, and Cancel keeps both the text and the loaded
    // exercise.
    m_menu->Closexo->trigger();
    QCOMPARE(box.title, QString::fromUtf8("Abandon des données?"));
    QVERIFY(m_panel->supertext->toPlainText().contains(QStringLiteral("reponse")));
    QVERIFY(!m_panel->fich->text().isEmpty());

    answerBox(&box, QMessageBox::Ok);
    m_menu->Closexo->trigger();
    // OK empties fich and brings back a read-only text mentioning "onglet Exercices.", with both
    // flags cleared.
    QVERIFY(m_panel->fich->text().isEmpty());
    QVERIFY(m_panel->supertext->toPlainText().contains(QStringLiteral("onglet Exercices.")));
    QVERIFY(m_panel->supertext->isReadOnly());
    QCOMPARE(m_panel->textemodif, qint16(0));
    QCOMPARE(m_menu->exocorrige, 0);
}

void TestExerciseMenu::missingStatementKeepsTheBrowser()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("perdu.E04")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The statement names textes\absent.rtf, which does not exist in the temporary folder; the
    // eleventh record gives the title the browser shows.
    f.write(record("textes\\absent.rtf") + record("conf.P04") + record("") + record("") +
            record(" 1") + record("") + record("x") + record("") + record("") + record("") +
            record("Perdu"));
    f.close();
    m_menu->setBrowserStartFolder(dir.path());
    Box box;
    bool stayed = false;
    whenModal([&](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        QCOMPARE(browser->titratexo->text(), QStringLiteral("Perdu"));
        // Armed with under set to the browser, so the poller waits for the box raised inside the
        // click instead of acting on the browser.
        answerBox(&box, QMessageBox::Ok, browser);
        QTest::mouseClick(browser->ouvreur, Qt::LeftButton);
        // The browser must stay open after the failure, with Frame2 hidden.
        stayed = browser->isVisible() && !browser->Frame2->isVisible();
        browser->Image5->click();
    });
    m_menu->openexo->trigger();
    QVERIFY(stayed);
    QCOMPARE(box.title, QStringLiteral("Fichier absent"));
    // The message shows the name resolved against the folder, with the unmatched part "textes"
    // kept as written and native separators.
    QCOMPARE(box.text,
             QStringLiteral("Le fichier ") +
                 QDir::toNativeSeparators(dir.filePath(QStringLiteral("textes/absent.rtf"))) +
                 QStringLiteral(" est introuvable"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(m_panel->fich->text().isEmpty());
    QVERIFY(m_configurations.isEmpty());
}

void TestExerciseMenu::damagedExerciseFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("abime.E04")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray bad = record("x");
    bad[0] = char(200); // a length above 126
    // The first two records are readable, so the failure comes from the third, whose header claims
    // 200 bytes.
    f.write(record("a.rtf") + record("") + bad);
    f.close();
    m_menu->setBrowserStartFolder(dir.path());
    Box box;
    // Both pollers are armed before trigger: this one answers the read-failure box, and the next
    // one acts only if what it meets is the browser.
    answerBox(&box, QMessageBox::Ok);
    // The box comes while the browser activates; then close the browser.
    whenModal(
        [](QWidget *w) {
            if (auto *browser = qobject_cast<Fichexo *>(w))
                browser->Image5->click();
        },
        nullptr);
    m_menu->openexo->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(box.title, QStringLiteral("Lecture impossible"));
    QCOMPARE(box.text, QString::fromUtf8("Vérifier:\n- le nom du fichier,\n- l'état du lecteur."));
}

void TestExerciseMenu::folderWithoutExercises()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    m_menu->setBrowserStartFolder(dir.path());
    bool checked = false;
    whenModal([&](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        // In an empty folder nothing is previewed: intratro shows its prompt and ouvreur is
        // hidden.
        QVERIFY(browser->intratro->isVisible());
        QCOMPARE(browser->intratro->text(), QString::fromUtf8("Sélectionner un fichier"));
        QVERIFY(!browser->ouvreur->isVisible());
        // Opening with nothing selected does nothing.
        browser->ouvreur_Click();
        QVERIFY(browser->isVisible());
        checked = true;
        browser->Image5->click();
    });
    m_menu->openexo->trigger();
    QVERIFY(checked);
}

void TestExerciseMenu::saveAndReopenText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The working folder moves to the temporary one, so any file written relative to it stays
    // there.
    QDir::setCurrent(dir.path());
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Boyle-Mariotte.E04"), true));
    m_panel->supertext->moveCursor(QTextCursor::End);
    m_panel->supertext->insertPlainText(QStringLiteral("ma réponse"));
    QCOMPARE(m_panel->textemodif, qint16(1));

    // Saved under a name without extension: the extension is added. The folder is
    // not the exercise's: the program asks first, and Cancel saves nothing.
    const QString saved = dir.filePath(QStringLiteral("reponse.RTF"));
    m_menu->askTextToSave = [&dir] { return dir.filePath(QStringLiteral("reponse")); };
    Box outside;
    answerBox(&outside, QMessageBox::Cancel);
    m_menu->savetexte->trigger();
    QCOMPARE(outside.title, QString::fromUtf8("Enregistrer hors du dossier de l'exercice?"));
    // The message names both the file and the exercise's folder, with native separators.
    QCOMPARE(outside.text, QStringLiteral("Le fichier ") + QDir::toNativeSeparators(saved) +
                               QString::fromUtf8(" n'est pas dans le dossier de l'exercice (") +
                               QDir::toNativeSeparators(kSamples) +
                               QString::fromUtf8(").\nL'enregistrer quand même?"));
    QCOMPARE(outside.icon, QMessageBox::Question);
    // Cancel writes nothing and keeps the modified flag set.
    QVERIFY(!QFileInfo::exists(saved));
    QCOMPARE(m_panel->textemodif, qint16(1));
    answerBox(&outside, QMessageBox::Ok);
    m_menu->savetexte->trigger();
    // After OK the file exists and the flag clears.
    QVERIFY(QFileInfo::exists(saved));
    QCOMPARE(m_panel->textemodif, qint16(0));

    // Saving again over it asks first; Cancel leaves the file as it was.
    const QByteArray before = [&] {
        QFile f(saved);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    m_panel->supertext->insertPlainText(QStringLiteral(" encore"));
    m_menu->askTextToSave = [saved] { return saved; };
    Box box;
    // Two boxes in turn: the out-of-folder question answered OK, then the overwrite question
    // answered Cancel.
    answerTwoBoxes(&outside, QMessageBox::Ok, &box, QMessageBox::Cancel);
    m_menu->savetexte->trigger();
    QCOMPARE(box.title, QStringLiteral("Ecraser le fichier?"));
    QCOMPARE(box.text, QStringLiteral("Le fichier ") + QDir::toNativeSeparators(saved) +
                           QString::fromUtf8(" existe déjà.\nEcraser l'ancien?"));
    QFile f(saved);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // The flag stays set because " encore" was never written.
    QCOMPARE(m_panel->textemodif, qint16(1));

    // Reopened as a free text.
    m_panel->textemodif = 0;
    m_menu->askTextToOpen = [saved] { return saved; };
    m_menu->opentexte->trigger();
    // The reopened text ends with "ma réponse", the last saved content, and fich gains a "Texte: "
    // prefix. A free text is editable and never counts as corrected.
    QVERIFY(m_panel->supertext->toPlainText().endsWith(QString::fromUtf8("ma réponse")));
    QCOMPARE(m_panel->fich->text(), QStringLiteral("Texte: ") + QDir::toNativeSeparators(saved));
    QCOMPARE(m_menu->exocorrige, 0);
    QVERIFY(!m_panel->supertext->isReadOnly());
    QCOMPARE(m_panel->textemodif, qint16(0));
}

void TestExerciseMenu::saveFailureKeepsTheFlag()
{
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Gay-Lussac.E04"), true));
    m_panel->supertext->insertPlainText(QStringLiteral("x"));
    QCOMPARE(m_panel->textemodif, qint16(1));
    // A folder that does not exist makes the write fail after the out-of-folder question has been
    // accepted.
    m_menu->askTextToSave = [] { return QStringLiteral("/nonexistent-folder/a.rtf"); };
    Box outside;
    Box box;
    answerTwoBoxes(&outside, QMessageBox::Ok, &box, QMessageBox::Ok);
    m_menu->savetexte->trigger();
    QCOMPARE(outside.title, QString::fromUtf8("Enregistrer hors du dossier de l'exercice?"));
    QCOMPARE(box.title, QString::fromUtf8("Erreur d'écriture."));
    QCOMPARE(box.text, QString::fromUtf8("Vérifier l'état du lecteur et le nom du fichier."));
    // A failed write leaves the modified flag set.
    QCOMPARE(m_panel->textemodif, qint16(1));
}

void TestExerciseMenu::openTextFailureChangesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile notRtf(dir.filePath(QStringLiteral("texte.rtf")));
    QVERIFY(notRtf.open(QIODevice::WriteOnly));
    // The .rtf name is not enough: content that is not RTF must be refused.
    notRtf.write("pas du RTF");
    notRtf.close();
    const QString welcome = m_panel->supertext->toPlainText();
    m_menu->askTextToOpen = [&notRtf] { return notRtf.fileName(); };
    Box box;
    answerBox(&box, QMessageBox::Ok);
    m_menu->opentexte->trigger();
    QCOMPARE(box.title, QStringLiteral("Erreur de lecture."));
    // The failure leaves the welcome text, the empty fich and the read-only state as they were.
    QCOMPARE(m_panel->supertext->toPlainText(), welcome);
    QVERIFY(m_panel->fich->text().isEmpty());
    QVERIFY(m_panel->supertext->isReadOnly());
    // Cancelling the dialog ends the command.
    m_menu->askTextToOpen = [] { return QString(); };
    // No box is armed, so this call must end without raising one.
    m_menu->opentexte->trigger();
    QVERIFY(m_panel->fich->text().isEmpty());
}

void TestExerciseMenu::printToPdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("exercice.pdf"));
    // The printer set-up is replaced by one that sends output to a PDF file and accepts.
    m_menu->setUpPrinter = [&pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Boyle-Mariotte.E04"), true));
    m_menu->imprimetexte->trigger();
    // A size above 1000 bytes stands for a PDF that received the exercise's pages.
    QVERIFY(QFileInfo(pdf).size() > 1000);
    // Cancelling the printer set-up prints nothing.
    QFile::remove(pdf);
    m_menu->setUpPrinter = [](QPrinter &) { return false; };
    m_menu->imprimetexte->trigger();
    QVERIFY(!QFileInfo::exists(pdf));
}

namespace {

void hostileKinds()
{
    // The kind is kept as int and cast back in each test, so the column needs no metatype for
    // HostileFiles::Kind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("says");
    using K = HostileFiles::Kind;
    // Each kind of file the opener must refuse, with a phrase its message must contain.
    QTest::newRow("link to /dev/zero")
        << int(K::EndlessDevice) << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("named pipe") << int(K::Pipe) << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("folder") << int(K::Folder) << QStringLiteral("est un dossier");
    QTest::newRow("unreadable") << int(K::Unreadable) << QString::fromUtf8("ne peut pas être lu");
    QTest::newRow("one byte over") << int(K::OneByteOver) << QStringLiteral("est trop grand");
}

// An exercise file of records.
bool writeExercise(const QString &path, const QList<QByteArray> &texts)
{
    // Returns false only when the file cannot be created. Each text becomes one record, in order.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray &text : texts)
        f.write(record(text));
    return true;
}

} // namespace

void TestExerciseMenu::hostileStatementsAreRefused_data()
{
    // The three refusal tests share the same rows.
    hostileKinds();
}

void TestExerciseMenu::hostileStatementsAreRefused()
{
    // Through the browser, as a learner opens an exercise received from elsewhere.
    QFETCH(int, kind);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the click below runs inside the DroppedPrivileges scope, which ends before any checks.
    QVERIFY(HostileFiles::openToOthers(dir.path()));
    const QString statement = dir.filePath(QStringLiteral("enonce.rtf"));
    // The statement is made with the rich-text size limit passed in. The exercise names it
    // ENONCE.RTF, which resolves to enonce.rtf regardless of case.
    QVERIFY(HostileFiles::make(HostileFiles::Kind(kind), statement, FileCheck::RichText.maxBytes));
    QVERIFY(writeExercise(dir.filePath(QStringLiteral("piege.E04")),
                          {"ENONCE.RTF", "conf.P04", "", "", " 1", "", "x", "", "", "",
                           "Piège"}));
    m_menu->setBrowserStartFolder(dir.path());
    const QString welcome = m_panel->supertext->toPlainText();
    bool stayed = false;
    QElapsedTimer clock;
    // boxes.seen then lists each box raised while boxes lives, which the checks below count and
    // read.
    BoxAnswerer boxes;
    whenModal([&](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        {
            HostileFiles::DroppedPrivileges asLearner;
            clock.start();
            QTest::mouseClick(browser->ouvreur, Qt::LeftButton);
        }
        stayed = browser->isVisible() && !browser->Frame2->isVisible();
        browser->Image5->click();
    });
    m_menu->openexo->trigger();
    QVERIFY(stayed);
    // The refusal must come within three seconds, so opening must not stall on a device, a pipe or
    // an oversized file.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    // Exactly one critical box is raised, naming the statement's native path and the reason.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QVERIFY2(boxes.seen[0].text.contains(QDir::toNativeSeparators(statement)),
             qPrintable(boxes.seen[0].text));
    QVERIFY2(boxes.seen[0].text.contains(says), qPrintable(boxes.seen[0].text));
    // Nothing changed.
    QCOMPARE(m_panel->supertext->toPlainText(), welcome);
    QVERIFY(m_panel->fich->text().isEmpty());
    QVERIFY(m_configurations.isEmpty());
    // Peak memory must stay under 200 MB across the attempt.
    QVERIFY(HostileFiles::peakMemoryMegabytes() < 200);
}

void TestExerciseMenu::hostileFreeTextsAreRefused_data()
{
    hostileKinds();
}

void TestExerciseMenu::hostileFreeTextsAreRefused()
{
    // "Retrouver un texte" in the exercise menu.
    QFETCH(int, kind);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(HostileFiles::openToOthers(dir.path()));
    const QString text = dir.filePath(QStringLiteral("texte.rtf"));
    QVERIFY(HostileFiles::make(HostileFiles::Kind(kind), text, FileCheck::RichText.maxBytes));
    // An exercise is loaded first so the test can show that the failed open leaves it in place.
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Boyle-Mariotte.E04"), true));
    const QString statement = m_panel->supertext->toPlainText();
    const QString fich = m_panel->fich->text();
    m_menu->askTextToOpen = [text] { return text; };
    BoxAnswerer boxes;
    {
        HostileFiles::DroppedPrivileges asLearner;
        m_menu->opentexte->trigger();
    }
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Erreur de lecture."));
    QCOMPARE(boxes.seen[0].text, QString::fromUtf8("Vérifier l'état du lecteur et le nom du fichier."));
    // The path and reason go in the informative text; the title and main text are the same as for
    // any read error.
    QVERIFY2(boxes.seen[0].informative.contains(QDir::toNativeSeparators(text)),
             qPrintable(boxes.seen[0].informative));
    QVERIFY2(boxes.seen[0].informative.contains(says), qPrintable(boxes.seen[0].informative));
    QCOMPARE(m_panel->supertext->toPlainText(), statement);
    QCOMPARE(m_panel->fich->text(), fich);
    // The exercise stays loaded and still counts as corrected.
    QCOMPARE(m_menu->exocorrige, 1);
    QVERIFY(HostileFiles::peakMemoryMegabytes() < 200);
}

void TestExerciseMenu::hostileExerciseFilesAreRefused_data()
{
    hostileKinds();
}

void TestExerciseMenu::hostileExerciseFilesAreRefused()
{
    // The exercise file itself, as the command line hands it over.
    QFETCH(int, kind);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(HostileFiles::openToOthers(dir.path()));
    const QString exercise = dir.filePath(QStringLiteral("piege.E04"));
    // Here the file is made with the exercise size limit rather than the rich-text one.
    QVERIFY(HostileFiles::make(HostileFiles::Kind(kind), exercise, FileCheck::Exercise.maxBytes));
    const QString welcome = m_panel->supertext->toPlainText();
    BoxAnswerer boxes;
    bool opened = true;
    {
        HostileFiles::DroppedPrivileges asLearner;
        opened = m_menu->openExercise(exercise, false);
    }
    // openExercise returns false and raises a single "Lecture impossible" box whose informative
    // text carries the path and reason.
    QVERIFY(!opened);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Lecture impossible"));
    QVERIFY2(boxes.seen[0].informative.contains(QDir::toNativeSeparators(exercise)),
             qPrintable(boxes.seen[0].informative));
    QVERIFY2(boxes.seen[0].informative.contains(says), qPrintable(boxes.seen[0].informative));
    QCOMPARE(m_panel->supertext->toPlainText(), welcome);
    QVERIFY(m_panel->fich->text().isEmpty());
    QVERIFY(m_configurations.isEmpty());
}

void TestExerciseMenu::namesLeadIntoSiblingFolders()
{
    // Statements, corrections and configurations kept in folders beside the
    // exercise's, named with ".." in either separator and any letter case.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("exos")) && root.mkpath(QStringLiteral("src")) &&
            root.mkpath(QStringLiteral("w1")));
    for (const char *name : {"src/enonce.rtf", "src/corrige.rtf"}) {
        QFile rtf(root.filePath(QLatin1String(name)));
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        // Each RTF holds its own base name as text, so the panel shows which file was loaded.
        rtf.write(QByteArray("{\\rtf1 ") + QFileInfo(rtf.fileName()).baseName().toLatin1() + "}");
    }
    for (const char *name : {"w1/canon.P04", "w1/corrige.P04"}) {
        QFile conf(root.filePath(QLatin1String(name)));
        QVERIFY(conf.open(QIODevice::WriteOnly));
    }
    const QString exercise = root.filePath(QStringLiteral("exos/ex.E04"));
    // Four records: statement, configuration, correction and the correction's configuration, each
    // reached through ".." with mixed separators and case.
    QVERIFY(writeExercise(exercise, {"..\\SRC\\Enonce.RTF", "../w1/CANON.p04",
                                     "..\\src\\corrige.rtf", "..\\W1\\corrige.P04"}));
    BoxAnswerer boxes;
    QVERIFY(m_menu->openExercise(exercise, true));
    // No box at all, because every name resolves.
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(m_panel->supertext->toPlainText(), QStringLiteral("enonce"));
    // The configuration path comes back in the disk's case, canon.P04, though it was written
    // CANON.p04.
    QCOMPARE(m_configurations, QStringList{root.filePath(QStringLiteral("w1/canon.P04"))});
    m_menu->opencor->trigger();
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(m_panel->supertext->toPlainText(), QStringLiteral("corrige"));
    QCOMPARE(m_configurations.last(), root.filePath(QStringLiteral("w1/corrige.P04")));
}

void TestExerciseMenu::unusableNamesAreTold_data()
{
    QTest::addColumn<QByteArray>("statement");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("says");

    // A statement that resolves and is RTF, used by the rows that fail on the configuration.
    const QByteArray good = "enonce.rtf";
    QTest::newRow("absolute statement") << QByteArray("/tmp/enonce.rtf") << QByteArray() << false
                                        << QStringLiteral("Fichier inutilisable")
                                        << QStringLiteral("racine");
    QTest::newRow("drive letter") << QByteArray("C:\\Exos\\enonce.rtf") << QByteArray()
                                  << false << QStringLiteral("Fichier inutilisable")
                                  << QStringLiteral("lettre de lecteur");
    QTest::newRow("resource path") << QByteArray(":/enonce.rtf") << QByteArray() << false
                                   << QStringLiteral("Fichier inutilisable")
                                   << QStringLiteral("internes");
    // notes.rtf exists but holds plain text, so the statement is refused for its format.
    QTest::newRow("statement not rich text") << QByteArray("notes.rtf") << QByteArray() << false
                                             << QStringLiteral("Fichier inutilisable")
                                             << QStringLiteral("n'est pas au format RTF");
    // The statement opens; the configuration's name is told, never "Fichier non valide".
    QTest::newRow("configuration missing") << good << QByteArray("..\\w1\\absent.P04") << true
                                           << QStringLiteral("Fichier absent")
                                           << QStringLiteral("absent.P04 est introuvable");
    // A drive-letter name is quoted as written, D:canon.P04, under the same title as a refused
    // statement.
    QTest::newRow("configuration on a drive") << good << QByteArray("D:canon.P04") << true
                                              << QStringLiteral("Fichier inutilisable")
                                              << QStringLiteral("D:canon.P04");
}

void TestExerciseMenu::unusableNamesAreTold()
{
    QFETCH(QByteArray, statement);
    QFETCH(QByteArray, configuration);
    QFETCH(bool, opens);
    QFETCH(QString, title);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile rtf(dir.filePath(QStringLiteral("enonce.rtf")));
    QVERIFY(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1 Enonce}");
    rtf.close();
    QFile notes(dir.filePath(QStringLiteral("notes.rtf")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("des notes");
    notes.close();
    const QString exercise = dir.filePath(QStringLiteral("ex.E04"));
    // Only two records, the statement and the configuration; an empty QByteArray gives a blank
    // configuration record.
    QVERIFY(writeExercise(exercise, {statement, configuration}));
    BoxAnswerer boxes;
    // Whether the exercise opens depends on the statement alone; a bad configuration name is
    // reported but does not stop it.
    QCOMPARE(m_menu->openExercise(exercise, false), opens);
    // Each row raises exactly one box, and chargeconfig is never reached, because either the
    // statement failed or the configuration was refused.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, title);
    QVERIFY2(boxes.seen[0].text.contains(says), qPrintable(boxes.seen[0].text));
    QVERIFY(m_configurations.isEmpty());
}

QTEST_MAIN(TestExerciseMenu)
#include "tst_exercisemenu.moc"
