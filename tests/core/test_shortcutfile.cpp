// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcut file in a folder that others may write: what stands in its
// place before it is made, and what stands there when it is to be deleted.
#include "core/shortcutfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// FullDisk: nothing in the way, but no byte can be written (a full disk).
enum class InTheWay { Nothing, OldFile, LinkToFile, DanglingLink, Pipe, Folder, FullDisk };

// Built before main runs, so shortcutContents is called here with no application object in
// existence.
const QByteArray contents = shortcutContents(QStringLiteral("https://example.invalid/"));
const QByteArray victimBytes = "not to be touched\n";

// Gives an empty array both for an empty file and for one that cannot be opened. It follows links
// and would wait on a pipe with no writer, so the tests read the path only where a plain file is
// expected.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// What the path is now, links not followed: "none", "file", "link", "pipe", "folder".
QString kindAt(const QString &path)
{
    // lstat looks at the link itself; stat would report a link to a file as "file" and a dangling
    // one as "none". Any failure counts as "none".
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    return S_ISREG(st.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
}

} // namespace

// Lets the enum be the type of a test data column. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(InTheWay)

class ShortcutFileTest : public QObject
{
    Q_OBJECT

private slots:
    void contentsAreTwoLines();
    void whatStandsInTheWay_data();
    void whatStandsInTheWay();
    void deletedOnlyWhileOurs_data();
    void deletedOnlyWhileOurs();
};

void ShortcutFileTest::contentsAreTwoLines()
{
    QCOMPARE(shortcutContents(QStringLiteral("https://a.example/")),
             QByteArray("[InternetShortcut]\r\nURL=https://a.example/\r\n"));
}

void ShortcutFileTest::whatStandsInTheWay_data()
{
    QTest::addColumn<InTheWay>("inTheWay");
    QTest::addColumn<bool>("made");
    // Where nothing is made, this is the kind that stood there before, so a refused write must
    // leave the obstacle in place.
    QTest::addColumn<QString>("kindAfter");

    QTest::newRow("nothing") << InTheWay::Nothing << true << "file";
    QTest::newRow("an old file, longer") << InTheWay::OldFile << true << "file";
    QTest::newRow("a link to a file elsewhere") << InTheWay::LinkToFile << false << "link";
    QTest::newRow("a link to nowhere") << InTheWay::DanglingLink << false << "link";
    QTest::newRow("a named pipe") << InTheWay::Pipe << false << "pipe";
    QTest::newRow("a folder") << InTheWay::Folder << false << "folder";
    // A half-written file is not left behind.
    QTest::newRow("a full disk") << InTheWay::FullDisk << false << "none";
}

void ShortcutFileTest::whatStandsInTheWay()
{
    QFETCH(InTheWay, inTheWay);
    QFETCH(bool, made);
    QFETCH(QString, kindAfter);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TEMP.URL"));
    const QString victim = dir.filePath(QStringLiteral("elsewhere.txt"));
    QVERIFY(writeAll(victim, victimBytes));
    switch (inTheWay) {
    case InTheWay::Nothing:
        break;
    case InTheWay::OldFile:
        // Far longer than the new contents, so old bytes left at the end would show when the file
        // is read back.
        QVERIFY(writeAll(path, QByteArray(4096, 'o')));
        break;
    case InTheWay::LinkToFile:
        QVERIFY(QFile::link(victim, path));
        break;
    case InTheWay::DanglingLink:
        // The target does not exist; an open that followed the link and created files would make
        // it, which is checked after the write.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("created-through-link")), path));
        break;
    case InTheWay::Pipe:
        // Opening a pipe for writing with no reader would block for good.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case InTheWay::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case InTheWay::FullDisk:
        break;
    }

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error instead, so it must be set before the limit is lowered.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (inTheWay == InTheWay::FullDisk) {
        rlimit none = old;
        // A limit of zero still lets an empty file be created, so the failure comes at the first
        // byte and there is a file to clean up. Only the soft limit is lowered, so that it can be
        // raised again.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    const ShortcutFile id = writeShortcutFile(path, contents);
    // Both are put back before any check, since a failed check returns at once and would leave the
    // limit on the whole process. The limit goes first, while the signal is still ignored.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(id.valid(), made);
    QCOMPARE(kindAt(path), kindAfter);
    // Checked in every row: neither the write nor a link in its way may change the file elsewhere.
    QCOMPARE(readAll(victim), victimBytes);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("created-through-link"))));
    if (made) {
        QCOMPARE(readAll(path), contents);
        QVERIFY(id.isAt(path));
        QVERIFY(removeShortcutFile(path, id));
        QCOMPARE(kindAt(path), QStringLiteral("none"));
    } else {
        // The id of a failed write matches nothing, so a delete with it must return false and
        // leave what stands there.
        QVERIFY(!id.isAt(path));
        QVERIFY(!removeShortcutFile(path, id));
        QCOMPARE(kindAt(path), kindAfter);
    }
}

void ShortcutFileTest::deletedOnlyWhileOurs_data()
{
    // Empty leaves the file alone. Otherwise it is moved away first, and "none" puts nothing in
    // its place.
    QTest::addColumn<QString>("replacement"); // what takes the file's place before the delete
    QTest::addColumn<bool>("deleted");
    QTest::newRow("still ours") << "" << true;
    QTest::newRow("replaced by another file") << "file" << false;
    QTest::newRow("removed and made again by another") << "again" << false;
    QTest::newRow("replaced by a link to ours elsewhere") << "link" << false;
    QTest::newRow("gone already") << "none" << false;
}

void ShortcutFileTest::deletedOnlyWhileOurs()
{
    QFETCH(QString, replacement);
    QFETCH(bool, deleted);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TEMP.URL"));
    const ShortcutFile id = writeShortcutFile(path, contents);
    QVERIFY(id.valid());
    const QString moved = dir.filePath(QStringLiteral("moved.url"));
    if (!replacement.isEmpty()) {
        // Renaming keeps the inode: the file moved away is still ours.
        QVERIFY(QFile::rename(path, moved));
        if (replacement == QLatin1String("file"))
            QVERIFY(writeAll(path, victimBytes));
        if (replacement == QLatin1String("again")) {
            // A file system reuses a freed inode number at once; ours is
            // still held, so the new file cannot pass for it.
            QVERIFY(QFile::remove(moved));
            QVERIFY(writeAll(path, victimBytes));
        }
        // Followed, this link leads to the very file the id stands for; the delete must judge the
        // link itself and refuse.
        if (replacement == QLatin1String("link"))
            QVERIFY(QFile::link(moved, path));
    }

    // The id must live until this call, as it is what keeps the inode number from being used
    // again.
    QCOMPARE(removeShortcutFile(path, id), deleted);
    if (deleted) {
        QCOMPARE(kindAt(path), QStringLiteral("none"));
        return;
    }
    // "again" is not a kind that kindAt returns, and the moved file is gone, so the checks further
    // down do not apply to it.
    if (replacement == QLatin1String("again")) {
        QCOMPARE(readAll(path), victimBytes);
        return;
    }
    // The other values double as the kind expected at the path. The moved file must still be
    // whole: a delete goes by the path and does not seek out the file under its new name.
    QCOMPARE(kindAt(path), replacement);
    QCOMPARE(readAll(moved), contents);
    if (replacement == QLatin1String("file"))
        QCOMPARE(readAll(path), victimBytes);
}

QTEST_GUILESS_MAIN(ShortcutFileTest)
#include "test_shortcutfile.moc"
