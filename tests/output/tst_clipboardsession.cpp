// The copies as another program sees them: the probe program runs in a real
// X session (Xvfb, no offscreen platform), chooses a copy command, and xclip
// reads the clipboard while the probe still owns it.

#include "mainwindowfixture.h"
#include "output/tablecopy.h"
#include "probetable.h"

#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs inside the X session that xvfb-run starts. The probe runs in the background with its
// standard output in MODE.ready, and that file is polled every 0.1 s for at most 200 rounds (about
// 20 s) until it says "ready" or "not copied". Then xclip reads the clipboard's target list and
// either its text or its PNG image while the probe still owns it. Touching MODE.done lets the
// probe quit, and `wait` makes the probe's exit status the script's.
const char *const kScript = R"(#!/bin/bash
# probe mode out: runs the probe, waits for its copy, reads the clipboard.
probe="$1"; mode="$2"; out="$3"
"$probe" "$mode" "$out/$mode.done" > "$out/$mode.ready" 2> "$out/$mode.log" &
pid=$!
for i in $(seq 1 200); do
  grep -q ready "$out/$mode.ready" 2>/dev/null && break
  grep -q "not copied" "$out/$mode.ready" 2>/dev/null && break
  sleep 0.1
done
xclip -o -selection clipboard -t TARGETS > "$out/$mode.targets" 2>> "$out/$mode.log"
if [ "$mode" = text ]; then
  xclip -o -selection clipboard > "$out/$mode.txt" 2>> "$out/$mode.log"
else
  xclip -o -selection clipboard -t image/png > "$out/$mode.png" 2>> "$out/$mode.log"
fi
touch "$out/$mode.done"
wait "$pid"
)";

} // namespace

class TestClipboardSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void copies_data();
    void copies();

private:
    // Runs the probe for one copy command in its own X session; the
    // clipboard's targets and content land in m_dir.
    void runProbe(const QString &mode);
    QString read(const QString &name) const;

    // Holds session.sh and every file that the sessions write; each file is named after its mode,
    // so the rows never overwrite one another.
    QTemporaryDir m_dir;
};

void TestClipboardSession::initTestCase()
{
    // The whole test case is skipped, before any file is written, as soon as one of the three
    // tools is missing.
    for (const char *tool : {"xvfb-run", "xclip", "xauth"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    QVERIFY(m_dir.isValid());
    QFile script(m_dir.filePath(QStringLiteral("session.sh")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(kScript);
    script.close();
}

void TestClipboardSession::runProbe(const QString &mode)
{
    QProcess session;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without QT_QPA_PLATFORM the probe uses the X platform. Without the inherited DISPLAY, only
    // the Xvfb display set up by xvfb-run can be reached.
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // a real X session
    env.remove(QStringLiteral("DISPLAY"));
    session.setProcessEnvironment(env);
    // Merged channels let readAll below give the session's output and errors together as the
    // failure message.
    session.setProcessChannelMode(QProcess::MergedChannels);
    // -a picks a free display number, and -s gives Xvfb one 1024x768 screen at 24 bits; the
    // probe's path comes from the CLIPBOARD_PROBE macro.
    session.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"),
                   QStringLiteral("-screen 0 1024x768x24"), QStringLiteral("bash"),
                   m_dir.filePath(QStringLiteral("session.sh")), QStringLiteral(CLIPBOARD_PROBE),
                   mode, m_dir.path()});
    QVERIFY2(session.waitForStarted(10000), "xvfb-run does not start");
    // Sixty seconds leave room for the script's wait of about 20 s plus the probe's own 30 s
    // limit; a hung session is killed so that it does not outlive the test.
    if (!session.waitForFinished(60000)) {
        session.kill();
        session.waitForFinished(5000);
        QFAIL("the X session did not end");
    }
    QVERIFY2(session.exitCode() == 0, session.readAll().constData());
    // "ready" means the menu click took place and the view's hint became the copy message; "not
    // copied" or an empty file fails here.
    QCOMPARE(read(mode + QStringLiteral(".ready")).trimmed(), QStringLiteral("ready"));
}

QString TestClipboardSession::read(const QString &name) const
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TestClipboardSession::copies_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QSize>("imageSize"); // invalid for the text
    QTest::newRow("table as text") << "text" << QSize();
    QTest::newRow("whole figure") << "figure" << QSize(797, 500);
    QTest::newRow("cylinder alone") << "cylinder" << QSize(742, 193);
    // 9 * 77 + 1 by 11 * 17 + 1, that is 694 by 188 pixels.
    QTest::newRow("table as a picture") << "tablepicture" << QSize(9 * 77 + 1, 11 * 17 + 1);
}

void TestClipboardSession::copies()
{
    QFETCH(QString, mode);
    QFETCH(QSize, imageSize);
    runProbe(mode);
    // A failed check inside runProbe returns only from runProbe, so the failure is looked for
    // here.
    if (QTest::currentTestFailed())
        return;
    // xclip prints one target per line.
    const QStringList targets = read(mode + QStringLiteral(".targets")).split(QLatin1Char('\n'));

    if (!imageSize.isValid()) {
        QVERIFY2(targets.contains(QStringLiteral("UTF8_STRING")) ||
                     targets.contains(QStringLiteral("text/plain;charset=utf-8")),
                 qPrintable(targets.join(QLatin1Char(' '))));
        ValueTable table;
        fillProbeTable(table);
        // The pasted text must match what cop003Text makes from a table filled the same way, so
        // the accented title and the empty row must survive the transfer; read decodes the file as
        // UTF-8.
        QCOMPARE(read(QStringLiteral("text.txt")), TableCopy::cop003Text(table));
        return;
    }

    QVERIFY2(targets.contains(QStringLiteral("image/png")),
             qPrintable(targets.join(QLatin1Char(' '))));
    const QImage pasted(m_dir.filePath(mode + QStringLiteral(".png")));
    QCOMPARE(pasted.size(), imageSize);
    // Only the size is checked for the table picture.
    if (mode == QLatin1String("tablepicture"))
        return;

    // The same rendering made here, on the offscreen platform: apart from
    // the texts, whose fonts may differ between the two sessions, every
    // pixel is the same.
    MainWindowFixture main;
    // The same menu command is run directly in this process, which leaves its image on this
    // process's clipboard.
    if (mode == QLatin1String("figure"))
        main.copies->copitout_Click();
    else
        main.copies->enceinte_Click();
    const QImage here = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage there = pasted.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(here.size(), there.size());
    qsizetype differing = 0;
    for (int y = 0; y < here.height(); ++y)
        for (int x = 0; x < here.width(); ++x)
            differing += here.pixel(x, y) != there.pixel(x, y);
    // Fewer than one pixel in fifty may differ: for the 797 by 500 figure, fewer than 7970 pixels.
    QVERIFY2(differing < here.width() * here.height() / 50,
             qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
}

QTEST_MAIN(TestClipboardSession)
#include "tst_clipboardsession.moc"
