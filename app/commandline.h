// The program's command line: --help, --version and --no-music; anything else is a usage error.
#pragma once

#include <QCommandLineParser>
#include <QStringList>

class CommandLine
{
public:
    enum class Request { Play, Help, Version, UsageError };
    // Exit status of a usage error, as GNU tools give it.
    static constexpr int UsageErrorStatus = 2;

    // `arguments` start with the program's path.
    explicit CommandLine(const QStringList &arguments);

    Request request() const { return request_; }
    // --no-music: this run starts silent; the remembered choice stays as it is.
    bool noMusic() const;
    // --help-all: the help with Qt's own options too.
    bool helpAll() const;

    // What a request other than Play prints: the help or the version for standard output, or a
    // one-line error and the usage for standard error. The usage names the program as the
    // running QCoreApplication was started.
    QString reply() const;
    // Prints reply() where it belongs and returns the exit status: 0, or UsageErrorStatus. For
    // --help-all the running application's parser prints the help with Qt's own options and
    // ends the program (status 0).
    int answer();

private:
    QCommandLineParser parser;
    QCommandLineOption noMusicOption;
    Request request_ = Request::Play;
    QString error;
};
