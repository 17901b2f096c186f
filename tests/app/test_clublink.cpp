// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testwindow.h"

#include "app/form1.h"
#include "core/settings.h"
#include "extras/clublink.h"
#include "extras/flagshow.h"
#include "ui/messagebox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// What one run of the fake opener wrote down.
struct OpenerRun
{
    // The shell's own process number, which also names the files "seen-<pid>" and "release-<pid>"
    // and so ties a log entry to them.
    QString pid;
    QString argument;
    // The script asks with -f, which follows links, so a link to a regular file counts as seen
    // while a folder, a pipe or a dangling link does not.
    bool sawFile = false;
    bool ended = false;
};

// A file that is missing or can't be opened reads as empty, so a comparison with expected contents
// fails without a separate check for existence.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents) == contents.size();
}

// Every entry under `folder` with its contents, to see whether anything changed.
QStringList folderState(const QString &folder)
{
    QStringList state;
    // Hidden and System matter here: without System a listing leaves out named pipes and dangling
    // links, two of the things the tests put in the shortcut's place.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // A pipe is never opened: reading it would wait for a writer.
        const QString link = info.isSymLink() ? QStringLiteral("->") + info.symLinkTarget() : "";
        // One string per entry: the path, a link's target, then "/" for a folder, the bytes in hex
        // for a file or "|" for the rest. A file holding "kept" adds "6b657074", so a change of a
        // single byte shows up when two states are compared.
        state << path + link +
                     (info.isDir()    ? QStringLiteral("/")
                      : info.isFile() ? QString::fromLatin1(readAll(path).toHex())
                                      : QStringLiteral("|"));
    }
    // The iterator promises no order; sorting makes two states comparable as lists.
    state.sort();
    return state;
}

QString quoted(const QString &text)
{
    QString shell = text;
    // Nothing can be escaped inside single quotes in sh, so each quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    shell.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + shell + QLatin1Char('\'');
}

} // namespace

// Clicks the club picture and follows the shortcut file through its life: written at the click,
// there while an opener runs, gone after the last one ends. The opener is a shell script that logs
// its start, blocks until a release file appears, then logs its end, so a test decides when and in
// which order openers finish. init() builds the window and script anew for each row, and cleanup()
// releases what still runs before it takes them down.
class ClubLinkTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolder> dir;
    std::unique_ptr<Form1> form;
    QString shortcut; // where the click writes its file
    QString logDir;   // the fake opener's notes, outside the program folder
    int messageBoxes = 0;

    QString logFile() const { return logDir + QStringLiteral("/openers.log"); }

    // Stands in for the desktop's opener: notes its argument, whether the
    // shortcut file was there and what it held, then waits until the test
    // lets it end.
    QString writeFakeOpener() const
    {
        const QString script = logDir + QStringLiteral("/opener.sh");
        // The copy is made before the start line is logged, so once a test sees the start,
        // "seen-<pid>" is complete. The loop then polls for this opener's own release file or for
        // the common one that cleanup() writes. The three paths are put in by one arg() call, so a
        // "%1" inside a path is not replaced again.
        const QString text =
            QStringLiteral(
                "#!/bin/sh\n"
                "log=%1\n"
                "dir=%2\n"
                "if [ -f %3 ]; then cp %3 \"$dir/seen-$$\"; seen=yes; else seen=no; fi\n"
                "printf 'start\\t%s\\t%s\\t%s\\n' \"$$\" \"$seen\" \"$1\" >> \"$log\"\n"
                "while [ ! -e \"$dir/release-$$\" ] && [ ! -e \"$dir/release-all\" ]; do\n"
                "  sleep 0.02\n"
                "done\n"
                "printf 'end\\t%s\\n' \"$$\" >> \"$log\"\n")
                .arg(quoted(logFile()), quoted(logDir), quoted(shortcut));
        if (!writeAll(script, text.toUtf8()))
            return {};
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        return script;
    }

    QList<OpenerRun> runs() const
    {
        QList<OpenerRun> list;
        // The log is read afresh on each call, so tests can poll it. The piece after the last
        // newline is empty, splits into one field and fits neither form below.
        const QList<QByteArray> lines = readAll(logFile()).split('\n');
        for (const QByteArray &line : lines) {
            const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
            // Fields are the word, pid, seen and argument, in the script's order. Entries keep the
            // order of the start lines, which is what first() and at(1) rely on.
            if (fields.size() == 4 && fields[0] == QLatin1String("start"))
                list.append({fields[1], fields[3], fields[2] == QLatin1String("yes"), false});
            if (fields.size() == 2 && fields[0] == QLatin1String("end")) {
                // The end line carries only the pid, so it is matched to the run started under
                // that number; openers may end in a different order from their starts.
                for (OpenerRun &run : list) {
                    if (run.pid == fields[1])
                        run.ended = true;
                }
            }
        }
        return list;
    }

    QByteArray seenBy(const OpenerRun &run) const
    {
        return readAll(logDir + QStringLiteral("/seen-") + run.pid);
    }

    void letEnd(const QString &pid) const
    {
        // An empty file is enough, since the script only tests that it exists. A failed QVERIFY
        // returns from this helper alone, and the test would then fail at its next wait.
        QVERIFY(writeAll(logDir + QStringLiteral("/release-") + pid, {}));
    }

    void click() { QTest::mouseClick(form->controls().Image6, Qt::LeftButton); }

    static QByteArray expectedShortcut()
    {
        return QByteArrayLiteral("[InternetShortcut]\r\nURL=") +
               settings::clubSiteAddress.toUtf8() + QByteArrayLiteral("\r\n");
    }

private slots:
    void init()
    {
        dir = std::make_unique<ProgramFolder>();
        QVERIFY(dir->isValid());
        logDir = dir->filePath(QStringLiteral("notes"));
        QVERIFY(QDir().mkpath(logDir));
        form = makeMainWindow(*dir);
        form->flagShow().stop();
        // Taken from the form, so the form must exist first. The path is written into the script,
        // which is why writeFakeOpener() comes after it.
        shortcut = QDir(form->programFolder()).filePath(QStringLiteral("TEMP.URL"));
        const QString opener = writeFakeOpener();
        QVERIFY(!opener.isEmpty());
        // Must be in place before any click, so that the click starts the script instead of the
        // desktop's opener.
        form->clubLink().setUrlOpenerProgram(opener);
        messageBoxes = 0;
        // Answers OK at once, so a message box can't hold up the test, and counts it. The lambda
        // captures this object; cleanup() takes it out again.
        setMessageBoxResponder([this](const QString &, MessageBoxStyles, const QString &) {
            ++messageBoxes;
            return answerOk;
        });
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        // Releases the openers a test left running, also when it failed halfway; otherwise the
        // wait for the count to reach 0 would time out. Only then is the form destroyed.
        writeAll(logDir + QStringLiteral("/release-all"), {});
        QTRY_COMPARE(form->clubLink().runningUrlOpeners(), 0);
        form.reset();
        setMessageBoxResponder({});
        // The read-only row takes write permission away, and the folder's contents can't be
        // removed without it.
        QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
        dir.reset();
    }

    void clickWritesOpensAndDeletes_data()
    {
        QTest::addColumn<QByteArray>("earlierFile");
        // A default QByteArray is null, not merely empty; the test takes null to mean that no file
        // is to be written beforehand.
        QTest::newRow("no earlier file") << QByteArray();
        // Longer than the new contents, so a write that did not truncate would leave its tail
        // behind and fail the byte comparison.
        QTest::newRow("longer file left from an earlier run")
            << QByteArrayLiteral("[InternetShortcut]\r\nURL=https://example.invalid/a/much/longer/"
                                 "address/than/the/club/has\r\nIconIndex=0\r\n");
        QTest::newRow("unrelated shorter file") << QByteArrayLiteral("x");
    }

    void clickWritesOpensAndDeletes()
    {
        QFETCH(QByteArray, earlierFile);
        if (!earlierFile.isNull())
            QVERIFY(writeAll(shortcut, earlierFile));

        click();

        // The click has returned while the opener still runs.
        QTRY_COMPARE(runs().size(), 1);
        const OpenerRun run = runs().first();
        QCOMPARE(run.argument, settings::clubSiteAddress);
        QVERIFY(run.sawFile);
        QCOMPARE(seenBy(run), expectedShortcut());
        // The file must stay in place, unchanged, for as long as the opener runs; its deletion is
        // waited for only after letEnd().
        QCOMPARE(readAll(shortcut), expectedShortcut());
        QCOMPARE(form->clubLink().runningUrlOpeners(), 1);

        letEnd(run.pid);
        QTRY_VERIFY(!QFile::exists(shortcut));
        // Not waited for: the script logs its end before it exits, so if the file is deleted only
        // after that exit, the line is already there. A file deleted too early fails here.
        QVERIFY(runs().first().ended);
        QCOMPARE(form->clubLink().runningUrlOpeners(), 0);
        QCOMPARE(messageBoxes, 0);
    }

    // Two main windows count their own openers, and a window closed while
    // its opener runs takes its own shortcut file along, not the other's.
    void windowsKeepTheirOwnOpeners()
    {
        // Declared before the window that uses it, so the folder outlives the window even if a
        // check returns early.
        ProgramFolder otherDir;
        QVERIFY(otherDir.isValid());
        std::unique_ptr<Form1> otherForm = makeMainWindow(otherDir);
        otherForm->flagShow().stop();
        // The same script serves both windows, but it looks for the first window's shortcut. For
        // the second run its "seen" mark says nothing of otherShortcut, which is therefore checked
        // directly.
        otherForm->clubLink().setUrlOpenerProgram(logDir + QStringLiteral("/opener.sh"));
        const QString otherShortcut =
            QDir(otherForm->programFolder()).filePath(clubShortcutFileName);

        click();
        QTRY_COMPARE(runs().size(), 1);
        QCOMPARE(form->clubLink().runningUrlOpeners(), 1);
        QCOMPARE(otherForm->clubLink().runningUrlOpeners(), 0);

        QTest::mouseClick(otherForm->controls().Image6, Qt::LeftButton);
        QTRY_COMPARE(runs().size(), 2);
        QCOMPARE(otherForm->clubLink().runningUrlOpeners(), 1);
        QCOMPARE(form->clubLink().runningUrlOpeners(), 1);
        QVERIFY(QFile::exists(otherShortcut));

        // Destroyed while its opener is still blocked. The file must be gone when the destructor
        // returns, so the next check does not wait; the opener itself ends when cleanup() writes
        // the common release file.
        otherForm.reset();
        QVERIFY(!QFile::exists(otherShortcut));
        QCOMPARE(readAll(shortcut), expectedShortcut());
        QCOMPARE(form->clubLink().runningUrlOpeners(), 1);
    }

    void twoQuickClicks_data()
    {
        QTest::addColumn<bool>("firstEndsFirst");
        QTest::newRow("first opener ends first") << true;
        QTest::newRow("second opener ends first") << false;
    }

    void twoQuickClicks()
    {
        QFETCH(bool, firstEndsFirst);
        click();
        click();
        QTRY_COMPARE(runs().size(), 2);
        for (const OpenerRun &run : runs()) {
            QVERIFY(run.sawFile);
            QCOMPARE(seenBy(run), expectedShortcut());
        }
        QCOMPARE(form->clubLink().runningUrlOpeners(), 2);

        // The references below point into this list, so it needs a name of its own: runs() returns
        // a new list each time.
        const QList<OpenerRun> started = runs();
        // "First" is the opener that logged its start first. With true the run at 0 ends before
        // the run at 1, with false the other way round.
        const OpenerRun &early = started.at(firstEndsFirst ? 0 : 1);
        const OpenerRun &late = started.at(firstEndsFirst ? 1 : 0);
        letEnd(early.pid);
        // Only one of the two has ended. The count must fall to 1 while the file stays until the
        // second is released, whichever that is.
        QTRY_COMPARE(form->clubLink().runningUrlOpeners(), 1);
        // The other opener may still read it.
        QCOMPARE(readAll(shortcut), expectedShortcut());

        letEnd(late.pid);
        QTRY_VERIFY(!QFile::exists(shortcut));
        QCOMPARE(form->clubLink().runningUrlOpeners(), 0);
        QCOMPARE(messageBoxes, 0);
    }

    void folderTakesNoFile_data()
    {
        QTest::addColumn<QString>("inTheWay");
        QTest::newRow("TEMP.URL taken by a folder") << "folder";
        QTest::newRow("TEMP.URL a link to a file elsewhere") << "link";
        QTest::newRow("TEMP.URL a link to nowhere") << "dangling";
        QTest::newRow("TEMP.URL a named pipe") << "pipe";
        QTest::newRow("read-only program folder") << "";
    }

    void folderTakesNoFile()
    {
        QFETCH(QString, inTheWay);
        const QString folder = dir->path();
        const QString elsewhere = logDir + QStringLiteral("/elsewhere.txt");
        QVERIFY(writeAll(elsewhere, "kept"));
        if (inTheWay.isEmpty()) {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            const QString probe = folder + QStringLiteral("/probe");
            // Root may write regardless of the permission bits. If the probe succeeds, the folder
            // is not read-only for this user, so the probe is removed and the row skipped.
            if (writeAll(probe, "x")) {
                QFile::remove(probe);
                QSKIP("This user writes into read-only folders (running as root); the row "
                      "with TEMP.URL taken by a folder covers an unwritable file.");
            }
        } else if (inTheWay == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(shortcut));
            // Gives the folder contents, so that clearing or replacing it would show in the
            // comparison of states.
            QVERIFY(writeAll(shortcut + QStringLiteral("/inside"), "kept"));
        } else if (inTheWay == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere, shortcut));
        } else if (inTheWay == QLatin1String("dangling")) {
            // The target does not exist. Opening the link for writing would create it, and the
            // check near the end makes sure that it was not.
            QVERIFY(QFile::link(logDir + QStringLiteral("/made-through-link"), shortcut));
        } else {
            // Opening a pipe for writing normally blocks until someone reads, so a click that
            // tried it would hang here.
            QCOMPARE(::mkfifo(QFile::encodeName(shortcut).constData(), 0600), 0);
        }
        const QStringList before = folderState(folder);

        click();

        // The site still opens, from the setting.
        QTRY_COMPARE(runs().size(), 1);
        QCOMPARE(runs().first().argument, settings::clubSiteAddress);
        // Through the link the opener finds the file it points to, untouched.
        QCOMPARE(runs().first().sawFile, inTheWay == QLatin1String("link"));
        letEnd(runs().first().pid);
        QTRY_COMPARE(form->clubLink().runningUrlOpeners(), 0);
        QVERIFY(runs().first().ended);
        // Covers names, types, link targets and bytes, so neither the click nor the cleaning up
        // after the opener may have touched what stood in the way.
        QCOMPARE(folderState(folder), before);
        QCOMPARE(readAll(elsewhere), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(logDir + QStringLiteral("/made-through-link")));
        QCOMPARE(messageBoxes, 0);
    }

    // Whoever can write the folder may swap the file while the opener runs:
    // what stands there then is left alone, and the opener's argument was
    // never taken from the file.
    void replacedBeforeTheDelete_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::newRow("another file") << "file";
        QTest::newRow("a link to a file elsewhere") << "link";
    }

    void replacedBeforeTheDelete()
    {
        QFETCH(QString, replacement);
        click();
        QTRY_COMPARE(runs().size(), 1);
        const OpenerRun run = runs().first();
        QCOMPARE(run.argument, settings::clubSiteAddress);

        const QString elsewhere = logDir + QStringLiteral("/elsewhere.txt");
        const QByteArray planted = "[InternetShortcut]\r\nURL=https://planted.invalid/\r\n";
        QVERIFY(writeAll(elsewhere, planted));
        // Removed and made anew rather than overwritten, so a different file stands under the same
        // name when the opener ends.
        QVERIFY(QFile::remove(shortcut));
        if (replacement == QLatin1String("file"))
            QVERIFY(writeAll(shortcut, planted));
        else
            QVERIFY(QFile::link(elsewhere, shortcut));

        letEnd(run.pid);
        QTRY_COMPARE(form->clubLink().runningUrlOpeners(), 0);
        // Reads through the link in that row, so both rows expect the planted bytes; whether it is
        // still a link is checked separately.
        QCOMPARE(readAll(shortcut), planted);
        QCOMPARE(readAll(elsewhere), planted);
        QCOMPARE(QFileInfo(shortcut).isSymLink(), replacement == QLatin1String("link"));

        // The next click replaces a plain file but leaves a link alone; the
        // opener gets the club's address either way.
        click();
        QTRY_COMPARE(runs().size(), 2);
        QCOMPARE(runs().at(1).argument, settings::clubSiteAddress);
        // A plain file now holds the club's shortcut. In the link row the planted text is still
        // read through the link, and `elsewhere` below shows that nothing was written through it.
        QCOMPARE(readAll(shortcut),
                 replacement == QLatin1String("file") ? expectedShortcut() : planted);
        QCOMPARE(readAll(elsewhere), planted);
        QCOMPARE(messageBoxes, 0);
    }

    void missingOpenerIsSilent()
    {
        form->clubLink().setUrlOpenerProgram(dir->filePath(QStringLiteral("no-such-opener")));
        // The pattern matches any warning that is not empty, so even a logged complaint about the
        // missing program fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

        click();

        // No opener will ever end here, so the file has to be removed because the start failed.
        QTRY_VERIFY(!QFile::exists(shortcut));
        QCOMPARE(form->clubLink().runningUrlOpeners(), 0);
        QCOMPARE(messageBoxes, 0);
        QVERIFY(runs().isEmpty());
        QVERIFY(form->isVisible());
    }
};

QTEST_MAIN(ClubLinkTest)
#include "test_clublink.moc"
