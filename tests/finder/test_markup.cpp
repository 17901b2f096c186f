// SPDX-License-Identifier: GPL-3.0-or-later
// A data line that looks like markup is shown as the characters it is: an
// image tag in a meaning never makes the finder open the file it names.
#include "fixtures.h"

#include "support/datafixture.h"

#include "core/dataset.h"
#include "finder/finderwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A named pipe that counts how often it is opened for reading: a thread
// waits to open its writing end, which succeeds each time a reader opens
// it, and closes it at once, so the reader sees an empty file and goes on.
class OpenCounter
{
public:
    explicit OpenCounter(const QString &path) : path(QFile::encodeName(path))
    {
        made = ::mkfifo(this->path.constData(), 0600) == 0;
        if (made)
            writer = std::thread([this] { countOpens(); });
    }
    ~OpenCounter()
    {
        if (!made)
            return;
        stop = true;
        // Opening the reading end lets the waiting writer through one last time.
        const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
        writer.join();
        if (reader >= 0)
            ::close(reader);
    }
    bool isMade() const { return made; }
    int opens() const { return count; }

private:
    void countOpens()
    {
        for (;;) {
            const int fd = ::open(path.constData(), O_WRONLY);
            if (stop) {
                if (fd >= 0)
                    ::close(fd);
                return;
            }
            if (fd >= 0) {
                ++count;
                ::close(fd);
            }
        }
    }

    QByteArray path;
    bool made = false;
    std::atomic<bool> stop{false};
    std::atomic<int> count{0};
    std::thread writer;
};

// What a tooltip shows: a label on Qt's own choice of format, as QToolTip does.
void showAsToolTip(const QString &tip)
{
    QLabel tipLabel;
    tipLabel.setText(tip);
    tipLabel.adjustSize();
    tipLabel.grab();
}

} // namespace

class MarkupTest : public QObject
{
    Q_OBJECT

private slots:
    void imageTagIsText_data();
    void imageTagIsText();
};

void MarkupTest::imageTagIsText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("listed"); // shown in the result list, not as one code
    QTest::newRow("the code") << "AD" << false;
    QTest::newRow("a word of the meaning") << "картинка" << true;
}

void MarkupTest::imageTagIsText()
{
    QFETCH(QString, typed);
    QFETCH(bool, listed);
    QTemporaryDir dir;
    QVERIFY(writeFinderFixture(dir.path()));
    const OpenCounter counter(dir.filePath(QStringLiteral("picture")));
    QVERIFY(counter.isMade());
    const QString meaning = QStringLiteral("<img src=\"%1\"> <b>картинка</b>")
                                .arg(dir.filePath(QStringLiteral("picture")));
    QVERIFY(writeDataFile(dir.path(), dataset::generalFile,
                          {codeLine(QStringLiteral("AD"), meaning),
                           codeLine(QStringLiteral("AE"), QStringLiteral("Обычное значение."))}));

    FinderWindow window(dir.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *query = window.findChild<QLineEdit *>(QStringLiteral("query"));
    QVERIFY(query);
    query->setText(typed);
    window.grab(); // laid out and painted as on the screen
    if (listed) {
        auto *results = window.findChild<QListWidget *>(QStringLiteral("results"));
        QVERIFY(results);
        QCOMPARE(results->count(), 1);
        showAsToolTip(results->item(0)->toolTip());
    } else {
        auto *shown = window.findChild<QLabel *>(QStringLiteral("meaning"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), meaning);
    }
    QCOMPARE(counter.opens(), 0);
}

QTEST_MAIN(MarkupTest)
#include "test_markup.moc"
