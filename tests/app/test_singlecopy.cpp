// SPDX-License-Identifier: GPL-3.0-or-later
// The single-copy lock: another running copy is told apart from a lock that
// cannot be taken at all, which lets the program start and says why.
#include "app/form1.h"
#include "app/singlecopy.h"
#include "ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

using Outcome = SingleCopyLock::Outcome;

// Mode of this test program in which it runs the main window's Load on the
// lock at the given path and says whether the program started.
const char loadOption[] = "--load";

// Tries a real write instead of reading the permission bits, because root can write into a folder
// whose bits forbid it. The probe is removed again, so the folder is left as it was found.
bool folderTakesFiles(const QString &folder)
{
    QFile probe(folder + QStringLiteral("/probe"));
    const bool written = probe.open(QIODevice::WriteOnly);
    probe.remove();
    return written;
}

// Runs `take` while no file may grow beyond 0 bytes, as on a full disk.
SingleCopyLock withFullDisk(const std::function<SingleCopyLock()> &take)
{
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit stays as it was, since an ordinary user could
    // not raise it again afterwards.
    rlimit none = old;
    none.rlim_cur = 0;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the lock code can report. It has to be ignored before the
    // limit drops and restored only after the limit is back.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &none);
    // The limit covers the whole process, so nothing but the call under test runs while it is in
    // force; a log file written here would fail as well.
    SingleCopyLock taken = take();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    return taken;
}

} // namespace

class SingleCopyTest : public QObject
{
    Q_OBJECT

private slots:
    void lockName_data();
    void lockName();
    void sameDisplay_data();
    void sameDisplay();
    void outcomes_data();
    void outcomes();
    void programStartsAndSaysWhy_data();
    void programStartsAndSaysWhy();
};

void SingleCopyTest::lockName_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("name");
    QTest::newRow("X display") << ":0"
                               << "_0";
    QTest::newRow("remote X display") << "host.example:10.0"
                                      << "host.example_10.0";
    QTest::newRow("Wayland socket") << "wayland-0"
                                    << "wayland-0";
    QTest::newRow("path and blanks") << "/run/a b"
                                     << "_run_a_b";
    // One underscore for each letter: five Cyrillic letters give five, and the name's own
    // underscore makes the sixth before the 1.
    QTest::newRow("letters outside ASCII") << "экран_1"
                                           << "______1";
    // The character takes two UTF-16 units in a QString but must give one underscore, so the name
    // has to be built by whole characters and not by units.
    QTest::newRow("a character beyond the basic plane") << "a\U0001F6A2b"
                                                        << "a_b";
    QTest::newRow("none") << ""
                          << "";
}

void SingleCopyTest::lockName()
{
    QFETCH(QString, display);
    QFETCH(QString, name);
    QCOMPARE(lockNameForDisplay(display), name);
}

// Two spellings of a display: one lock for both when they name one server.
void SingleCopyTest::sameDisplay_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    const QString here = QSysInfo::machineHostName();
    QTest::newRow("screen 0 of :71") << ":71"
                                     << ":71.0" << true;
    QTest::newRow("screen 1 of :71") << ":71.1"
                                     << ":71" << true;
    QTest::newRow("unix socket") << "unix:71"
                                 << ":71.0" << true;
    QTest::newRow("localhost") << "localhost:71"
                               << ":71" << true;
    QTest::newRow("this machine by name") << here + ":71.0"
                                          << ":71" << !here.isEmpty();
    // The display number is compared as a number: 071 and 71 are one server.
    QTest::newRow("leading zero") << ":071"
                                  << ":71" << true;
    QTest::newRow("two servers") << ":71"
                                 << ":72" << false;
    QTest::newRow("another host") << "other.example:71"
                                  << ":71" << false;
    // The screen number is dropped for a remote host too, while the host name stays part of the
    // lock's name.
    QTest::newRow("another host, two screens") << "other.example:71.1"
                                               << "other.example:71" << true;
    QTest::newRow("Wayland and X") << "wayland-0"
                                   << ":0" << false;
    QTest::newRow("two Wayland sockets") << "wayland-0"
                                         << "wayland-1" << false;
}

void SingleCopyTest::sameDisplay()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    // Normalising comes first and brings the spellings together; the second call only turns the
    // result into a file name.
    const QString a = lockNameForDisplay(normalisedDisplay(first));
    const QString b = lockNameForDisplay(normalisedDisplay(second));
    // Two empty names would compare equal and let a row pass without proving anything.
    QVERIFY(!a.isEmpty());
    QCOMPARE(a == b, same);
}

// The setUp word selects the branch in outcomes() that prepares the lock path. The words "free"
// and "full" have no branch there: both start from an empty folder, and "full" differs only in how
// the lock is taken.
void SingleCopyTest::outcomes_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("free") << "free" << Outcome::Taken;
    QTest::newRow("held by a live copy") << "held" << Outcome::HeldByOther;
    // Lock files written by hand, with no native lock on them, as a copy on a
    // file system without one leaves them: age alone does not make a live
    // copy's lock stale, nor does a holder this user may not signal.
    QTest::newRow("a live copy's lock an hour old") << "old" << Outcome::HeldByOther;
    QTest::newRow("held by a process of another user") << "other user" << Outcome::HeldByOther;
    QTest::newRow("a folder at the lock path") << "folder" << Outcome::Unavailable;
    QTest::newRow("a link at the lock path") << "link" << Outcome::Unavailable;
    QTest::newRow("the lock's folder missing") << "no folder" << Outcome::Unavailable;
    QTest::newRow("a folder that takes no file") << "read-only" << Outcome::Unavailable;
    QTest::newRow("a full disk") << "full" << Outcome::Unavailable;
}

void SingleCopyTest::outcomes()
{
    QFETCH(QString, setUp);
    QFETCH(Outcome, outcome);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("kryu71.lock"));
    // Creating the object takes no lock; only the "held" row does so below. It lives to the end of
    // the test, so that lock is still held when the code under test asks for it.
    QLockFile other(path);
    if (setUp == QLatin1String("held")) {
        QVERIFY(other.tryLock(0));
    } else if (setUp == QLatin1String("old") || setUp == QLatin1String("other user")) {
        // Process 1 runs as another user (root), whom this one may not
        // signal; its lock lies in a folder that lets no file be removed.
        const bool old = setUp == QLatin1String("old");
        // The "old" row names this very test process, which is certainly alive, so the age of the
        // file is the only thing that could make its lock look stale.
        const qint64 pid = old ? QCoreApplication::applicationPid() : 1;
        const QString program = QCoreApplication::applicationName();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' +
                   QSysInfo::machineHostName().toUtf8() + '\n');
        // Flushed before the time is set: data still in the buffer would be written at close and
        // move the modification time back to now. An hour is far beyond the 30 seconds after which
        // QLockFile by default may treat a lock as stale.
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
        file.close();
        if (!old) {
            // Deleting a file needs write permission on its folder, not on the file, so this keeps
            // the lock file from being removed and replaced.
            QVERIFY(
                QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            // Signal 0 delivers nothing and only asks whether signalling is allowed. If it is, or
            // if the folder still takes files, the row's conditions do not hold and it is skipped.
            // The permissions go back first, so that the temporary folder can be deleted.
            if (folderTakesFiles(dir.path()) || ::kill(1, 0) == 0) {
                QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
                QSKIP("This user may signal process 1 or write into read-only folders "
                      "(running as root); the test's run as nobody covers this row.");
            }
        }
    } else if (setUp == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (setUp == QLatin1String("link")) {
        // The link's target is never created, so the link dangles: a check that follows it finds
        // nothing there, although the name is taken.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), path));
    } else if (setUp == QLatin1String("no folder")) {
        path = dir.filePath(QStringLiteral("gone/kryu71.lock"));
    } else if (setUp == QLatin1String("read-only")) {
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (folderTakesFiles(dir.path())) {
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
            QSKIP("This user writes into read-only folders (running as root); the rows of a "
                  "missing folder and a full disk cover a lock that cannot be written.");
        }
    }

    // The result stays in scope to the end of the test, so a lock that was taken is still held
    // when a second one is asked for below.
    const SingleCopyLock taken = setUp == QLatin1String("full")
                                     ? withFullDisk([&] { return takeSingleCopyLock(path); })
                                     : takeSingleCopyLock(path);
    // Restored before the first comparison, because a failing one leaves the function at once and
    // the temporary folder could then not be deleted.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(taken.outcome, outcome);
    // The three outcomes differ in what they carry: Taken has a lock and no reason, HeldByOther
    // has neither, and Unavailable has a reason and no lock.
    QCOMPARE(taken.lock != nullptr, outcome == Outcome::Taken);
    QCOMPARE(taken.reason.isEmpty(), outcome != Outcome::Unavailable);
    if (outcome == Outcome::Unavailable) {
        // The reason must name the path that failed, for "no folder" the one reassigned above, and
        // fit on one line so that it can be printed as a single message.
        QVERIFY(taken.reason.contains(QDir::toNativeSeparators(path)));
        QVERIFY(!taken.reason.contains(u'\n'));
    }
    if (outcome == Outcome::Taken) {
        // Held: the next one is refused.
        QCOMPARE(takeSingleCopyLock(path).outcome, Outcome::HeldByOther);
    }
    // A failed attempt must not clear away what stands at the lock path.
    if (setUp == QLatin1String("folder"))
        QVERIFY(QFileInfo(path).isDir());
}

// The "says" column is about standard error alone. A held lock is reported by a message box, which
// the child counts, so nothing is expected there.
void SingleCopyTest::programStartsAndSaysWhy_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("says");
    QTest::newRow("free lock: starts silently") << "free" << true << false;
    QTest::newRow("held lock: refused with the box") << "held" << false << false;
    QTest::newRow("folder at the lock path: starts and says why") << "folder" << true << true;
}

void SingleCopyTest::programStartsAndSaysWhy()
{
    QFETCH(QString, setUp);
    QFETCH(bool, starts);
    QFETCH(bool, says);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kryu71.lock"));
    QLockFile other(path);
    // Held by this process while the child asks for it, so the refusal is tested between two real
    // processes.
    if (setUp == QLatin1String("held"))
        QVERIFY(other.tryLock(0));
    if (setUp == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));

    QProcess process;
    // Starts this same test program again in its load mode. The form needs a QApplication, while
    // the tests here run under a QCoreApplication, and a process of its own also keeps its
    // standard error apart.
    process.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(loadOption), dir.path(), path});
    // False on a timeout and also when the child could not be started, so neither is mistaken for
    // a refusal.
    QVERIFY(process.waitForFinished(30000));
    // Trimmed first, or the final line break would leave an empty last item. Only the last line
    // counts, so other output before it does no harm.
    const QList<QByteArray> out = process.readAllStandardOutput().trimmed().split('\n');
    const QByteArray errors = process.readAllStandardError();
    // The number is the count of message boxes: a start must show none, a refusal exactly one.
    QCOMPARE(out.last(), starts ? QByteArray("started 0") : QByteArray("refused 1"));
    QCOMPARE(errors.contains("КРЮ-71: "), says);
    // The folder still stands at the path, so asking again from here fails in the same way and
    // gives the text to look for. The search compares whole lines, so a reason broken up or run
    // together with other text would not match.
    if (says) {
        // One line, the same reason as the lock gives when asked again.
        const QString reason = takeSingleCopyLock(path).reason;
        QVERIFY(!reason.isEmpty());
        QVERIFY(errors.split('\n').contains(reason.toUtf8()));
    }
}

// Two programs in one: with the option, a data folder and a lock path it loads the form once and
// prints the result; otherwise it runs the tests.
int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], loadOption) == 0) {
        // Set before the application object is created, since that is when Qt chooses its
        // platform; the child then needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        int boxes = 0;
        // Answers in place of the user. Without it the refusal box would wait for a click until
        // the parent's 30 seconds ran out.
        setMessageBoxResponder([&boxes](const QString &, int, const QString &) {
            ++boxes;
            return answerOk;
        });
        Form1 form(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        const bool started = form.Load();
        std::printf("%s %d\n", started ? "started" : "refused", boxes);
        // Zero for a refusal as well: the parent judges by the printed line, not by the exit code.
        return 0;
    }
    QCoreApplication application(argc, argv);
    SingleCopyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_singlecopy.moc"
