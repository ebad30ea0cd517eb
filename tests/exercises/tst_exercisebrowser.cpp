// The exercise browser and what opening an exercise brings: its statement, its
// correction and its configurations, and the messages when a file cannot be used.

#include "config/boxanswerer.h"
#include "config/filelist.h"
#include "exercises/exercisefixture.h"
#include "exercises/fichexo.h"
#include "platform/filecheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The browser's three difficulty markers, in their order.
QList<QLabel *> markers(QWidget *browser)
{
    QList<QLabel *> found;
    for (const char *name : {"Image4_0", "Image4_1", "Image4_2"})
        found.append(child<QLabel>(browser, name));
    return found;
}

} // namespace

// Each test slot runs against a fresh main window: QtTest calls init and cleanup around every test
// function, and they build and delete it.
class TestExerciseBrowser : public ExerciseWindowTest
{
    Q_OBJECT

private slots:
    void init() { setUpWindow(); }
    void cleanup() { tearDownWindow(); }
    void browserPreviewsExercises();
    void openExerciseThenCorrection();
    void uncorrectedExerciseWithoutConfiguration();
    void missingStatementKeepsTheBrowser();
    void damagedExerciseFile();
    void folderWithoutExercises();
    void hostileStatementsAreRefused_data();
    void hostileStatementsAreRefused();
    void hostileExerciseFilesAreRefused_data();
    void hostileExerciseFilesAreRefused();
    void namesLeadIntoSiblingFolders();
    void unusableNamesAreTold_data();
    void unusableNamesAreTold();
    void correctionAsksBeforeReplacingMeasurements_data();
    void correctionAsksBeforeReplacingMeasurements();
};

void TestExerciseBrowser::browserPreviewsExercises()
{
    bool checked = false;
    // The browser is modal, so the checks run from whenModal's poller inside its event loop; the
    // trigger below does not return until the browser closes.
    whenModal([&](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        // Clicks Image5 to close the browser even when a failing check returns from the lambda
        // early, so the trigger is not left blocked.
        auto finish = qScopeGuard([browser] { child<QToolButton>(browser, "Image5")->click(); });
        auto *file1 = child<FileList>(browser, "File1");
        auto *titratexo = child<QLabel>(browser, "titratexo");
        auto *label2 = child<QLabel>(browser, "Label2");
        QCOMPARE(browser->windowTitle(), QStringLiteral("Veruruzi Zuziva"));
        QCOMPARE(browser->size(), m_window->size());
        // Exactly three exercise files of the sample folder are listed.
        QCOMPARE(file1->count(), 3);
        // The first file is previewed at once.
        QCOMPARE(file1->item(0)->text(), QStringLiteral("Boyle-Mariotte.E04"));
        QCOMPARE(titratexo->text(), QStringLiteral("Loi de Boyle-Mariotte"));
        QCOMPARE(label2->text(), QString::fromUtf8("Exercice corrigé"));
        QCOMPARE(child<QLabel>(browser, "Label3")->text(), label2->text());
        QCOMPARE(child<QPlainTextEdit>(browser, "Text1")->toPlainText(),
                 QString::fromUtf8("Pression et volume d'une quantité de gaz donnée à "
                                   "température constante."));
        QVERIFY(child<QToolButton>(browser, "ouvreur")->isVisible());
        QVERIFY(!child<QLabel>(browser, "intratro")->isVisible());
        QCOMPARE(QDir::fromNativeSeparators(child<QLineEdit>(browser, "fichierexo")->text()),
                 kSamples + QStringLiteral("/Boyle-Mariotte.E04"));
        // The remembered exercise folder ends with a separator.
        QCOMPARE(m_menu->dossierexo(), kSamples + QLatin1Char('/'));
        const QImage lit = child<QLabel>(browser, "Imagalu")->pixmap().toImage();
        const QImage unlit = child<QLabel>(browser, "Imagenoir")->pixmap().toImage();
        QCOMPARE(lit.size(), QSize(24, 24));
        QCOMPARE(unlit.size(), QSize(24, 24));
        // The lit and unlit images differ, so each marker's state can be told by comparing its
        // pixmap.
        QVERIFY(lit != unlit);
        for (const char *button : {"ouvreur", "Image5"})
            QVERIFY2(!child<QToolButton>(browser, button)->icon().isNull(), button);
        // Difficulty 1: one lit marker, two unlit.
        const QList<QLabel *> image4 = markers(browser);
        QCOMPARE(image4[0]->pixmap().toImage(), lit);
        QCOMPARE(image4[1]->pixmap().toImage(), unlit);
        QCOMPARE(image4[2]->pixmap().toImage(), unlit);

        // Difficulty 2, corrected by a text only.
        QListWidgetItem *gay =
            file1->findItems(QStringLiteral("Gay-Lussac.E04"), Qt::MatchExactly).value(0);
        QVERIFY(gay);
        // A click at the item's centre previews it; marker 1 is now lit too, and marker 2 is not.
        QTest::mouseClick(file1->viewport(), Qt::LeftButton, {},
                          file1->visualItemRect(gay).center());
        QCOMPARE(titratexo->text(), QString::fromUtf8("Pression et température"));
        QCOMPARE(label2->text(), QString::fromUtf8("Exercice corrigé"));
        QCOMPARE(image4[1]->pixmap().toImage(), lit);
        QCOMPARE(image4[2]->pixmap().toImage(), unlit);

        // No correction, difficulty 0.
        QListWidgetItem *amount =
            file1->findItems(QStringLiteral("Quantite-de-matiere.E04"), Qt::MatchExactly).value(0);
        QTest::mouseClick(file1->viewport(), Qt::LeftButton, {},
                          file1->visualItemRect(amount).center());
        QCOMPARE(label2->text(), QString::fromUtf8("Non corrigé"));
        for (QLabel *marker : image4)
            QCOMPARE(marker->pixmap().toImage(), unlit);
        // Set last, so QVERIFY(checked) fails if the callback never ran or stopped early.
        checked = true;
    });
    action("openexo")->trigger();
    QVERIFY(checked);
    // Closing without loading changes nothing.
    QVERIFY(m_panel->fich().isEmpty());
    QVERIFY(m_configurations.isEmpty());
    QVERIFY(supertext()->isReadOnly());
}

void TestExerciseBrowser::openExerciseThenCorrection()
{
    whenModal([](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        QTest::mouseClick(child<QToolButton>(browser, "ouvreur"), Qt::LeftButton);
    });
    action("openexo")->trigger();
    // Waits until the browser has closed after loading.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const QString exercise = kSamples + QStringLiteral("/Boyle-Mariotte.E04");
    QCOMPARE(QDir::fromNativeSeparators(m_panel->fich()), exercise);
    QVERIFY(supertext()->toPlainText().startsWith(QStringLiteral("Loi de Boyle-Mariotte\n")));
    QVERIFY(!supertext()->isReadOnly());
    // A freshly loaded statement is editable and marked unchanged.
    QCOMPARE(m_panel->textemodif(), qint16(0));
    QCOMPARE(m_menu->exocorrige(), 1);
    // "boyle.p04" written on Windows is the file boyle.P04.
    QCOMPARE(m_configurations, QStringList{kSamples + QStringLiteral("/boyle.P04")});

    // The learner answers in the panel.
    supertext()->setFocus();
    supertext()->moveCursor(QTextCursor::End);
    // Typing marks the text as changed.
    QTest::keyClicks(supertext(), QStringLiteral("P.V reste constant"));
    QCOMPARE(m_panel->textemodif(), qint16(1));

    // Cancel keeps the answer.
    Box box;
    // Armed before the trigger, because the trigger blocks in the box's modal loop.
    answerBox(&box, QMessageBox::Cancel);
    action("opencor")->trigger();
    QCOMPARE(box.title, QString::fromUtf8("Abandon des données?"));
    QCOMPARE(box.text, QStringLiteral("Attention: perte des modifications du texte."));
    QCOMPARE(box.icon, QMessageBox::Question);
    QVERIFY(supertext()->toPlainText().contains(QStringLiteral("P.V reste constant")));
    QCOMPARE(m_panel->textemodif(), qint16(1));

    // OK shows the correction, locked, with its configuration.
    answerBox(&box, QMessageBox::Ok);
    action("opencor")->trigger();
    QVERIFY(supertext()->toPlainText().contains(QString::fromUtf8("corrigé")));
    QVERIFY(supertext()->isReadOnly());
    QCOMPARE(m_panel->textemodif(), qint16(0));
    // The correction appends its own configuration to those noted.
    QCOMPARE(m_configurations.last(), kSamples + QStringLiteral("/Boyle-corrige.P04"));
    QCOMPARE(m_menu->exocorrige(), 1);
    // Showing the correction keeps the exercise's path in the panel.
    QCOMPARE(QDir::fromNativeSeparators(m_panel->fich()), exercise);
}

void TestExerciseBrowser::uncorrectedExerciseWithoutConfiguration()
{
    whenModal([](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        QListWidgetItem *amount =
            child<FileList>(browser, "File1")
                ->findItems(QStringLiteral("Quantite-de-matiere.E04"), Qt::MatchExactly)
                .value(0);
        QTest::mouseClick(child<FileList>(browser, "File1")->viewport(), Qt::LeftButton, {},
                          child<FileList>(browser, "File1")->visualItemRect(amount).center());
        // A double-click opens it too.
        QTest::mouseDClick(child<FileList>(browser, "File1")->viewport(), Qt::LeftButton, {},
                           child<FileList>(browser, "File1")->visualItemRect(amount).center());
    });
    action("openexo")->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_panel->fich().endsWith(QStringLiteral("Quantite-de-matiere.E04")));
    QCOMPARE(m_menu->exocorrige(), 0);
    QVERIFY(m_configurations.isEmpty());
    // Clicking the tab at (20, 8) opens the exercise options menu.
    QTest::mouseClick(tab(), Qt::LeftButton, {}, QPoint(20, 8));
    QTRY_VERIFY(optionexo()->isVisible());
    // With exocorrige at 0 there is no correction to open.
    QVERIFY(!action("opencor")->isEnabled());
    QVERIFY(action("Closexo")->isEnabled());
    // Closes the menu so that it does not stay open after the test.
    optionexo()->hide();
}

void TestExerciseBrowser::missingStatementKeepsTheBrowser()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("perdu.E04")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Eleven records: the statement is named with a backslash, relative to the exercise's folder,
    // and the eleventh record is the title that the browser shows.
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
        QCOMPARE(child<QLabel>(browser, "titratexo")->text(), QStringLiteral("Perdu"));
        // Passing the browser as under makes the poller skip it and wait for the box that the
        // click opens.
        answerBox(&box, QMessageBox::Ok, browser);
        QTest::mouseClick(child<QToolButton>(browser, "ouvreur"), Qt::LeftButton);
        // After the failed load the browser is still open, with Frame2 hidden.
        stayed = browser->isVisible() && !child<QFrame>(browser, "Frame2")->isVisible();
        child<QToolButton>(browser, "Image5")->click();
    });
    action("openexo")->trigger();
    QVERIFY(stayed);
    QCOMPARE(box.title, QStringLiteral("Fichier absent"));
    QCOMPARE(box.text,
             QStringLiteral("Le fichier ") +
                 QDir::toNativeSeparators(dir.filePath(QStringLiteral("textes/absent.rtf"))) +
                 QStringLiteral(" est introuvable"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(m_panel->fich().isEmpty());
    QVERIFY(m_configurations.isEmpty());
}

void TestExerciseBrowser::damagedExerciseFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("abime.E04")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray bad = record("x");
    // 200 is above the 126-byte maximum, so record 3 is damaged.
    bad[0] = char(200); // a length above 126
    f.write(record("a.rtf") + record("") + bad);
    f.close();
    m_menu->setBrowserStartFolder(dir.path());
    Box box;
    // Both pollers are armed before the trigger: one answers the read-failure box and the other
    // closes the browser.
    answerBox(&box, QMessageBox::Ok);
    // The box comes while the browser activates; then close the browser.
    whenModal(
        [](QWidget *w) {
            // Acts only when the modal window it finds is the browser.
            if (auto *browser = qobject_cast<Fichexo *>(w))
                child<QToolButton>(browser, "Image5")->click();
        },
        nullptr);
    action("openexo")->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(box.title, QStringLiteral("Lecture impossible"));
    QCOMPARE(box.text, QString::fromUtf8("Vérifier:\n- le nom du fichier,\n- l'état du lecteur."));
}

void TestExerciseBrowser::folderWithoutExercises()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    m_menu->setBrowserStartFolder(dir.path());
    bool checked = false;
    whenModal([&](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        QVERIFY(child<QLabel>(browser, "intratro")->isVisible());
        QCOMPARE(child<QLabel>(browser, "intratro")->text(),
                 QString::fromUtf8("Sélectionner un fichier"));
        QVERIFY(!child<QToolButton>(browser, "ouvreur")->isVisible());
        // Opening with nothing selected does nothing.
        browser->ouvreur_Click();
        QVERIFY(browser->isVisible());
        checked = true;
        child<QToolButton>(browser, "Image5")->click();
    });
    action("openexo")->trigger();
    QVERIFY(checked);
}

void TestExerciseBrowser::hostileStatementsAreRefused_data()
{
    hostileKinds();
}

void TestExerciseBrowser::hostileStatementsAreRefused()
{
    // Through the browser, as a learner opens an exercise received from elsewhere.
    QFETCH(int, kind);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder must be reachable once privileges are dropped.
    QVERIFY(HostileFiles::openToOthers(dir.path()));
    const QString statement = dir.filePath(QStringLiteral("enonce.rtf"));
    // Builds the hostile kind of file at the statement's path; the size limit lets OneByteOver be
    // exactly one byte over it.
    QVERIFY(HostileFiles::make(HostileFiles::Kind(kind), statement, FileCheck::RichText.maxBytes));
    // The statement is named in upper case and still resolves to enonce.rtf on disk.
    QVERIFY(writeExercise(dir.filePath(QStringLiteral("piege.E04")),
                          {"ENONCE.RTF", "conf.P04", "", "", " 1", "", "x", "", "", "", "Piège"}));
    m_menu->setBrowserStartFolder(dir.path());
    const QString welcome = supertext()->toPlainText();
    bool stayed = false;
    QElapsedTimer clock;
    BoxAnswerer boxes;
    whenModal([&](QWidget *w) {
        auto *browser = qobject_cast<Fichexo *>(w);
        QVERIFY(browser);
        {
            // Scoped so that only the click runs with dropped privileges; they come back at the
            // closing brace, before the checks.
            HostileFiles::DroppedPrivileges asLearner;
            clock.start();
            QTest::mouseClick(child<QToolButton>(browser, "ouvreur"), Qt::LeftButton);
        }
        stayed = browser->isVisible() && !child<QFrame>(browser, "Frame2")->isVisible();
        child<QToolButton>(browser, "Image5")->click();
    });
    action("openexo")->trigger();
    QVERIFY(stayed);
    // The refusal must come quickly: waiting on a pipe or reading an endless device would take
    // longer than 3 s.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QVERIFY2(boxes.seen[0].text.contains(QDir::toNativeSeparators(statement)),
             qPrintable(boxes.seen[0].text));
    QVERIFY2(boxes.seen[0].text.contains(says), qPrintable(boxes.seen[0].text));
    // Nothing changed.
    QCOMPARE(supertext()->toPlainText(), welcome);
    QVERIFY(m_panel->fich().isEmpty());
    QVERIFY(m_configurations.isEmpty());
    // Peak memory stays under 200 MB, so the endless device was not read into memory.
    QVERIFY(HostileFiles::peakMemoryMegabytes() < 200);
}

void TestExerciseBrowser::hostileExerciseFilesAreRefused_data()
{
    hostileKinds();
}

void TestExerciseBrowser::hostileExerciseFilesAreRefused()
{
    // The exercise file itself, as the command line hands it over.
    QFETCH(int, kind);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(HostileFiles::openToOthers(dir.path()));
    const QString exercise = dir.filePath(QStringLiteral("piege.E04"));
    QVERIFY(HostileFiles::make(HostileFiles::Kind(kind), exercise, FileCheck::Exercise.maxBytes));
    const QString welcome = supertext()->toPlainText();
    BoxAnswerer boxes;
    // Starts at true so that only openExercise can make the check below pass.
    bool opened = true;
    {
        HostileFiles::DroppedPrivileges asLearner;
        opened = m_menu->openExercise(exercise, false);
    }
    QVERIFY(!opened);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Lecture impossible"));
    // For the exercise file itself, the path and the reason appear in the informative text.
    QVERIFY2(boxes.seen[0].informative.contains(QDir::toNativeSeparators(exercise)),
             qPrintable(boxes.seen[0].informative));
    QVERIFY2(boxes.seen[0].informative.contains(says), qPrintable(boxes.seen[0].informative));
    QCOMPARE(supertext()->toPlainText(), welcome);
    QVERIFY(m_panel->fich().isEmpty());
    QVERIFY(m_configurations.isEmpty());
}

void TestExerciseBrowser::namesLeadIntoSiblingFolders()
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
        // Each RTF holds its own base name, so the panel's plain text is enonce or corrige.
        rtf.write(QByteArray("{\\rtf1 ") + QFileInfo(rtf.fileName()).baseName().toLatin1() + "}");
    }
    for (const char *name : {"w1/canon.P04", "w1/corrige.P04"}) {
        QFile conf(root.filePath(QLatin1String(name)));
        QVERIFY(conf.open(QIODevice::WriteOnly));
    }
    const QString exercise = root.filePath(QStringLiteral("exos/ex.E04"));
    // Records 1 to 4 name the statement, the configuration, the correction and the correction's
    // configuration, mixing separators and letter case.
    QVERIFY(writeExercise(exercise, {"..\\SRC\\Enonce.RTF", "../w1/CANON.p04",
                                     "..\\src\\corrige.rtf", "..\\W1\\corrige.P04"}));
    BoxAnswerer boxes;
    QVERIFY(m_menu->openExercise(exercise, true));
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(supertext()->toPlainText(), QStringLiteral("enonce"));
    QCOMPARE(m_configurations, QStringList{root.filePath(QStringLiteral("w1/canon.P04"))});
    action("opencor")->trigger();
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(supertext()->toPlainText(), QStringLiteral("corrige"));
    QCOMPARE(m_configurations.last(), root.filePath(QStringLiteral("w1/corrige.P04")));
}

void TestExerciseBrowser::unusableNamesAreTold_data()
{
    QTest::addColumn<QByteArray>("statement");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("says");

    // A usable statement, for the rows that test only the configuration.
    const QByteArray good = "enonce.rtf";
    QTest::newRow("absolute statement")
        << QByteArray("/tmp/enonce.rtf") << QByteArray() << false
        << QStringLiteral("Fichier inutilisable") << QStringLiteral("racine");
    QTest::newRow("drive letter") << QByteArray("C:\\Exos\\enonce.rtf") << QByteArray() << false
                                  << QStringLiteral("Fichier inutilisable")
                                  << QStringLiteral("lettre de lecteur");
    QTest::newRow("resource path")
        << QByteArray(":/enonce.rtf") << QByteArray() << false
        << QStringLiteral("Fichier inutilisable") << QStringLiteral("internes");
    // notes.rtf exists, but its content is not RTF.
    QTest::newRow("statement not rich text")
        << QByteArray("notes.rtf") << QByteArray() << false
        << QStringLiteral("Fichier inutilisable") << QStringLiteral("n'est pas au format RTF");
    // The statement opens; the configuration's name is told, never "Fichier non valide".
    QTest::newRow("configuration missing")
        << good << QByteArray("..\\w1\\absent.P04") << true << QStringLiteral("Fichier absent")
        << QStringLiteral("absent.P04 est introuvable");
    // A drive-relative name is refused, and the message quotes it.
    QTest::newRow("configuration on a drive")
        << good << QByteArray("D:canon.P04") << true << QStringLiteral("Fichier inutilisable")
        << QStringLiteral("D:canon.P04");
}

void TestExerciseBrowser::unusableNamesAreTold()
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
    // A two-record exercise: the statement, then the configuration.
    QVERIFY(writeExercise(exercise, {statement, configuration}));
    BoxAnswerer boxes;
    QCOMPARE(m_menu->openExercise(exercise, false), opens);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, title);
    QVERIFY2(boxes.seen[0].text.contains(says), qPrintable(boxes.seen[0].text));
    // No configuration is loaded in any row, even when the statement opens.
    QVERIFY(m_configurations.isEmpty());
}

QTEST_MAIN(TestExerciseBrowser)
#include "tst_exercisebrowser.moc"

void TestExerciseBrowser::correctionAsksBeforeReplacingMeasurements_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<bool>("textEdited");   // the learner wrote in the statement
    QTest::addColumn<bool>("unsaved");      // the table holds measurements not saved
    QTest::addColumn<int>("answer");        // to the table's question
    QTest::addColumn<bool>("asked");        // the table's question was asked
    QTest::addColumn<bool>("shown");        // the correction was shown

    const QString boyle = QStringLiteral("Boyle-Mariotte.E04"); // a correction configuration
    const QString gay = QStringLiteral("Gay-Lussac.E04");       // a correction text only
    const int ok = QMessageBox::Ok;
    const int cancel = QMessageBox::Cancel;
    QTest::newRow("measurements kept") << boyle << false << true << cancel << true << false;
    QTest::newRow("measurements given up") << boyle << false << true << ok << true << true;
    QTest::newRow("text and measurements kept") << boyle << true << true << cancel << true << false;
    QTest::newRow("table saved") << boyle << false << false << cancel << false << true;
    QTest::newRow("correction leaves the table") << gay << false << true << cancel << false << true;
}

void TestExerciseBrowser::correctionAsksBeforeReplacingMeasurements()
{
    QFETCH(QString, exercise);
    QFETCH(bool, textEdited);
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, shown);
    // Stands in for the table's own check of unsaved measurements with this row's value.
    m_menu->setUnsavedTableData([unsaved] { return unsaved; });
    QVERIFY(m_menu->openExercise(kSamples + QLatin1Char('/') + exercise, true));
    // Snapshot of what opening loaded, to show later that the correction loaded nothing more.
    const QStringList configurations = m_configurations;
    if (textEdited) {
        supertext()->moveCursor(QTextCursor::End);
        supertext()->insertPlainText(QStringLiteral("P.V reste constant"));
    }
    const QString statement = supertext()->toPlainText();
    const qint16 textemodif = m_panel->textemodif();

    Box text;
    Box table;
    // Only the boxes expected are answered: a box not expected stays open and fails.
    if (textEdited && asked)
        answerTwoBoxes(&text, QMessageBox::Ok, &table, QMessageBox::StandardButton(answer));
    else if (textEdited)
        answerBox(&text, QMessageBox::Ok);
    else if (asked)
        answerBox(&table, QMessageBox::StandardButton(answer));
    // When both questions come, the text warning comes first and the table's question second, the
    // order answerTwoBoxes expects.
    action("opencor")->trigger();
    if (textEdited)
        QCOMPARE(text.text, QStringLiteral("Attention: perte des modifications du texte."));
    if (asked) {
        QCOMPARE(table.title, QString::fromUtf8("Abandon des données?"));
        QCOMPARE(table.text, QString::fromUtf8("Attention: la correction remplace le tableau; "
                                               "ses mesures non enregistrées seront perdues."));
        QCOMPARE(table.icon, QMessageBox::Question);
    }
    // A shown correction is read-only and resets the changed mark.
    if (shown) {
        QVERIFY(supertext()->toPlainText().contains(QString::fromUtf8("corrigé")));
        QVERIFY(supertext()->isReadOnly());
        QCOMPARE(m_panel->textemodif(), qint16(0));
    } else {
        // Nothing changed: the statement with the learner's answer, editable and still
        // marked as changed, and no configuration loaded.
        QCOMPARE(supertext()->toPlainText(), statement);
        QVERIFY(!supertext()->isReadOnly());
        QCOMPARE(m_panel->textemodif(), textemodif);
        QCOMPARE(m_configurations, configurations);
    }
}
