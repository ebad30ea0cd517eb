// The exercise menu and its commands on the panel's text: enabling, closing,
// saving, reopening and printing the text.

#include "config/boxanswerer.h"
#include "exercises/exercisefixture.h"
#include "platform/filecheck.h"
#include "platform/savefailures.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

// Qt Test cases that drive the panel's exercise menu: they open sample exercises, type into the
// text editor, stub the file and printer prompts through m_prompts and pre-answer message boxes,
// then trigger menu actions. Afterwards they check the box captions, the files on disk, the
// modified flag textemodif, fich and exocorrige. Prompt lambdas and box answers must be set before
// the action is triggered, because the action runs to its end inside trigger(). Declaring
// SaveFailures::Place as a metatype is what lets it serve as a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(SaveFailures::Place)

class TestExerciseTexts : public ExerciseWindowTest
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test function, so each case starts from a
    // newly set-up window and no flag or open file carries over.
    void init() { setUpWindow(); }
    void cleanup() { tearDownWindow(); }
    void menuItemsAndEnabling();
    void closeExerciseAsksBeforeLosingEdits();
    void saveAndReopenText();
    void saveFailureKeepsTheFlag();
    void saveOnAFullDiskKeepsTheOldText_data();
    void saveOnAFullDiskKeepsTheOldText();
    void openTextFailureChangesNothing();
    void printToPdf();
    void hostileFreeTextsAreRefused_data();
    void hostileFreeTextsAreRefused();
};

void TestExerciseTexts::menuItemsAndEnabling()
{
    QStringList captions;
    // Separators become "-" so the comparison checks where they sit, as well as the captions and
    // their order.
    for (QAction *a : optionexo()->actions())
        captions.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions,
             QStringList({QString::fromUtf8("Ouvrir un exercice (énoncé + configuration)"),
                          QStringLiteral("Voir la correction"), QStringLiteral("-"),
                          QString::fromUtf8("Enregistrer le contenu de la fenêtre exercice"),
                          QStringLiteral("Retrouver un texte"),
                          QString::fromUtf8("Imprimer le contenu de la fenêtre exercice"),
                          QStringLiteral("-"), QStringLiteral("Fermer l'exercice")}));
    // A click on the tab pops the menu up under it.
    QTest::mouseClick(tab(), Qt::LeftButton, {}, QPoint(20, 8));
    // The popup appears through the event loop rather than during the click, so the check polls
    // until it is visible.
    QTRY_VERIFY(optionexo()->isVisible());
    // The menu's top-left must be the tab's local point (0,19) in screen coordinates, whatever
    // point (20,8) the click used.
    QCOMPARE(optionexo()->pos(), tab()->mapToGlobal(QPoint(0, 19)));
    // With no exercise open, the correction and close items are greyed while opening and saving
    // stay available.
    QVERIFY(!action("opencor")->isEnabled());
    QVERIFY(!action("Closexo")->isEnabled());
    QVERIFY(action("openexo")->isEnabled() && action("savetexte")->isEnabled());
    optionexo()->hide();

    // An exercise with a correction is open.
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Boyle-Mariotte.E04"), true));
    QTest::mouseClick(tab(), Qt::LeftButton, {}, QPoint(20, 8));
    QTRY_VERIFY(optionexo()->isVisible());
    // Once an exercise with a correction is open, both previously disabled items become enabled.
    QVERIFY(action("opencor")->isEnabled());
    QVERIFY(action("Closexo")->isEnabled());
    optionexo()->hide();
}

void TestExerciseTexts::closeExerciseAsksBeforeLosingEdits()
{
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Gay-Lussac.E04"), true));
    supertext()->setFocus();
    QTest::keyClicks(supertext(), QStringLiteral("reponse"));
    // Typing sets the flag to 1; it is a qint16, so the expected value is cast to match for
    // QCOMPARE.
    QCOMPARE(m_panel->textemodif(), qint16(1));
    Box box;
    // The reply is arranged before triggering; Cancel must keep the typed text and the open file
    // name.
    answerBox(&box, QMessageBox::Cancel);
    action("Closexo")->trigger();
    QCOMPARE(box.title, QString::fromUtf8("Abandon des données?"));
    QVERIFY(supertext()->toPlainText().contains(QStringLiteral("reponse")));
    QVERIFY(!m_panel->fich().isEmpty());

    // Answering Ok discards the edits: fich empties, the read-only welcome text returns and both
    // flags drop to 0.
    answerBox(&box, QMessageBox::Ok);
    action("Closexo")->trigger();
    QVERIFY(m_panel->fich().isEmpty());
    QVERIFY(supertext()->toPlainText().contains(QStringLiteral("onglet Exercices.")));
    QVERIFY(supertext()->isReadOnly());
    QCOMPARE(m_panel->textemodif(), qint16(0));
    QCOMPARE(m_menu->exocorrige(), 0);
}

void TestExerciseTexts::saveAndReopenText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Relative paths used during this test now resolve inside the temporary folder.
    QDir::setCurrent(dir.path());
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Boyle-Mariotte.E04"), true));
    supertext()->moveCursor(QTextCursor::End);
    supertext()->insertPlainText(QStringLiteral("ma réponse"));
    QCOMPARE(m_panel->textemodif(), qint16(1));

    // Saved under a name without extension: the extension is added. The folder is
    // not the exercise's: the program asks first, and Cancel saves nothing.
    const QString saved = dir.filePath(QStringLiteral("reponse.RTF"));
    // The prompt returns "reponse" with no extension, and the file expected on disk is
    // reponse.RTF.
    m_prompts.toSave = [&dir] { return dir.filePath(QStringLiteral("reponse")); };
    Box outside;
    answerBox(&outside, QMessageBox::Cancel);
    action("savetexte")->trigger();
    QCOMPARE(outside.title, QString::fromUtf8("Enregistrer hors du dossier de l'exercice?"));
    // Both paths in the message use native separators; kSamples is the exercise's own folder.
    QCOMPARE(outside.text, QStringLiteral("Le fichier ") + QDir::toNativeSeparators(saved) +
                               QString::fromUtf8(" n'est pas dans le dossier de l'exercice (") +
                               QDir::toNativeSeparators(kSamples) +
                               QString::fromUtf8(").\nL'enregistrer quand même?"));
    QCOMPARE(outside.icon, QMessageBox::Question);
    // After Cancel, nothing is written and the text still counts as modified.
    QVERIFY(!QFileInfo::exists(saved));
    QCOMPARE(m_panel->textemodif(), qint16(1));
    answerBox(&outside, QMessageBox::Ok);
    action("savetexte")->trigger();
    QVERIFY(QFileInfo::exists(saved));
    QCOMPARE(m_panel->textemodif(), qint16(0));

    // Saving again over it asks first; Cancel leaves the file as it was.
    const QByteArray before = [&] {
        QFile f(saved);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    supertext()->insertPlainText(QStringLiteral(" encore"));
    m_prompts.toSave = [saved] { return saved; };
    Box box;
    // Two boxes come in order: the outside-the-folder question, answered Ok, then the overwrite
    // question, answered Cancel.
    answerTwoBoxes(&outside, QMessageBox::Ok, &box, QMessageBox::Cancel);
    action("savetexte")->trigger();
    QCOMPARE(box.title, QStringLiteral("Ecraser le fichier?"));
    QCOMPARE(box.text, QStringLiteral("Le fichier ") + QDir::toNativeSeparators(saved) +
                           QString::fromUtf8(" existe déjà.\nEcraser l'ancien?"));
    QCOMPARE(box.defaultButton, QMessageBox::Cancel); // Enter never writes over it
    QFile f(saved);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // Inserting " encore" set the flag back to 1, and the refused save keeps it there.
    QCOMPARE(m_panel->textemodif(), qint16(1));

    // Reopened as a free text.
    m_panel->setTextemodif(0);
    m_prompts.toOpen = [saved] { return saved; };
    action("opentexte")->trigger();
    QVERIFY(supertext()->toPlainText().endsWith(QString::fromUtf8("ma réponse")));
    // A free text is named with the "Texte: " prefix and carries no correction, so exocorrige is 0
    // and the editor is writable.
    QCOMPARE(m_panel->fich(), QStringLiteral("Texte: ") + QDir::toNativeSeparators(saved));
    QCOMPARE(m_menu->exocorrige(), 0);
    QVERIFY(!supertext()->isReadOnly());
    QCOMPARE(m_panel->textemodif(), qint16(0));
}

void TestExerciseTexts::saveFailureKeepsTheFlag()
{
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Gay-Lussac.E04"), true));
    supertext()->insertPlainText(QStringLiteral("x"));
    QCOMPARE(m_panel->textemodif(), qint16(1));
    // A path under a missing root folder makes the write fail after the outside-folder question.
    m_prompts.toSave = [] { return QStringLiteral("/nonexistent-folder/a.rtf"); };
    Box outside;
    Box box;
    answerTwoBoxes(&outside, QMessageBox::Ok, &box, QMessageBox::Ok);
    action("savetexte")->trigger();
    QCOMPARE(outside.title, QString::fromUtf8("Enregistrer hors du dossier de l'exercice?"));
    QCOMPARE(box.title, QString::fromUtf8("Erreur d'écriture."));
    QCOMPARE(box.text, QString::fromUtf8("Vérifier l'état du lecteur et le nom du fichier."));
    // Under it, the file and the reason.
    QVERIFY2(box.informative.contains(QStringLiteral("« /nonexistent-folder/a.rtf »")),
             qPrintable(box.informative));
    QVERIFY2(box.informative.contains(QStringLiteral("le dossier n'existe pas")),
             qPrintable(box.informative));
    // A failed save leaves the text marked as modified.
    QCOMPARE(m_panel->textemodif(), qint16(1));
}

void TestExerciseTexts::saveOnAFullDiskKeepsTheOldText_data()
{
    // Each row pairs a way for the save to fail with the phrase expected in the box's informative
    // text.
    QTest::addColumn<SaveFailures::Place>("place");
    QTest::addColumn<QString>("says");
    QTest::newRow("full disk") << SaveFailures::Place::FullDisk
                               << QStringLiteral("le fichier dépasse la taille permise");
    QTest::newRow("folder of that name")
        << SaveFailures::Place::FolderOfThatName << QStringLiteral("ce nom est celui d'un dossier");
}

void TestExerciseTexts::saveOnAFullDiskKeepsTheOldText()
{
    // "Enregistrer le contenu de la fenêtre exercice" over yesterday's old.rtf: the
    // old file stays byte for byte and the message says where and why. A folder of
    // that name is not asked about.
    QFETCH(SaveFailures::Place, place);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray old = SaveFailures::oldContent();
    const QString path = SaveFailures::prepare(place, dir.path(), QStringLiteral("old.rtf"), old);
    // The 31-character sentence repeated 40 times gives 1240 characters to write.
    supertext()->insertPlainText(QStringLiteral("Réponse: P × V reste constant. ").repeated(40));
    // The flag is recorded before saving, because a failed save must leave it exactly as it was.
    const qint16 modified = m_panel->textemodif();
    m_prompts.toSave = [path] { return path; };
    Box first;
    Box second;
    // Over a file: the question, then the failure; over a folder: the failure only.
    if (place == SaveFailures::Place::FullDisk)
        answerTwoBoxes(&first, QMessageBox::Ok, &second, QMessageBox::Ok);
    else
        answerBox(&first, QMessageBox::Ok);
    // The trigger runs inside runIn, so the save meets the prepared failure for this row.
    SaveFailures::runIn(place, [&] {
        action("savetexte")->trigger();
        return true;
    });
    // With a folder of that name only one box appears, so the failure is the first box; over a
    // file it follows the overwrite question.
    const Box &failure = place == SaveFailures::Place::FolderOfThatName ? first : second;
    if (place == SaveFailures::Place::FullDisk)
        QCOMPARE(first.title, QStringLiteral("Ecraser le fichier?"));
    QCOMPARE(failure.title, QString::fromUtf8("Erreur d'écriture."));
    QVERIFY2(failure.informative.contains(QDir::toNativeSeparators(path)),
             qPrintable(failure.informative));
    QVERIFY2(failure.informative.contains(says), qPrintable(failure.informative));
    // Over a file, the old bytes must survive; over a folder, the path must still be a directory.
    if (place == SaveFailures::Place::FullDisk)
        QCOMPARE(SaveFailures::contents(path), old);
    else
        QVERIFY(QFileInfo(path).isDir());
    // Apart from old.rtf, nothing may be left behind in the folder, so the list must be empty.
    QCOMPARE(SaveFailures::leftovers(dir.path(), QStringLiteral("old.rtf")), QStringList());
    QCOMPARE(m_panel->textemodif(), modified); // not saved: still as it was
}

void TestExerciseTexts::openTextFailureChangesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A file with an .rtf name whose content is plain text, so reading it as rich text fails.
    QFile notRtf(dir.filePath(QStringLiteral("texte.rtf")));
    QVERIFY(notRtf.open(QIODevice::WriteOnly));
    notRtf.write("pas du RTF");
    notRtf.close();
    // The welcome text is kept to show that the failed open changes nothing in the editor.
    const QString welcome = supertext()->toPlainText();
    m_prompts.toOpen = [&notRtf] { return notRtf.fileName(); };
    Box box;
    answerBox(&box, QMessageBox::Ok);
    action("opentexte")->trigger();
    QCOMPARE(box.title, QStringLiteral("Erreur de lecture."));
    QCOMPARE(supertext()->toPlainText(), welcome);
    QVERIFY(m_panel->fich().isEmpty());
    QVERIFY(supertext()->isReadOnly());
    // Cancelling the dialog ends the command.
    m_prompts.toOpen = [] { return QString(); };
    action("opentexte")->trigger();
    QVERIFY(m_panel->fich().isEmpty());
}

void TestExerciseTexts::printToPdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("exercice.pdf"));
    // The printer prompt is stubbed to send the output to a PDF file and return true, which lets
    // printing proceed.
    m_prompts.printer = [&pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Boyle-Mariotte.E04"), true));
    action("imprimetexte")->trigger();
    // A file over 1000 bytes shows that page content was written, not just an empty file.
    QVERIFY(QFileInfo(pdf).size() > 1000);
    // Cancelling the printer set-up prints nothing.
    QFile::remove(pdf);
    // Returning false stands for a cancelled printer set-up, so no file may appear.
    m_prompts.printer = [](QPrinter &) { return false; };
    action("imprimetexte")->trigger();
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestExerciseTexts::hostileFreeTextsAreRefused_data()
{
    // The rows come from hostileKinds and supply the kind and says columns fetched below.
    hostileKinds();
}

void TestExerciseTexts::hostileFreeTextsAreRefused()
{
    // "Retrouver un texte" in the exercise menu.
    QFETCH(int, kind);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(HostileFiles::openToOthers(dir.path()));
    const QString text = dir.filePath(QStringLiteral("texte.rtf"));
    // The file is built from the row's kind with FileCheck::RichText.maxBytes as the size
    // argument.
    QVERIFY(HostileFiles::make(HostileFiles::Kind(kind), text, FileCheck::RichText.maxBytes));
    QVERIFY(m_menu->openExercise(kSamples + QStringLiteral("/Boyle-Mariotte.E04"), true));
    const QString statement = supertext()->toPlainText();
    const QString fich = m_panel->fich();
    m_prompts.toOpen = [text] { return text; };
    // BoxAnswerer records every message box shown, in order, in seen.
    BoxAnswerer boxes;
    {
        // The braces limit asLearner's lifetime, so the action runs only while it exists and its
        // destructor runs at the closing brace.
        HostileFiles::DroppedPrivileges asLearner;
        action("opentexte")->trigger();
    }
    // Exactly one box must appear: the read error naming the file and the reason for the row.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Erreur de lecture."));
    QCOMPARE(boxes.seen[0].text,
             QString::fromUtf8("Vérifier l'état du lecteur et le nom du fichier."));
    QVERIFY2(boxes.seen[0].informative.contains(QDir::toNativeSeparators(text)),
             qPrintable(boxes.seen[0].informative));
    QVERIFY2(boxes.seen[0].informative.contains(says), qPrintable(boxes.seen[0].informative));
    // The exercise stays as it was: same statement, same fich and its correction still available
    // (exocorrige 1).
    QCOMPARE(supertext()->toPlainText(), statement);
    QCOMPARE(m_panel->fich(), fich);
    QCOMPARE(m_menu->exocorrige(), 1);
    // Peak memory must stay below 200 megabytes while the file is refused.
    QVERIFY(HostileFiles::peakMemoryMegabytes() < 200);
}

QTEST_MAIN(TestExerciseTexts)
#include "tst_exercisetexts.moc"
