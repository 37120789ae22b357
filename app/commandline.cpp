// The program's command line: --help, --version and --no-music; anything else is a usage error.
#include "commandline.h"

#include <QCoreApplication>

#include <cstdio>

// The option is built in the initialiser list so that it exists when the constructor body adds it
// to the parser and later when noMusic() tests it.
CommandLine::CommandLine(const QStringList &arguments)
    : noMusicOption(QStringLiteral("no-music"), QStringLiteral("這次不播放背景音樂（Ctrl+M 記住的選擇不變）。"))
{
    parser.setApplicationDescription(QStringLiteral("Duomori：記憶翻牌遊戲。遊戲中按 Ctrl+M 關閉或打開背景音樂。"));
    // --help-all is tested by name further down, since only the --help option is returned here.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOption(noMusicOption);

    // parse() rather than process(): process() would print and exit on an error, while this keeps
    // the error text for reply() and answer().
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());

    // An error wins over everything else: "--help extra" is a usage error, not a request for help.
    if (!error.isEmpty())
        request_ = Request::UsageError;
    else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        request_ = Request::Help;
    else if (parser.isSet(version))
        request_ = Request::Version;
}

bool CommandLine::noMusic() const
{
    return request_ == Request::Play && parser.isSet(noMusicOption);
}

bool CommandLine::helpAll() const
{
    return request_ == Request::Help && parser.isSet(QStringLiteral("help-all"));
}

QString CommandLine::reply() const
{
    switch (request_) {
    case Request::Play:
        break;
    case Request::Help:
        return parser.helpText();
    case Request::Version:
        // Adjacent string literals join the build's DUOMORI_VERSION into one literal.
        return QStringLiteral("duomori " DUOMORI_VERSION "\n");
    case Request::UsageError:
        return QStringLiteral("duomori: %1\n").arg(error) + parser.helpText();
    }
    return {};
}

int CommandLine::answer()
{
    // Only QCommandLineParser::process() lists Qt's options, those the running application knows.
    if (helpAll()) {
        QCoreApplication::setApplicationVersion(QStringLiteral(DUOMORI_VERSION));
        // process() prints the full help through the running application's parser and ends the
        // program, so the lines after it do not run.
        parser.process(*QCoreApplication::instance());
    }
    const QByteArray text = reply().toLocal8Bit();
    // Converted to the local 8-bit encoding for the console.
    std::fputs(text.constData(), request_ == Request::UsageError ? stderr : stdout);
    return request_ == Request::UsageError ? UsageErrorStatus : 0;
}
