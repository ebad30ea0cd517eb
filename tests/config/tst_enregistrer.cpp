/*
 * Drives the enregistrer save dialog through its widgets, found by object name: the name field
 * Text1, the save button Command1, Command2, which closes without writing, the folder list Dir1
 * and the file list File1. BoxAnswerer records each message box shown while it lives in seen, and
 * answers them with the buttons it was given, in order. Each test runs in a new temporary folder
 * made current, holding the folders classe and sous.dossier and a gaz1.P04 that is no
 * configuration, so any write over it shows. m_cheminfich is given to each dialog, which writes
 * the chosen path back into it, and saved files are read back through ConfigTransfer.
 */
#include "config/boxanswerer.h"
#include "config/configtransfer.h"
#include "config/enregistrer.h"
#include "config/faketarget.h"
#include "config/filelist.h"
#include "config/folderlist.h"
#include "config/recordbytes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Compares trimmed texts, so padding in an entry does not matter; nullptr when no entry matches,
// which doubleClick turns into a failure naming the missing entry.
QListWidgetItem *itemNamed(QListWidget *list, const QString &name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == name)
            return list->item(i);
    return nullptr;
}

void doubleClick(QListWidget *list, const QString &name)
{
    QListWidgetItem *item = itemNamed(list, name);
    QVERIFY2(item, qPrintable(name));
    // A plain click first, then the double-click, both at the item's centre in viewport
    // coordinates.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Types the text key by key, letters outside ASCII included.
void type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // Each character travels only as the event text with Key_unknown as its key, sent straight
        // to the widget, so a character like Δ is typed with no key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class TestEnregistrer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsWithTheLastPath();
    void savesUnderTheNameTyped_data();
    void savesUnderTheNameTyped();
    void blankNameIsRefused();
    void overwriteQuestion();
    void doubleClickOnAFileAsksAtOnce();
    void otherFolderKeepsOnlyTheName();
    void writeFailureKeepsTheDialogOpen();
    void textOutsideWindows1252IsNotSaved();
    void enterInTheNameFieldSaves();
    void enterInTheFileListSavesNothing();
    void annulerWritesNothing();
    void extensionCaseIsTheSameFile();
    void windowsPathToAMissingFolder();
    void enterAtTheOverwriteQuestionWritesNothing();
    void folderNamedLikeAConfigurationIsNotAskedAbout();
    void exerciseConfigurationIsProposedInTheUsersFolder_data();
    void exerciseConfigurationIsProposedInTheUsersFolder();

private:
    QString path(const QString &name) const { return m_root + u'/' + name; }
    QLineEdit *text1(QDialog &d) { return d.findChild<QLineEdit *>("Text1"); }
    QPushButton *command1(QDialog &d) { return d.findChild<QPushButton *>("Command1"); }
    // Removed and replaced in cleanup, so each test function starts in a fresh folder.
    QTemporaryDir m_dir;
    QString m_root; // the temporary folder, canonical
    // The current folder before init changes it, put back in cleanup.
    QString m_startFolder;
    QString m_cheminfich; // the path of the last configuration
};

void TestEnregistrer::init()
{
    QVERIFY(m_dir.isValid());
    // The canonical path becomes the current folder, so relative names typed in the dialog land
    // inside it and path() matches them.
    m_root = QDir(m_dir.path()).canonicalPath();
    m_startFolder = QDir::currentPath();
    QVERIFY(QDir(m_root).mkpath("classe"));
    QVERIFY(QDir(m_root).mkpath("sous.dossier"));
    // Plain text, no configuration: tests compare it to "ancien contenu" to show the file was not
    // written.
    QVERIFY(RecordBytes::writeFile(path("gaz1.P04"), "ancien contenu"));
    QVERIFY(QDir::setCurrent(m_root));
    m_cheminfich.clear();
}

void TestEnregistrer::cleanup()
{
    QDir::setCurrent(m_startFolder);
    // The folder is removed and a new QTemporaryDir made, which init then fills again.
    m_dir.remove();
    m_dir = QTemporaryDir();
}

void TestEnregistrer::startsWithTheLastPath()
{
    m_cheminfich = QStringLiteral("/home/prof/Travail/gaz1.P04");
    FakeTarget target;
    // A last path in another folder: the name field shows it with native separators while Dir1
    // shows the current folder, and File1 lists gaz1.P04 alone.
    enregistrer dialog(target, m_cheminfich);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Enregistrer les paramètres."));
    QCOMPARE(dialog.size(), QSize(369, 433));
    QCOMPARE(text1(dialog)->text(), QDir::toNativeSeparators(m_cheminfich));
    QCOMPARE(text1(dialog)->geometry(), QRect(48, 360, 289, 21));
    QCOMPARE(dialog.findChild<QLabel *>("Label2")->text(), QStringLiteral("Nom du fichier:"));
    QCOMPARE(dialog.findChild<QLabel *>("Label3")->text(), QStringLiteral("Répertoire:"));
    QCOMPARE(dialog.findChild<QLabel *>("Label4")->text(), QStringLiteral("Fichiers enregistrés"));
    QCOMPARE(command1(dialog)->text(), QStringLiteral("ENREGISTRER"));
    QCOMPARE(dialog.findChild<FolderList *>("Dir1")->path(), m_root);
    QCOMPARE(dialog.findChild<FileList *>("File1")->count(), 1);
}

void TestEnregistrer::savesUnderTheNameTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");       // relative to the folder shown
    QTest::addColumn<QString>("cheminfich"); // empty: the full path of the file
    // essai.txt and essai.old.P04 both save as essai.P04, blanks are trimmed, a dot in a folder
    // name is kept, and a name that is only .P04 stays .P04.
    QTest::newRow("other extension") << "essai.txt"
                                     << "essai.P04"
                                     << "";
    QTest::newRow("own extension") << "essai.P04"
                                   << "essai.P04"
                                   << "";
    QTest::newRow("two extensions") << "essai.old.P04"
                                    << "essai.P04"
                                    << "";
    QTest::newRow("blanks around") << "   essai   "
                                   << "essai.P04"
                                   << "";
    QTest::newRow("only an extension") << ".P04"
                                       << ".P04"
                                       << "";
    // Typed relative paths stay relative in m_cheminfich, with backslashes turned into slashes;
    // the file lands under the current folder.
    QTest::newRow("relative path") << "classe/tp3.doc"
                                   << "classe/tp3.P04"
                                   << "classe/tp3.P04";
    QTest::newRow("dot in a folder name") << "sous.dossier/gaz"
                                          << "sous.dossier/gaz.P04"
                                          << "sous.dossier/gaz.P04";
    QTest::newRow("relative path the Windows way") << "classe\\tp3.P04"
                                                   << "classe/tp3.P04"
                                                   << "classe/tp3.P04";
    // Δp only names the file; the text inside is the target's, so the save succeeds.
    QTest::newRow("name outside Windows-1252") << "Δp"
                                               << "Δp.P04"
                                               << "";
}

void TestEnregistrer::savesUnderTheNameTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(QString, cheminfich);
    FakeTarget target;
    target.sliderT = 4321;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    BoxAnswerer boxes;
    // type rather than keyClicks, so the Δ row reaches the field.
    type(text1(dialog), typed);
    QTest::mouseClick(command1(dialog), Qt::LeftButton);

    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // For names without a folder the full path under m_root is expected; relative rows give the
    // path as typed.
    const QString expected = cheminfich.isEmpty() ? path(file) : cheminfich;
    QCOMPARE(m_cheminfich, expected);
    QCOMPARE(target.caption, "Veruruzi Zuziva - " + QDir::toNativeSeparators(expected));
    FakeTarget loaded;
    // sliderT 4321 coming back shows the file holds this target's state.
    QCOMPARE(ConfigTransfer::load(path(file), loaded), ConfigTransfer::LoadResult::Loaded);
    QCOMPARE(loaded.sliderT, 4321);
}

void TestEnregistrer::blankNameIsRefused()
{
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    BoxAnswerer boxes;
    // Four blanks are a blank name: refused with one critical box, the field emptied, no new file,
    // and the cursor back to the arrow.
    QTest::keyClicks(text1(dialog), "    ");
    QTest::mouseClick(command1(dialog), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Il faut donner un nom au fichier!"));
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Enregistrement impossible"));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QVERIFY(dialog.isVisible());
    QCOMPARE(text1(dialog)->text(), QString());
    QCOMPARE(QDir(m_root).entryList(QDir::Files | QDir::Hidden), QStringList{"gaz1.P04"});
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
}

void TestEnregistrer::overwriteQuestion()
{
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    // No to the first overwrite question, Yes to the second.
    BoxAnswerer boxes({QMessageBox::No, QMessageBox::Yes});
    QTest::keyClicks(text1(dialog), "gaz1");
    QTest::mouseClick(command1(dialog), Qt::LeftButton);

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Ecraser le fichier existant?"));
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Ce fichier existe déjà!"));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
    QCOMPARE(boxes.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // No: the file untouched, the dialog open on the full path.
    QCOMPARE(RecordBytes::readFile(path("gaz1.P04")), QByteArray("ancien contenu"));
    QVERIFY(dialog.isVisible());
    // After No the field holds the full native path of gaz1.P04, so the next click asks about the
    // same file.
    QCOMPARE(text1(dialog)->text(), QDir::toNativeSeparators(path("gaz1.P04")));
    QCOMPARE(target.caption, QString());

    // Again: the same path is asked about; Yes writes it.
    QTest::mouseClick(command1(dialog), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen[1].text, QStringLiteral("Ecraser le fichier existant?"));
    // 114 × 128 bytes is the save of a FakeTarget with its default rows, 15 + 9 × 11 records,
    // replacing the 14-byte text.
    QCOMPARE(QFileInfo(path("gaz1.P04")).size(), 114 * 128);
    QVERIFY(!dialog.isVisible());
}

void TestEnregistrer::doubleClickOnAFileAsksAtOnce()
{
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    BoxAnswerer boxes({QMessageBox::No});
    // A double-click on an existing file asks before any click on ENREGISTRER, and puts the file's
    // full path in the field.
    doubleClick(dialog.findChild<FileList *>("File1"), "gaz1.P04");
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Ecraser le fichier existant?"));
    QCOMPARE(text1(dialog)->text(), QDir::toNativeSeparators(path("gaz1.P04")));
    QCOMPARE(RecordBytes::readFile(path("gaz1.P04")), QByteArray("ancien contenu"));
}

void TestEnregistrer::otherFolderKeepsOnlyTheName()
{
    m_cheminfich = QStringLiteral("/home/prof/Travail/gaz1.P04");
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    // Moving to classe keeps only gaz1.P04 from the last path; no file of that name is in classe,
    // so saving asks nothing.
    doubleClick(dialog.findChild<FolderList *>("Dir1"), "classe");
    QCOMPARE(text1(dialog)->text(), QStringLiteral("gaz1.P04"));
    BoxAnswerer boxes;
    QTest::mouseClick(command1(dialog), Qt::LeftButton);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(QFileInfo::exists(path("classe/gaz1.P04")));
    QCOMPARE(m_cheminfich, path("classe/gaz1.P04"));
}

void TestEnregistrer::writeFailureKeepsTheDialogOpen()
{
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    BoxAnswerer boxes;
    // keyClicks types the full path of a file in a folder that does not exist.
    QTest::keyClicks(text1(dialog), path("absent/x"));
    QTest::mouseClick(command1(dialog), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Ecriture impossible sur disque"));
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Enregistrement impossible"));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    // Under it, the file and the reason.
    QVERIFY2(boxes.seen[0].informative.contains(QDir::toNativeSeparators(path("absent/x.P04"))),
             qPrintable(boxes.seen[0].informative));
    QVERIFY2(boxes.seen[0].informative.contains(QStringLiteral("le dossier n'existe pas")),
             qPrintable(boxes.seen[0].informative));
    QVERIFY(dialog.isVisible());
    QCOMPARE(target.caption, QString());
    // m_cheminfich takes the path with .P04 even though the write failed, and the missing folder
    // is not created.
    QCOMPARE(m_cheminfich, path("absent/x.P04"));
    QVERIFY(!QFileInfo::exists(path("absent")));
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
}

void TestEnregistrer::textOutsideWindows1252IsNotSaved()
{
    FakeTarget target;
    target.cells[4] = QStringLiteral("ΔV");
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    // Yes to the overwrite question, then Ok to the write failure box, which comes second.
    BoxAnswerer boxes({QMessageBox::Yes, QMessageBox::Ok});
    QTest::keyClicks(text1(dialog), "gaz1");
    QTest::mouseClick(command1(dialog), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen[1].text, QStringLiteral("Ecriture impossible sur disque"));
    // cells[4] is row 0 column 4, named C5; gaz1.P04 keeps its old text.
    QVERIFY2(boxes.seen[1].informative.contains(QStringLiteral("C5")),
             qPrintable(boxes.seen[1].informative));
    QVERIFY(boxes.seen[1].informative.contains(QStringLiteral("« Δ »")));
    QCOMPARE(RecordBytes::readFile(path("gaz1.P04")), QByteArray("ancien contenu"));
    QVERIFY(dialog.isVisible());
}

void TestEnregistrer::enterInTheNameFieldSaves()
{
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    QTest::keyClicks(text1(dialog), "entree");
    // Return in the name field saves as the button does.
    QTest::keyClick(text1(dialog), Qt::Key_Return);
    QVERIFY(QFileInfo::exists(path("entree.P04")));
    QVERIFY(!dialog.isVisible());
}

// Only a double-click on a file saves over it.
void TestEnregistrer::enterInTheFileListSavesNothing()
{
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    auto *file1 = dialog.findChild<FileList *>("File1");
    file1->setFocus();
    // File1 has focus with gaz1.P04 selected, so Return goes to the list.
    file1->setCurrentRow(0);
    BoxAnswerer boxes;
    QTest::keyClick(file1, Qt::Key_Return);
    // A short wait lets any event the key queued run before the checks.
    QTest::qWait(50);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(dialog.isVisible());
    QCOMPARE(text1(dialog)->text(), QString());
    QCOMPARE(RecordBytes::readFile(path("gaz1.P04")), QByteArray("ancien contenu"));
}

void TestEnregistrer::annulerWritesNothing()
{
    m_cheminfich = QStringLiteral("/avant/gaz.P04");
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    text1(dialog)->setText("nouveau");
    // Command2 closes the dialog; the typed name is neither written nor stored in m_cheminfich.
    QTest::mouseClick(dialog.findChild<QPushButton *>("Command2"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(QDir(m_root).entryList(QDir::Files | QDir::Hidden), QStringList{"gaz1.P04"});
    QCOMPARE(m_cheminfich, QStringLiteral("/avant/gaz.P04"));
}

// After opening "aaa.p04", saving asks before writing over that file and
// never makes a second "aaa.P04" beside it.
void TestEnregistrer::extensionCaseIsTheSameFile()
{
    QVERIFY(RecordBytes::writeFile(path("aaa.p04"), "ancien contenu"));
    m_cheminfich = path("aaa.p04");
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    // No to the first two questions, Yes to the third.
    BoxAnswerer boxes({QMessageBox::No, QMessageBox::No, QMessageBox::Yes});
    QTest::mouseClick(command1(dialog), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Ecraser le fichier existant?"));
    QCOMPARE(text1(dialog)->text(), QDir::toNativeSeparators(path("aaa.p04")));

    // Typed with the other case, or picked in the list: the same question.
    text1(dialog)->setText(QStringLiteral("aaa.P04"));
    // aaa.P04 differs only in case from aaa.p04 and gets the same question instead of a new file.
    QTest::mouseClick(command1(dialog), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 2);
    doubleClick(dialog.findChild<FileList *>("File1"), "aaa.p04");
    QCOMPARE(boxes.seen.size(), 3);
    // Only aaa.p04 is written, 114 records, and m_cheminfich keeps its lower-case extension.
    QCOMPARE(QFileInfo(path("aaa.p04")).size(), 114 * 128);
    QCOMPARE(m_cheminfich, path("aaa.p04"));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(QDir(m_root).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"aaa.p04", "gaz1.P04"}));
}

// "\" is a separator: a Windows path to a folder that is not there is a
// write failure, not a file whose name holds "\".
void TestEnregistrer::windowsPathToAMissingFolder()
{
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    BoxAnswerer boxes;
    // type sends each backslash as text; the dialog reads them as separators.
    type(text1(dialog), QStringLiteral("C:\\Travail\\gaz1.P04"));
    QTest::mouseClick(command1(dialog), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Ecriture impossible sur disque"));
    QVERIFY(dialog.isVisible());
    // The path is stored with slashes, as typed relative paths are; C: is no folder under the
    // current folder, so the write fails.
    QCOMPARE(m_cheminfich, QStringLiteral("C:/Travail/gaz1.P04"));
    QCOMPARE(QDir(m_root).entryList(QDir::Files | QDir::Hidden), QStringList{"gaz1.P04"});
}

// Enter at the overwrite question answers No: a learner who presses Enter
// twice never writes over a file.
void TestEnregistrer::enterAtTheOverwriteQuestionWritesNothing()
{
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    QString asked;
    bool noIsDefault = false;
    // The zero-delay timer fires inside the modal box's event loop; it notes the question and
    // whether No is the default, presses Return, and rejects the box if it is still open so the
    // test cannot hang; with no modal box, asked stays empty.
    QTimer::singleShot(0, &dialog, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked = box->text();
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
        if (box->isVisible())
            box->reject();
    });
    text1(dialog)->setText(QStringLiteral("gaz1"));
    QTest::keyClick(text1(dialog), Qt::Key_Return);
    QCOMPARE(asked, QStringLiteral("Ecraser le fichier existant?"));
    QVERIFY(noIsDefault);
    QCOMPARE(RecordBytes::readFile(path("gaz1.P04")), QByteArray("ancien contenu"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(target.caption, QString());
}

// A folder whose name ends in ".P04" is no file to write over: no question,
// the write failure says what it is.
void TestEnregistrer::folderNamedLikeAConfigurationIsNotAskedAbout()
{
    QVERIFY(QDir(m_root).mkpath("dir.P04"));
    FakeTarget target;
    enregistrer dialog(target, m_cheminfich);
    dialog.show();
    // A Yes is queued for an overwrite question; the only box shown is the write failure.
    BoxAnswerer boxes({QMessageBox::Yes});
    text1(dialog)->setText(QStringLiteral("dir"));
    QTest::mouseClick(command1(dialog), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Ecriture impossible sur disque"));
    QVERIFY2(boxes.seen[0].informative.contains(QStringLiteral("ce nom est celui d'un dossier")),
             qPrintable(boxes.seen[0].informative));
    QVERIFY(QFileInfo(path("dir.P04")).isDir());
    QVERIFY(dialog.isVisible());
}

void TestEnregistrer::exerciseConfigurationIsProposedInTheUsersFolder_data()
{
    QTest::addColumn<QString>("savedBefore"); // a folder saved in first, or none
    QTest::addColumn<QString>("proposed");    // the folder proposed
    QTest::newRow("first save: the documents") << QString() << "home/Documents";
    QTest::newRow("the last folder saved in") << "classe" << "classe";
    QTest::newRow("never the exercise's folder") << "exo" << "home/Documents";
}

void TestEnregistrer::exerciseConfigurationIsProposedInTheUsersFolder()
{
    QFETCH(QString, savedBefore);
    QFETCH(QString, proposed);
    // HOME is saved, pointed at a home folder under m_root holding Documents, and restored after
    // the last key.
    const QByteArray home = qgetenv("HOME");
    QVERIFY(QDir(m_root).mkpath("home/Documents"));
    QVERIFY(QDir(m_root).mkpath("exo"));
    qputenv("HOME", QFile::encodeName(path("home")));
    const QByteArray teacher("la configuration du professeur");
    QVERIFY(RecordBytes::writeFile(path("exo/boyle.P04"), teacher));

    FakeTarget target;
    // A save made first in another folder, by Return in a dialog opened on that folder's path,
    // becomes the last folder saved in for the next dialog.
    if (!savedBefore.isEmpty()) {
        QString other = path(savedBefore + "/autre.P04");
        enregistrer before(target, other);
        before.show();
        QTest::keyClick(text1(before), Qt::Key_Return);
        QVERIFY(QFileInfo::exists(other));
    }

    m_cheminfich = path("exo/boyle.P04");
    // Opened with true as its fourth argument on the teacher's file in exo, the dialog proposes
    // boyle.P04 in the documents folder or the last folder saved in, but never exo itself.
    enregistrer dialog(target, m_cheminfich, nullptr, true);
    dialog.show();
    const QString expected = path(proposed + "/boyle.P04");
    QCOMPARE(text1(dialog)->text(), QDir::toNativeSeparators(expected));
    QCOMPARE(dialog.findChild<FolderList *>("Dir1")->path(), path(proposed));
    // Enter, Enter: the learner's own file, the teacher's untouched.
    BoxAnswerer boxes;
    // One Return saves in the proposed folder with no question, since no boyle.P04 is there.
    QTest::keyClick(text1(dialog), Qt::Key_Return);
    qputenv("HOME", home);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(QFileInfo::exists(expected));
    // The teacher's file in exo is left as it was.
    QCOMPARE(RecordBytes::readFile(path("exo/boyle.P04")), teacher);
    QCOMPARE(m_cheminfich, expected);
}

QTEST_MAIN(TestEnregistrer)
#include "tst_enregistrer.moc"
