// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "classroom/commands.h"
#include "core/morsecommand.h"
#include "finder/commandline.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>
#include <vector>

namespace app {

namespace {

// Reads the arguments before any application object exists and decides between answering on the
// console and opening the window. runCommandLine builds a CommandLine, whose constructor parses
// and picks the command asked for; answer() then tries help, version, usage errors and the
// command's run function, in that order. An empty optional passed back to the caller means that
// the window should open. The table in commands() feeds the parser, the checks between options and
// the usage text, so a new row takes effect in all three.
const QString programName = QStringLiteral("kryu71");
const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");

// Qt's own options, read by QApplication when the window starts. They are
// known here so that they are not taken for mistakes; the flag says whether
// the option takes a value.
struct ToolkitOption
{
    const char *name;
    bool takesValue;
};
// Names stand without dashes. The flag matters to the parser: were "platform" marked false, the
// "offscreen" in "-platform offscreen" would be left as a stray word and refused.
constexpr ToolkitOption toolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"title", true},           {"name", true},
    {"visual", true},          {"style", true},
    {"stylesheet", true},      {"qmljsdebugger", true},
    {"dialogs", true},         {"fontengine", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"testability", false},
};

QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), helpName},
                              QStringLiteral("показать эту справку и выйти."));
}

QCommandLineOption versionOption()
{
    return QCommandLineOption({QStringLiteral("v"), versionName},
                              QStringLiteral("показать версию программы и выйти."));
}

// Every option the line knows: ours first, then Qt's.
QList<QCommandLineOption> knownOptions()
{
    QList<QCommandLineOption> options{helpOption(), versionOption()};
    for (const Command &command : commands())
        options.append(command.options);
    for (const ToolkitOption &toolkit : toolkitOptions) {
        const QString name = QString::fromLatin1(toolkit.name);
        // A non-empty value name is what makes QCommandLineOption expect a value, and takesValue()
        // tests the same thing; the option's own name serves for it.
        options.append(toolkit.takesValue ? QCommandLineOption(name, QString(), name)
                                          : QCommandLineOption(name));
    }
    return options;
}

bool takesValue(const QCommandLineOption &option)
{
    return !option.valueName().isEmpty();
}

// "--find ТЕКСТ", "-h, --help".
QString spelled(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    QString text = names.join(QStringLiteral(", "));
    if (takesValue(option))
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

// The option's name in an argument ("--find=CC" → "find"); empty when the
// argument is not an option.
QString optionName(const QString &argument)
{
    // A lone "-" is too short to be an option. "--" passes this test but leaves an empty name
    // below, so callers see it as no option too.
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
        return {};
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // For "--find=CC" the name is "find=CC" here and '=' is at 4, so left(4) gives "find". Without
    // '=' indexOf gives -1, and left() with a negative length returns the whole name.
    return name.left(name.indexOf(QLatin1Char('=')));
}

// Repeats the dashes as they were typed, so that an error message quotes the user's own spelling.
QString dashes(const QString &argument)
{
    return argument.startsWith(QLatin1String("--")) ? QStringLiteral("--") : QStringLiteral("-");
}

} // namespace

const QList<Command> &commands()
{
    // Built on the first call and constant afterwards, so pointers to its rows stay valid.
    // CommandLine keeps such a pointer in asked and compares rows by address, which a table
    // returned by value would break.
    static const QList<Command> table{
        // A signal by its code or by words of its meaning.
        {{finder::findOption()}, &finder::runFindCommand, true, false},
        // A text's hoists, the flag chart, flash cards and signal lists.
        {classroom::hoistOptions(), &classroom::runHoistCommand, false, true},
        {classroom::chartOptions(), &classroom::runChartCommand, false, true},
        {classroom::cardsOptions(), &classroom::runCardsCommand, true, true},
        {classroom::listOptions(), &classroom::runListCommand, true, true},
        // A text in Morse, printed and written as a tone.
        {morse::morseOptions(), &morse::runMorseCommand, true, false},
    };
    return table;
}

QString usageText()
{
    QString text = QStringLiteral("Использование:\n"
                                  "  %1                 открыть окно программы\n")
                       .arg(programName);
    // Gathered afresh rather than taken from knownOptions(), which would list each Qt option;
    // those get a single sentence at the end.
    QList<QCommandLineOption> options;
    for (const Command &command : commands())
        options.append(command.options);
    options.append(helpOption());
    options.append(versionOption());
    text += QStringLiteral("\nПараметры:\n");
    for (const QCommandLineOption &option : options) {
        text += QStringLiteral("  ") + spelled(option) + QLatin1Char('\n');
        // A description may hold several lines; each gets the indent of its own.
        for (const QString &line : option.description().split(QLatin1Char('\n')))
            text += QStringLiteral("      ") + line + QLatin1Char('\n');
    }
    text += QStringLiteral(
        "\nПараметры Qt (-platform, -style и другие) действуют, когда открывается окно.\n"
        "\nКод завершения: 0 — готово (сигнал найден), 1 — ничего не найдено,\n"
        "2 — ошибка в вызове.\n");
    return text;
}

QString programVersion()
{
    // The macro must expand to a string literal, since QStringLiteral builds its string at compile
    // time.
    return QStringLiteral(KRYU71_VERSION);
}

CommandLine::CommandLine(const QStringList &arguments) : arguments(arguments)
{
    // Qt's own options are spelled with one dash and whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(knownOptions());
    // parse() only reports failure, where process() would print a message and end the program
    // itself. After a failure asked stays null, and problem() finds the reason.
    parsed = parser.parse(arguments);
    if (!parsed)
        return;
    for (const Command &command : commands()) {
        // The first match in table order wins, not the first typed. A second command on the line
        // is left for problem() to refuse.
        if (parser.isSet(command.options.first().names().first()) && !asked)
            asked = &command;
    }
}

// Works in two stages. After a failed parse it walks the raw arguments to find the one to blame;
// after a good parse it checks rules the parser does not know: one command at a time, modifiers
// only with their command, no stray words. Empty means the line is in order.
QString CommandLine::problem() const
{
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        const QList<QCommandLineOption> options = knownOptions();
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            const QString &argument = arguments[i];
            // Everything after a bare "--" is plain text to the parser, so no option error can lie
            // beyond it.
            if (argument == QLatin1String("--"))
                break;
            const QString name = optionName(argument);
            if (name.isEmpty())
                continue;
            if (unknown.contains(name))
                return QStringLiteral("Неизвестный параметр: %1").arg(dashes(argument) + name);
            for (const QCommandLineOption &option : options) {
                if (!option.names().contains(name))
                    continue;
                const bool withValue = argument.contains(QLatin1Char('='));
                // A value is missing only at the end of the line, since an earlier option takes
                // the next argument as its value. For "kryu71 --find" i is 1 and the size is 2, so
                // the option is reported.
                if (takesValue(option) && !withValue && i + 1 == arguments.size())
                    return QStringLiteral("Не указано значение параметра %1.")
                        .arg(dashes(argument) + name);
                if (!takesValue(option) && withValue)
                    return QStringLiteral("Параметру %1 не нужно значение.")
                        .arg(dashes(argument) + name);
            }
        }
        // Reached when the parser refused the line but no single argument explains it.
        return QStringLiteral("Не удалось разобрать параметры.");
    }
    for (const Command &command : commands()) {
        const bool leads = &command == asked;
        // asked cannot be null in this branch: had any command's first option been set, the
        // constructor would have chosen a command.
        if (!leads && parser.isSet(command.options.first().names().first()))
            return QStringLiteral("Параметры --%1 и --%2 не задаются вместе.")
                .arg(asked->options.first().names().first(),
                     command.options.first().names().first());
        // Option 0 asks for the command and was dealt with above; the rest are modifiers, refused
        // unless their own command is the one asked for.
        for (qsizetype i = 1; i < command.options.size(); ++i) {
            const QString name = command.options[i].names().first();
            if (!leads && parser.isSet(name))
                return QStringLiteral("Параметр --%1 нужен вместе с --%2.")
                    .arg(name, command.options.first().names().first());
        }
    }
    // Without a command no word is accepted either, so "kryu71 cd" is an error and does not open
    // the window.
    if (!parser.positionalArguments().isEmpty() && !(asked && asked->takesWords))
        return QStringLiteral("Лишний аргумент: %1").arg(parser.positionalArguments().first());
    return {};
}

int CommandLine::usageError(QTextStream &err, const QString &problem) const
{
    err << programName << ": " << problem << "\n\n" << usageText();
    err.flush();
    return exitUsage;
}

std::optional<int> CommandLine::answer(const QString &dataFolder, QTextStream &out,
                                       QTextStream &err) const
{
    // Comes before problem(), so that a line which parses but breaks the other rules, such as two
    // commands together with --help, still gets the usage and exit code 0. Help also wins over
    // version.
    if (parsed && parser.isSet(helpName)) {
        out << usageText();
        out.flush();
        return exitDone;
    }
    if (parsed && parser.isSet(versionName)) {
        out << programName << ' ' << programVersion() << '\n';
        out.flush();
        return exitDone;
    }
    if (const QString text = problem(); !text.isEmpty())
        return usageError(err, text);
    if (!asked)
        return std::nullopt;
    const int code = asked->run(parser, dataFolder, out, err);
    // A command may find its own values wrong only once it runs; the usage then follows whatever
    // it wrote. Its other codes pass through untouched.
    if (code == exitUsage) {
        err << '\n' << usageText();
        err.flush();
    }
    return code;
}

std::optional<int> runCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line(arguments);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const Command *command = line.command();
    // With no command answer() never reaches a run function, so the data folder may stay empty and
    // no application is made.
    if (!command)
        return line.answer(QString(), out, err);

    // The application the command needs, for the program's folder and, when
    // it draws, for fonts on the offscreen platform.
    std::vector<QByteArray> kept;
    for (int i = 0; i < argc; ++i)
        kept.emplace_back(argv[i]);
    // A platform given with -platform is kept; otherwise offscreen lets the command draw with no
    // display present.
    if (command->needsGui && !arguments.contains(QStringLiteral("-platform"))) {
        kept.emplace_back("-platform");
        kept.emplace_back("offscreen");
    }
    // Addresses are taken only once kept has stopped growing, since growth may move its elements.
    // Qt goes on using this array, so kept, pointers and count are declared before the application
    // and outlive it.
    std::vector<char *> pointers;
    for (QByteArray &argument : kept)
        pointers.push_back(argument.data());
    // argv ends with a null pointer by convention; count, taken from kept, leaves it out.
    pointers.push_back(nullptr);
    int count = int(kept.size());
    std::unique_ptr<QCoreApplication> application;
    if (command->needsGui)
        application = std::make_unique<QGuiApplication>(count, pointers.data());
    else
        application = std::make_unique<QCoreApplication>(count, pointers.data());
    // applicationDirPath() needs the application object, which also stays alive until the command
    // has returned.
    return line.answer(QCoreApplication::applicationDirPath() + QStringLiteral("/Data"), out, err);
}

} // namespace app
