// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window (built, loaded, shown and painted once) against
// two reference windows of the same size and background: a bare one, and the
// smallest one that shows text (one label with a Cyrillic line in the
// program's title font), which is the floor any window with text pays.
//
// The fresh-process table has two more references, built from what a main
// window of the benchmark's own shows when it first appears: the main
// window's texts alone (each a plain label in its font and place), and its
// whole content made of stock Qt widgets with nothing else (labels, push
// buttons, combo boxes, a plain-text edit, the pictures), the floor of this
// content in Qt's widgets. Both read fontconfig beside their building as the
// main window does, so that they differ from it only in what they show and do.
//
// They run on the display when DISPLAY is set (under Xvfb, say), off screen
// without one. The main window's process reads fontconfig on a thread of its
// own before its application object, as the program does.
//
// The main window takes its single-copy lock in the desktop session's runtime
// folder, as the program does; where XDG_RUNTIME_DIR lies on a disk rather
// than in memory, as on a bare test machine, writing the lock costs the main
// window a disk flush a desktop does not pay.
//
// A binary the linker has only just written can show a few hundred KiB more
// resident memory for the main window than the same binary later (its pages
// sit in larger page-cache blocks, and every touched block counts); for
// memory figures, drop the page cache first (as root:
// `sync; echo 1 > /proc/sys/vm/drop_caches`) or run a copy of the binary.
//
//   build/bench/bench_startup            all three in turn, warm, in this
//                                        process (counters bare_ms, text_ms,
//                                        main_ms and ratios); then each in a
//                                        fresh process of its own, launch to
//                                        first paint, with its memory
//   build/bench/bench_startup --cold=form1|text|bare|none
//                                        one fresh start-up only (none: the
//                                        application alone); prints
//                                        "VARIANT PAINT_NS HWM_KB RSS_KB"
//   build/bench/bench_startup --cold=alltext|stock --pieces=FILE
//                                        the same for the main window's texts
//                                        alone or its content of stock widgets,
//                                        from the pieces written by
//   build/bench/bench_startup --write-pieces=FILE
//   build/bench/bench_startup --cold=VARIANT --split
//                                        the same, and its resident memory by
//                                        kind (smaps_rollup's fields and each
//                                        mapping's by what it maps) on stderr
//   build/bench/bench_startup --cold=form1 --grab=FILE.png
//                                        the same, and the window as first
//                                        painted saved to FILE.png (to see that
//                                        a faster start-up draws the same)
#include "app/form1.h"
#include "app/translations.h"
#include "core/layout.h"
#include "ui/appearance.h"
#include "ui/keyboard.h"
#include "ui/pictures.h"

#include "procstatus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Nanoseconds on the monotonic clock, which every process of the machine shares.
long long monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes the first paint of a window or of any control in it.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const QWidget *watched) : window(watched) {}
    bool painted = false;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && receiver->isWidgetType()) {
            const auto *widget = static_cast<const QWidget *>(receiver);
            if (widget == window || window->isAncestorOf(widget))
                painted = true;
        }
        return false;
    }

private:
    const QWidget *window;
};

// Shows the window and returns once it has been painted: the whole widget
// tree is painted and flushed in the same pass, so the first paint of any
// part of it means the pass is done when control comes back here.
void showAndPaint(QWidget &window, void (*show)(QWidget &))
{
    PaintWatch watch(&window);
    qApp->installEventFilter(&watch);
    show(window);
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    qApp->removeEventFilter(&watch);
    if (!watch.painted)
        std::fprintf(stderr, "the window was never painted\n");
}

QString programFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

// The single-copy lock in the folder the program takes its own in (the
// desktop session's runtime folder, in memory on the usual desktops), named
// for this process so that a running copy of the program never refuses it.
QString lockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = programFolder();
    return folder + QStringLiteral("/kryu71-bench-%1.lock").arg(QCoreApplication::applicationPid());
}

// Fontconfig's reading, started before the application object as the
// program starts it (in a fresh process of a window that reads its fonts as
// the main window does).
std::jthread fontconfigRead;

std::unique_ptr<QWidget> startMainWindow()
{
    // As the program starts: the fonts are read beside the building.
    std::jthread fontsRead = warmUpFonts(std::move(fontconfigRead));
    auto form = std::make_unique<Form1>(programFolder(), lockPath());
    if (!form->Load())
        std::fprintf(stderr, "the single-copy lock was refused\n");
    showAndPaint(*form, [](QWidget &w) { static_cast<Form1 &>(w).showCentered(); });
    return form;
}

// The main window's size and background: the prepared picture, taken the
// plain way (the main window makes its pixels ready beside its building).
std::unique_ptr<QWidget> referenceWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(form1ClientWidth, form1ClientHeight);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setBrush(QPalette::Window, QBrush(preparedPicture(windowPictures::backgroundPicture,
                                                              screenPixelRatio())));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    return window;
}

std::unique_ptr<QWidget> startBareWindow()
{
    std::unique_ptr<QWidget> window = referenceWindow();
    showAndPaint(*window, [](QWidget &w) { w.show(); });
    return window;
}

std::unique_ptr<QWidget> startTextWindow()
{
    std::unique_ptr<QWidget> window = referenceWindow();
    auto *line = new QLabel(QStringLiteral("Международный свод сигналов"), window.get());
    line->setFont(timesFont(18, true, true));
    line->move(200, 16);
    showAndPaint(*window, [](QWidget &w) { w.show(); });
    return window;
}

// What the main window shows when it first appears, piece by piece: each
// text in its font and place, each control and picture in its place. The
// parent process collects them from a main window of its own and hands them
// to the children in a file; two more reference windows are built from them.
enum class PieceKind : int { Text, Button, Selector, TextArea, Picture, Slot };

struct Piece
{
    PieceKind kind = PieceKind::Text;
    QString text;
    QFont font;
    QRect place;
    int alignment = 0; // of a text
    int frame = 0;     // of a slot
    QImage picture;
};

// The file the pieces are handed on in (--pieces=FILE).
const char *piecesFile = nullptr;

// Collects what a main window of this process shows and writes it to `path`.
bool writePieces(const QString &path)
{
    auto form = std::make_unique<Form1>(programFolder(), lockPath());
    form->Load();
    showAndPaint(*form, [](QWidget &w) { static_cast<Form1 &>(w).showCentered(); });
    const auto isPart = [](const QWidget *w) {
        // The inner parts of a selector or a text area come with it.
        for (const QWidget *up = w->parentWidget(); up; up = up->parentWidget()) {
            if (up->inherits("QComboBox") || up->inherits("QAbstractScrollArea"))
                return true;
        }
        return false;
    };
    // Places are taken in the client area the controls lie on, which the
    // reference windows' size and background are.
    const auto *area = form->findChild<QPlainTextEdit *>();
    const QWidget *client = area ? area->parentWidget() : form.get();
    QList<Piece> pieces;
    for (const QWidget *w : client->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(client) || isPart(w))
            continue;
        Piece piece;
        piece.place = QRect(w->mapTo(client, QPoint(0, 0)), w->size());
        piece.font = w->font();
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            if (!label->pixmap().isNull()) {
                piece.kind = PieceKind::Picture;
                piece.picture = label->pixmap().toImage();
            } else if (!label->text().isEmpty()) {
                piece.kind = PieceKind::Text;
                piece.text = label->text();
                piece.alignment = int(label->alignment());
            } else if (label->frameStyle() != 0) {
                piece.kind = PieceKind::Slot;
                piece.frame = label->frameStyle();
            } else {
                continue;
            }
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            piece.kind = PieceKind::Button;
            piece.text = button->text();
        } else if (qobject_cast<const QComboBox *>(w)) {
            piece.kind = PieceKind::Selector;
        } else if (const auto *edit = qobject_cast<const QPlainTextEdit *>(w)) {
            piece.kind = PieceKind::TextArea;
            piece.text = edit->toPlainText();
        } else {
            continue;
        }
        pieces.append(piece);
    }
    // The painted caption bar's title, in the desktop's caption font.
    Piece title;
    title.text = form->windowTitle();
    title.font = withLoadedFamily(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    title.place = QRect(24, 4, 400, 18);
    title.alignment = int(Qt::AlignLeft | Qt::AlignVCenter);
    pieces.append(title);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << qsizetype(pieces.size());
    for (const Piece &p : pieces) {
        // Pictures as plain pixels, so that a child does not decode them.
        const QImage picture = p.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        out << int(p.kind) << p.text << p.font << p.place << p.alignment << p.frame
            << picture.size()
            << QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                          qsizetype(picture.sizeInBytes()));
    }
    return out.status() == QDataStream::Ok;
}

QList<Piece> readPieces()
{
    QList<Piece> pieces;
    QFile file(QString::fromLocal8Bit(piecesFile ? piecesFile : ""));
    if (!file.open(QIODevice::ReadOnly))
        return pieces;
    QDataStream in(&file);
    qsizetype count = 0;
    in >> count;
    for (qsizetype i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Piece p;
        int kind = 0;
        QSize size;
        QByteArray bits;
        in >> kind >> p.text >> p.font >> p.place >> p.alignment >> p.frame >> size >> bits;
        p.kind = PieceKind(kind);
        if (!size.isEmpty()) {
            p.picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
            std::memcpy(p.picture.bits(), bits.constData(),
                        std::min<std::size_t>(std::size_t(bits.size()),
                                              std::size_t(p.picture.sizeInBytes())));
        }
        pieces.append(p);
    }
    return pieces;
}

// A reference window of the main window's size and background holding what
// `make` makes of each piece. Like the main window, it reads the fonts beside
// its building.
std::unique_ptr<QWidget> startPiecesWindow(void (*make)(const Piece &, QWidget *))
{
    std::jthread fontsRead = warmUpFonts(std::move(fontconfigRead));
    std::unique_ptr<QWidget> window = referenceWindow();
    for (const Piece &p : readPieces())
        make(p, window.get());
    showAndPaint(*window, [](QWidget &w) { w.show(); });
    return window;
}

// A piece's text as a plain label in its font and place.
void addTextLabel(const Piece &p, QWidget *window)
{
    if (p.text.isEmpty())
        return;
    auto *label = new QLabel(p.text, window);
    label->setFont(p.font);
    label->setGeometry(p.place);
    label->setAlignment(p.kind == PieceKind::Text ? Qt::Alignment(p.alignment) : Qt::AlignCenter);
    label->setWordWrap(p.kind == PieceKind::TextArea);
}

// A piece as the stock Qt widget that shows it, with nothing else (no colours
// of its own, no accessible texts, no logic behind it).
void addStockWidget(const Piece &p, QWidget *window)
{
    QWidget *w = nullptr;
    switch (p.kind) {
    case PieceKind::Text:
        addTextLabel(p, window);
        return;
    case PieceKind::Button:
        w = new QPushButton(p.text, window);
        w->setFont(p.font);
        break;
    case PieceKind::Selector:
        w = new QComboBox(window);
        w->setFont(p.font);
        break;
    case PieceKind::TextArea: {
        auto *area = new QPlainTextEdit(p.text, window);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setFont(p.font);
        w = area;
        break;
    }
    case PieceKind::Picture: {
        auto *label = new QLabel(window);
        label->setPixmap(QPixmap::fromImage(p.picture));
        w = label;
        break;
    }
    case PieceKind::Slot: {
        auto *label = new QLabel(window);
        label->setFrameStyle(p.frame);
        label->setLineWidth(2);
        label->setAutoFillBackground(true);
        w = label;
        break;
    }
    }
    if (w)
        w->setGeometry(p.place);
}

// The main window's texts alone: what Qt's text path costs for what it shows.
std::unique_ptr<QWidget> startAllTextWindow()
{
    return startPiecesWindow(addTextLabel);
}

// Everything the main window shows, made of stock Qt widgets: the floor of
// this content in Qt's widgets.
std::unique_ptr<QWidget> startStockWindow()
{
    return startPiecesWindow(addStockWidget);
}

using Starter = std::unique_ptr<QWidget> (*)();

// Seconds from nothing to the first paint; taking the window down is not timed.
double timeStartup(Starter start)
{
    const auto begin = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> window = start();
    const auto end = std::chrono::steady_clock::now();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return std::chrono::duration<double>(end - begin).count();
}

// The three windows in turn in every iteration, so that a slower or faster
// spell of the machine falls on all alike. Only the first main window of the
// process gets the painted caption bar; the later ones keep the system's.
void BM_Startup(benchmark::State &state)
{
    double bare = 0;
    double text = 0;
    double main = 0;
    for (auto _ : state) {
        const double b = timeStartup(startBareWindow);
        const double t = timeStartup(startTextWindow);
        const double m = timeStartup(startMainWindow);
        bare += b;
        text += t;
        main += m;
        state.SetIterationTime(b + t + m);
    }
    const auto n = double(state.iterations());
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["text_ms"] = text / n * 1e3;
    state.counters["main_ms"] = main / n * 1e3;
    state.counters["main/text"] = text > 0 ? main / text : 0;
    state.counters["main/bare"] = bare > 0 ? main / bare : 0;
}

BENCHMARK(BM_Startup)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

struct Variant
{
    const char *name;
    const char *label;
    Starter start;        // null: the application alone
    bool fontconfigFirst; // fontconfig read before the application object
};

const Variant variants[] = {
    {"none", "application only", nullptr, false},
    {"bare", "bare window", startBareWindow, false},
    {"text", "text window (floor)", startTextWindow, false},
    {"alltext", "its texts alone", startAllTextWindow, true},
    {"stock", "its content, stock Qt", startStockWindow, true},
    {"form1", "main window", startMainWindow, true},
};

// One start-up in this fresh process: prints the monotonic time of the first
// paint (the parent knows when it launched us) and the peak and current
// resident memory then.
int coldStartup(const char *name, const char *grabPath, bool split)
{
    // The main window comes up as the program brings it up: Qt's own Russian
    // texts loaded and the keyboard aids in place first.
    if (std::strcmp(name, "form1") == 0) {
        loadQtTranslations(*QCoreApplication::instance());
        installKeyboardAids();
    }
    std::unique_ptr<QWidget> window;
    for (const Variant &variant : variants) {
        if (std::strcmp(variant.name, name) == 0 && variant.start)
            window = variant.start();
    }
    const long long paintedAt = monotonicNs();
    std::printf("%s %lld %lld %lld\n", name, paintedAt, statusKilobytes("VmHWM"),
                statusKilobytes("VmRSS"));
    if (split) {
        for (const auto &[kind, kb] : residentByKind())
            std::fprintf(stderr, "%s\t%lld\n", kind.c_str(), kb);
    }
    if (grabPath && window && !window->grab().save(QString::fromLocal8Bit(grabPath))) {
        std::fprintf(stderr, "cannot save %s\n", grabPath);
        return 1;
    }
    return 0;
}

struct ColdResult
{
    std::vector<double> ms;
    std::vector<double> peakKb;
    std::vector<double> residentKb;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void reportColdStartups(const QString &program, int rounds)
{
    const QString piecesPath = programFolder() + QStringLiteral("/pieces");
    if (!writePieces(piecesPath))
        std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(piecesPath));
    std::map<std::string, ColdResult> results;
    // The windows compared, each with the one it is measured against: the
    // main window with every reference, and the main window's own content
    // with the text window (how far above that floor the content itself is).
    const std::pair<const char *, const char *> comparisons[] = {
        {"form1", "text"},  {"form1", "bare"},   {"form1", "alltext"},
        {"form1", "stock"}, {"alltext", "text"}, {"stock", "text"},
    };
    // Each round's own ratios: a slower or faster spell of the machine falls
    // on the whole round, so these drift less than the medians' ratio does.
    std::map<std::pair<std::string, std::string>, std::vector<double>> roundRatios;
    for (int round = 0; round < rounds; ++round) {
        std::map<std::string, double> thisRound;
        for (const Variant &variant : variants) {
            QProcess child;
            const long long launchedAt = monotonicNs();
            child.start(program, {QStringLiteral("--cold=") + QLatin1String(variant.name),
                                  QStringLiteral("--pieces=") + piecesPath});
            if (!child.waitForFinished(60000) || child.exitCode() != 0)
                continue;
            const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
            if (fields.size() != 4)
                continue;
            ColdResult &r = results[variant.name];
            r.ms.push_back(double(fields[1].toLongLong() - launchedAt) / 1e6);
            thisRound[variant.name] = r.ms.back();
            r.peakKb.push_back(fields[2].toDouble());
            r.residentKb.push_back(fields[3].toDouble());
        }
        for (const auto &[window, reference] : comparisons) {
            if (thisRound.count(window) && thisRound.count(reference))
                roundRatios[{window, reference}].push_back(thisRound[window] /
                                                           thisRound[reference]);
        }
    }
    std::printf("\nFresh process, launch to first paint on the %s platform (median of %d "
                "alternated rounds)\n",
                qUtf8Printable(QGuiApplication::platformName()), rounds);
    std::printf("%-22s %9s %9s %12s %12s\n", "", "ms", "range", "VmHWM (KiB)", "VmRSS (KiB)");
    for (const Variant &variant : variants) {
        const ColdResult &r = results[variant.name];
        const auto [low, high] = std::minmax_element(r.ms.begin(), r.ms.end());
        std::printf("%-22s %9.2f %9.1f %12.0f %12.0f\n", variant.label, median(r.ms),
                    r.ms.empty() ? 0.0 : *high - *low, median(r.peakKb), median(r.residentKb));
    }
    for (const auto &[window, reference] : comparisons) {
        const ColdResult &w = results[window];
        const ColdResult &r = results[reference];
        if (median(r.ms) > 0 && median(r.residentKb) > 0)
            std::printf("%s / %s: time %.2f (median of the rounds' own ratios %.2f), VmRSS "
                        "%.2f, VmHWM %.2f\n",
                        std::strcmp(window, "form1") == 0 ? "main" : window, reference,
                        median(w.ms) / median(r.ms), median(roundRatios[{window, reference}]),
                        median(w.residentKb) / median(r.residentKb),
                        median(w.peakKb) / median(r.peakKb));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // On the desktop's display when there is one (as a user starts the
    // program), else off screen; the children inherit the choice.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Messages of missing pictures and the like would only blur the figures.
    qputenv("QT_LOGGING_RULES", "qt.svg.warning=false");

    const char *cold = nullptr;
    const char *grab = nullptr;
    const char *writePiecesTo = nullptr;
    bool split = false;
    int rounds = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cold=", 7) == 0)
            cold = argv[i] + 7;
        else if (std::strncmp(argv[i], "--grab=", 7) == 0)
            grab = argv[i] + 7;
        else if (std::strncmp(argv[i], "--pieces=", 9) == 0)
            piecesFile = argv[i] + 9;
        else if (std::strncmp(argv[i], "--write-pieces=", 15) == 0)
            writePiecesTo = argv[i] + 15;
        else if (std::strcmp(argv[i], "--split") == 0)
            split = true;
        else if (std::strncmp(argv[i], "--cold_rounds=", 14) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 14));
    }
    for (const Variant &variant : variants) {
        if (cold && variant.fontconfigFirst && std::strcmp(cold, variant.name) == 0)
            fontconfigRead = readFontconfig();
    }
    QApplication application(argc, argv);
    if (cold)
        return coldStartup(cold, grab, split);
    if (writePiecesTo)
        return writePieces(QString::fromLocal8Bit(writePiecesTo)) ? 0 : 1;

    // Our own option is not the benchmark library's.
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cold_rounds=", 14) != 0)
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    reportColdStartups(QCoreApplication::applicationFilePath(), rounds);
    return 0;
}
