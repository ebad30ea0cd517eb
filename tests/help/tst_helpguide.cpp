/*
 * Checks the help's guide against two other sources: the README's usage section and the program's
 * own source files. Pages are read from the resources that HelpContents::loadResources registers.
 * They are rendered to plain text through QTextDocument, as the help window would show them, and
 * passed through normalized so that typographic and plain spellings compare equal. One test pulls
 * quoted captions and key shortcuts out of the README and requires each of them somewhere in the
 * joined guide text. The other requires each listed message to still appear verbatim in its source
 * file and to be quoted on the messages page.
 */
#include "help/helpcontents.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextDocument>

namespace {

// A text as both the README and the pages may write it: "…" as "...",
// typographic apostrophes and minus signs as plain ones, access-key
// ampersands dropped, any run of spaces as one space.
QString normalized(QString text)
{
    // Each replacement maps one typographic character to its plain form, so "Ouvrir…" in a page
    // and "Ouvrir..." in the README compare equal.
    text.replace(QChar(0x2026), QStringLiteral("..."));
    text.replace(QChar(0x2019), QLatin1Char('\''));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    text.replace(QChar(0x2013), QLatin1Char('-'));
    // Every ampersand goes, not only access-key markers, so both sides of a comparison must pass
    // through this same function to stay comparable.
    text.remove(QLatin1Char('&'));
    // simplified trims both ends and turns line breaks, tabs and runs of spaces into one space, so
    // a caption wrapped across lines on a page still matches.
    return text.simplified();
}

// The text of a page of the help, as the help window shows it.
QString pageText(const QString &file)
{
    // The resources must be registered before a ":/help/" path can be opened; a page that cannot
    // be opened yields an empty string, which contains no caption.
    HelpContents::loadResources();
    QFile page(QStringLiteral(":/help/") + file);
    if (!page.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    // Rendering through QTextDocument drops the tags and decodes the entities, so the comparison
    // runs against the visible text, not the HTML source.
    document.setHtml(QString::fromUtf8(page.readAll()));
    return normalized(document.toPlainText());
}

// The text of every page of the guide.
QString guideText()
{
    // Several contents entries can name sections of one file (path#anchor); the set keeps each
    // file from being rendered and appended more than once.
    QSet<QString> files;
    QString all;
    for (const HelpContents::Page &p : HelpContents::pages(HelpContents::Book::Guide)) {
        // section(…, 0, 0) keeps what comes before the first '#', so "guide/tableau.html#tri"
        // gives "guide/tableau.html"; a path without '#' is kept whole.
        const QString file = p.path.section(QLatin1Char('#'), 0, 0);
        if (files.contains(file))
            continue;
        files.insert(file);
        // A newline separates the pages, and normalized captions hold no newline, so a match can
        // never join the end of one page to the start of the next.
        all += pageText(file) + QLatin1Char('\n');
    }
    return all;
}

// The README's "Using it" section.
QString readmeUsage()
{
    // VZ_SOURCE_DIR is a string literal joined to the file name, so the README is read from the
    // source tree and not from the resources.
    QFile file(QStringLiteral(VZ_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString readme = QString::fromUtf8(file.readAll());
    // The heading is matched with the newline before it, so only a "## Using it" that starts a
    // line after some earlier line is found.
    const qsizetype start = readme.indexOf(QStringLiteral("\n## Using it"));
    if (start < 0)
        return {};
    // Searching from start + 1 skips the section's own heading; "\n## " does not match "\n### ".
    // Without a later heading, mid(start, -1) keeps the rest of the file.
    const qsizetype end = readme.indexOf(QStringLiteral("\n## "), start + 1);
    return readme.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

// The guide against what the program offers.
class TestHelpGuide : public QObject
{
    Q_OBJECT
private slots:
    void guideNamesEveryCommandOfTheReadme();
    void messagesPageQuotesTheProgram_data();
    void messagesPageQuotesTheProgram();
};

void TestHelpGuide::guideNamesEveryCommandOfTheReadme()
{
    // What the README's "Using it" names for users: every caption or text
    // of the program between double quotes (two letters at least: a quoted
    // separator such as ";" is no command), and every key combination with
    // Ctrl, Alt or Shift and every function key. Each must appear in some
    // page of the guide (Shift is "Maj" on a French keyboard).
    const QString usage = readmeUsage();
    QVERIFY2(!usage.isEmpty(), "README.md has no \"Using it\" section");
    const QString guide = guideText();
    QVERIFY(!guide.isEmpty());

    QStringList missing;
    // The newline exclusion keeps an unmatched quote from swallowing the rest of the section.
    const QRegularExpression quoted(QStringLiteral("\"([^\"\\n]+)\""));
    // A caption qualifies when it holds two Unicode letters anywhere, so "Nommer C" and accented
    // captions count, while ";" or "1" do not.
    const QRegularExpression twoLetters(QStringLiteral("\\p{L}.*\\p{L}"));
    for (auto m = quoted.globalMatch(usage); m.hasNext();) {
        const QString caption = normalized(m.next().captured(1));
        if (twoLetters.match(caption).hasMatch() && !guide.contains(caption))
            missing << QLatin1Char('"') + caption + QLatin1Char('"');
    }
    // Matches one or more modifiers joined by '+' and then a function key, one letter or digit,
    // one of '+', '=' or '-', or a capitalised key name; an F with one or two digits matches
    // alone. "Ctrl+Shift+S" and "F5" are found, while a bare "Ctrl" is not.
    const QRegularExpression key(QStringLiteral(
        "\\b(?:(?:Ctrl|Alt|Shift)\\+)+(?:F\\d{1,2}\\b|[A-Za-z0-9]\\b|[+=-]|[A-Z][a-z]+)|\\bF\\d{1,2}\\b"));
    for (auto m = key.globalMatch(usage); m.hasNext();) {
        const QString shortcut = m.next().captured(0);
        QString french = shortcut;
        // Only "Shift+" is translated, so "Ctrl+Shift+Z" also passes if the guide writes
        // "Ctrl+Maj+Z".
        french.replace(QStringLiteral("Shift+"), QStringLiteral("Maj+"));
        // The missing-list check keeps a shortcut the README names several times from being
        // reported more than once; captions are stored with their quotes, so they never collide
        // with shortcuts.
        if (!guide.contains(shortcut) && !guide.contains(french) && !missing.contains(shortcut))
            missing << shortcut;
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("The guide names nowhere: ") + missing.join(QStringLiteral(", "))));
}

void TestHelpGuide::messagesPageQuotesTheProgram_data()
{
    // Texts of the program's messages, as its source writes them, that the
    // messages page quotes.
    QTest::addColumn<QString>("source");
    // Each fragment must appear verbatim in its source file, so it can hold only text that the
    // file writes as one uninterrupted run.
    QTest::addColumn<QString>("text");
    QTest::newRow("unusable exercise file")
        << "src/exercises/exercisemessages.cpp" << "Fichier inutilisable";
    QTest::newRow("save outside the exercise's folder, title")
        << "src/exercises/exercisemessages.cpp" << "Enregistrer hors du dossier de l'exercice?";
    QTest::newRow("save outside the exercise's folder, text")
        << "src/exercises/exercisemessages.cpp" << "n'est pas dans le dossier de l'exercice (";
    QTest::newRow("name with a drive letter")
        << "src/exercises/exercisefile.cpp" << "commence par une lettre de lecteur.";
    QTest::newRow("picture not saved")
        << "src/platform/picturefile.cpp" << "L'image n'a pas pu être enregistrée dans «";
    QTest::newRow("picture not saved, earlier file kept")
        << "src/platform/picturefile.cpp" << "Un fichier qui portait déjà ce nom n'a pas été modifié.";
    QTest::newRow("table full")
        << "src/table/tablepanel.cpp" << "Le tableau est plein: la mesure n'a pas été relevée.";
    QTest::newRow("table full, what to do")
        << "src/table/tablepanel.cpp" << "Supprimer des lignes ou effacer le tableau pour continuer.";
    QTest::newRow("no free column")
        << "src/table/tablepanel.cpp" << "Il n'y a pas assez de colonnes vides pour relever la mesure:";
    QTest::newRow("csv import replaces the table")
        << "src/table/tablepanel.cpp" << "fichier: ses données seront perdues.";
    QTest::newRow("csv not imported")
        << "src/table/tablepanel.cpp" << "Importation impossible";
    QTest::newRow("csv not exported")
        << "src/table/tablepanel.cpp" << "Exportation impossible";
    QTest::newRow("configuration not written")
        << "src/config/configmessages.h" << "Ecriture impossible sur disque";
    QTest::newRow("character outside the code page")
        << "src/config/configfile.cpp" << "configuration ne peut pas enregistrer.";
    QTest::newRow("graph ranges")
        << "src/graph/graphrangesdialog.cpp" << "le minimum et le maximum doivent être";
    QTest::newRow("csv with too many rows")
        << "src/table/tablecsv.cpp" << "lignes de valeurs: le tableau de valeurs";
    QTest::newRow("csv without data")
        << "src/table/tablecsv.cpp" << "Ce fichier ne contient aucune ligne de valeurs.";
    QTest::newRow("csv title a configuration cannot save")
        << "src/table/tablecsv.cpp" << "renommer (« Nommer C";
    QTest::newRow("title refused by Nommer")
        << "src/table/columncommands.cpp"
        << "les fichiers de configuration (.P04) ne peuvent pas enregistrer: la ";
    QTest::newRow("correction replaces the table")
        << "src/exercises/exercisemessages.cpp"
        << "Attention: la correction remplace le tableau; ses mesures ";
    QTest::newRow("text not saved")
        << "src/exercises/exercisemessages.cpp" << "Le texte n'a pas pu être enregistré dans «";
    QTest::newRow("blank name in an exercise")
        << "src/exercises/exercisefile.cpp"
        << "L'exercice laisse ce nom de fichier vide: il ne désigne ";
    QTest::newRow("configuration not written, why")
        << "src/config/configtransfer.cpp" << " n'a pas pu être écrit: ";
    QTest::newRow("configuration cut short")
        << "src/config/configfile.cpp" << "le fichier s'arrête avant l'enregistrement";
    QTest::newRow("disk full")
        << "src/platform/commitsavefile.cpp" << "le disque est plein";
    QTest::newRow("special file")
        << "src/platform/commitsavefile.cpp" << "ce nom est celui d'un fichier spécial (tube ou ";
    QTest::newRow("settings not read")
        << "src/platform/settingsfile.h" << "Réglages non lus";
    QTest::newRow("file given at start-up")
        << "src/shell/commandline.cpp" << "n'est ni une configuration (.P04) ni un ";
}

void TestHelpGuide::messagesPageQuotesTheProgram()
{
    QFETCH(QString, source);
    QFETCH(QString, text);
    // The path is relative to the source tree, so a reworded message in the program fails this
    // row.
    QFile file(QStringLiteral(VZ_SOURCE_DIR "/") + source);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(source));
    // The raw source is searched without normalizing, so the fragment must keep the exact
    // apostrophes and spacing of that file.
    QVERIFY2(QString::fromUtf8(file.readAll()).contains(text),
             qPrintable(QStringLiteral("%1 no longer writes \"%2\"").arg(source, text)));
    // The fragment is normalized like the page, so a fragment with a space at either end, such as
    // " n'a pas pu être écrit: ", loses it and can still match inside a sentence.
    QVERIFY2(pageText(QStringLiteral("guide/messages.html")).contains(normalized(text)),
             qPrintable(QStringLiteral("guide/messages.html lacks \"%1\"").arg(text)));
}

QTEST_MAIN(TestHelpGuide)
#include "tst_helpguide.moc"
