// Rich text exchanged with outside programs: LibreOffice Writer and pandoc read the
// files we write, and the files LibreOffice Writer writes load here. The tests are
// skipped where the programs are not installed.

#include "platform/rtfformat.h"
#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace {

// What a reader must keep of one character.
struct CharLook
{
    QChar c;
    QString family;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QRgb color = 0xFF000000; // black for the automatic colour
    int raised = 0;          // 1 above the baseline, -1 below, 0 on it

    bool operator==(const CharLook &) const = default;
};

QDebug operator<<(QDebug d, const CharLook &l)
{
    QDebugStateSaver saver(d);
    d.nospace() << '\'' << l.c << "' " << l.family << ' ' << l.halfPoints / 2.0 << "pt"
                << (l.bold ? " b" : "") << (l.italic ? " i" : "") << (l.underline ? " u" : "")
                << (l.strike ? " s" : "") << " #" << Qt::hex << (l.color & 0xFFFFFF) << Qt::dec
                << " raised " << l.raised;
    return d;
}

QList<CharLook> looksOf(const QTextDocument &doc)
{
    QList<CharLook> looks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                continue;
            const QFont font = f.font().resolve(doc.defaultFont());
            int raised = 0;
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
                f.baselineOffset() > 0)
                raised = 1;
            else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript ||
                     f.baselineOffset() < 0)
                raised = -1;
            const QRgb color =
                f.foreground().style() == Qt::NoBrush ? 0xFF000000 : f.foreground().color().rgb();
            for (const QChar c : it.fragment().text()) {
                looks.append(CharLook{c, font.families().value(0, font.family()),
                                      qRound(font.pointSizeF() * 2), font.bold(), font.italic(),
                                      f.underlineStyle() != QTextCharFormat::NoUnderline,
                                      font.strikeOut(), color, raised});
            }
        }
        looks.append(CharLook{QChar::ParagraphSeparator, {}});
    }
    while (!looks.isEmpty() && looks.last().c == QChar::ParagraphSeparator)
        looks.removeLast();
    return looks;
}

QString findProgram(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Runs a program and waits for it; false when it cannot start, fails or takes more
// than `seconds`.
bool runProgram(const QString &program, const QStringList &arguments, int seconds,
                QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return false;
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished(5000);
        qWarning() << program << "did not finish in time";
        return false;
    }
    const QByteArray all = process.readAll();
    if (output)
        *output = all;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << program << arguments << all;
        return false;
    }
    return true;
}

// Converts `input` with LibreOffice into `outDir` as `format`; each run has its own
// profile folder so that runs never share or wait for one another.
QString libreOfficeConvert(const QString &input, const QString &format, const QString &outDir,
                           const QStringList &extra = {})
{
    const QString soffice = findProgram("soffice");
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/vz-lo-profile-XXXXXX"));
    QStringList args{QStringLiteral("-env:UserInstallation=") +
                         QUrl::fromLocalFile(profile.path()).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--norestore")};
    args += extra;
    args += {QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outDir, input};
    if (!runProgram(soffice, args, 240))
        return {};
    const QString extension = format.section(QLatin1Char(':'), 0, 0);
    const QString out = outDir + QLatin1Char('/') + QFileInfo(input).completeBaseName() +
                        QLatin1Char('.') + extension;
    return QFileInfo::exists(out) ? out : QString();
}

QImage samplePicture()
{
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(QColor(30, 160, 60));
    return image;
}

// A text like those of the panel: a centred title, an indented body with a raised
// exponent, highlights, accents, and characters outside Windows-1252.
void buildSample(QTextDocument &doc)
{
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    QTextCursor c(&doc);
    QTextCharFormat base;
    base.setFontFamilies({QStringLiteral("Liberation Sans")});
    base.setFontPointSize(10);
    QTextBlockFormat title;
    title.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(title);
    QTextCharFormat titleFormat = base;
    titleFormat.setFontPointSize(18);
    titleFormat.setForeground(QColor(0, 0, 200));
    c.insertText(QString::fromUtf8("Énoncé : le gaz parfait"), titleFormat);

    QTextBlockFormat body;
    body.setLeftMargin(20);
    c.insertBlock(body, base);
    c.insertText(QStringLiteral("Ici, 10"), base);
    QTextCharFormat exponent = base;
    exponent.setFontPointSize(8);
    exponent.setProperty(RtfFormat::offsetProperty, 8);
    exponent.setBaselineOffset(RtfFormat::baselinePercent(8, 8));
    c.insertText(QStringLiteral("-3"), exponent);
    c.insertText(QString::fromUtf8(" mol de gaz à 25 °C – «\u00A0déjà\u00A0» €"), base);

    c.insertBlock(body, base);
    QTextCharFormat highlight = base;
    highlight.setForeground(QColor(0, 0, 200));
    c.insertText(QString::fromUtf8("- la température : "), highlight);
    QTextCharFormat bold = base;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("gras"), bold);
    c.insertText(QStringLiteral(" "), base);
    QTextCharFormat italic = base;
    italic.setFontItalic(true);
    c.insertText(QStringLiteral("italique"), italic);
    c.insertText(QStringLiteral(" "), base);
    QTextCharFormat underline = base;
    underline.setFontUnderline(true);
    c.insertText(QStringLiteral("souligné"), underline);
    c.insertText(QStringLiteral(" H"), base);
    QTextCharFormat sub = base;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText(QStringLiteral("2"), sub);
    c.insertText(QStringLiteral("O, x"), base);
    QTextCharFormat super = base;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("2"), super);
    c.insertText(QString::fromUtf8(" ; Δp ≈ ρ·g·h"), base);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right, base);
    QTextCharFormat serif = base;
    serif.setFontFamilies({QStringLiteral("Liberation Serif")});
    serif.setFontPointSize(12);
    c.insertText(QString::fromUtf8("Réponse :"), serif);
    c.insertText(QStringLiteral("\t"), base);

    c.insertBlock(body, base);
    QTextImageFormat picture;
    const QImage image = samplePicture();
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("sample-picture")), image);
    picture.setName(QStringLiteral("sample-picture"));
    picture.setWidth(24);
    picture.setHeight(16);
    c.insertText(QStringLiteral("Figure "), base);
    c.insertImage(picture);
}

QList<QTextImageFormat> picturesOf(const QTextDocument &doc)
{
    QList<QTextImageFormat> list;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                list.append(it.fragment().charFormat().toImageFormat());
        }
    }
    return list;
}

} // namespace

class TestRtfClients : public QObject
{
    Q_OBJECT

private slots:
    void libreOfficeReadsOurFile();
    void weReadLibreOfficeFile();
    void pandocReadsOurFile();
};

void TestRtfClients::libreOfficeReadsOurFile()
{
    if (findProgram("soffice").isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTextDocument ours;
    buildSample(ours);
    RtfWriter writer;
    const QString ourFile = dir.filePath(QStringLiteral("ours.rtf"));
    QVERIFY(writer.writeFile(ourFile, &ours));

    // LibreOffice reads our file, then writes what it understood as its own rich text
    // and as plain text: both must hold our text and formatting.
    QDir(dir.path()).mkdir(QStringLiteral("lo"));
    const QString outDir = dir.filePath(QStringLiteral("lo"));
    const QString text =
        libreOfficeConvert(ourFile, QStringLiteral("txt:Text (encoded):UTF8"), outDir);
    QVERIFY2(!text.isEmpty(), "LibreOffice could not convert our file to text");
    QFile textFile(text);
    QVERIFY(textFile.open(QIODevice::ReadOnly));
    QString plain = QString::fromUtf8(textFile.readAll());
    if (plain.startsWith(QChar(0xFEFF)))
        plain.remove(0, 1);
    QString expected = ours.toRawText();
    expected.remove(QChar::ObjectReplacementCharacter);
    expected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    plain.remove(QLatin1Char('\r'));
    QCOMPARE(plain.trimmed(), expected.trimmed());

    const QString rtf = libreOfficeConvert(ourFile, QStringLiteral("rtf"), outDir);
    QVERIFY2(!rtf.isEmpty(), "LibreOffice could not convert our file");
    QTextDocument back;
    back.setDefaultFont(ours.defaultFont());
    RtfReader reader;
    QVERIFY(reader.readFile(rtf, &back));
    QCOMPARE(looksOf(back), looksOf(ours));
    for (int i = 0; i < ours.blockCount(); ++i) {
        const QTextBlockFormat a = ours.findBlockByNumber(i).blockFormat();
        const QTextBlockFormat b = back.findBlockByNumber(i).blockFormat();
        QCOMPARE(b.alignment() & Qt::AlignHorizontal_Mask,
                 a.alignment() & Qt::AlignHorizontal_Mask);
        QVERIFY2(qAbs(b.leftMargin() - a.leftMargin()) < 1, qPrintable(QString::number(i)));
    }
    const QList<QTextImageFormat> pictures = picturesOf(back);
    QCOMPARE(pictures.size(), 1);
    QVERIFY(qAbs(pictures.at(0).width() - 24) < 1);
    QVERIFY(qAbs(pictures.at(0).height() - 16) < 1);
    const QImage image =
        back.resource(QTextDocument::ImageResource, QUrl(pictures.at(0).name())).value<QImage>();
    QCOMPARE(image.size(), samplePicture().size());
}

void TestRtfClients::weReadLibreOfficeFile()
{
    if (findProgram("soffice").isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A document made in LibreOffice Writer (from a web page it imports), saved by
    // LibreOffice as rich text.
    QFile html(dir.filePath(QStringLiteral("writer.html")));
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.write(R"(<html><head><meta charset="utf-8"></head><body>
<p align="center"><font face="Liberation Serif" color="#c80000" style="font-size:16pt"><b>Titre</b></font></p>
<p style="margin-left:0.5in"><font face="Liberation Sans" style="font-size:10pt">H<sub>2</sub>O <i>ital</i> <u>soul</u> <strike>barré</strike> 10<sup>-3</sup> été € Δ</font></p>
<p align="right"><font face="Liberation Sans" style="font-size:12pt">droite</font></p>
</body></html>)");
    html.close();
    const QString rtf = libreOfficeConvert(html.fileName(), QStringLiteral("rtf"), dir.path(),
                                           {QStringLiteral("--infilter=HTML (StarWriter)")});
    QVERIFY2(!rtf.isEmpty(), "LibreOffice could not write rich text");

    QTextDocument doc;
    RtfReader reader;
    QVERIFY(reader.readFile(rtf, &doc));
    QCOMPARE(doc.blockCount(), 3);
    QCOMPARE(doc.findBlockByNumber(0).text(), QStringLiteral("Titre"));
    QCOMPARE(doc.findBlockByNumber(1).text(),
             QString::fromUtf8("H2O ital soul barré 10-3 été € Δ"));
    QCOMPARE(doc.findBlockByNumber(2).text(), QStringLiteral("droite"));
    QCOMPARE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    QCOMPARE(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    QCOMPARE(doc.findBlockByNumber(1).blockFormat().leftMargin(), 48.0); // half an inch

    const QList<CharLook> looks = looksOf(doc);
    const auto lookAt = [&looks, &doc](int block, int offset) {
        return looks.at(doc.findBlockByNumber(block).position() + offset);
    };
    const CharLook title = lookAt(0, 0);
    QVERIFY(title.bold);
    QCOMPARE(title.family, QStringLiteral("Liberation Serif"));
    QCOMPARE(title.halfPoints, 32);
    QCOMPARE(QColor(title.color), QColor(200, 0, 0));
    QCOMPARE(lookAt(1, 0).family, QStringLiteral("Liberation Sans"));
    QCOMPARE(lookAt(1, 0).halfPoints, 20);
    QCOMPARE(lookAt(1, 0).raised, 0);
    QCOMPARE(lookAt(1, 1).raised, -1); // H2O
    QVERIFY(lookAt(1, 4).italic);      // ital
    QVERIFY(lookAt(1, 9).underline);   // soul
    QVERIFY(lookAt(1, 14).strike);     // barré
    QCOMPARE(lookAt(1, 22).raised, 1); // 10-3
    QVERIFY(!lookAt(1, 26).bold && !lookAt(1, 26).italic);
}

void TestRtfClients::pandocReadsOurFile()
{
    const QString pandoc = findProgram("pandoc");
    if (pandoc.isEmpty())
        QSKIP("pandoc is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTextDocument ours;
    buildSample(ours);
    RtfWriter writer;
    const QString ourFile = dir.filePath(QStringLiteral("ours.rtf"));
    QVERIFY(writer.writeFile(ourFile, &ours));
    QByteArray html;
    QVERIFY(runProgram(pandoc,
                       {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                        QStringLiteral("html"), ourFile},
                       120, &html));
    const QString out = QString::fromUtf8(html);
    for (const char *piece : {"Énoncé : le gaz parfait",
                              "Ici, 10<sup>-3</sup> mol de gaz à 25 °C – «\u00A0déjà\u00A0» €",
                              "<strong>gras</strong>", "<em>italique</em>", "<u>souligné</u>",
                              "H<sub>2</sub>O", "x<sup>2</sup>", "Δp ≈ ρ·g·h", "Réponse :"}) {
        QVERIFY2(out.contains(QString::fromUtf8(piece)), qPrintable(out));
    }
}

QTEST_MAIN(TestRtfClients)
#include "tst_rtfclients.moc"
