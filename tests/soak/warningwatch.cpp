// Catches the warnings Qt and the game print while the soak runs: a healthy game prints none.
#include "warningwatch.h"

#include <QtGlobal>

#include <utility>

namespace {

QtMessageHandler previous = nullptr;
QString firstWarning;

void keepWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type != QtDebugMsg && type != QtInfoMsg && firstWarning.isEmpty())
        firstWarning = message;
    if (previous)
        previous(type, context, message);
}

} // namespace

WarningWatch::WarningWatch()
{
    firstWarning.clear();
    previous = qInstallMessageHandler(keepWarning);
}

WarningWatch::~WarningWatch()
{
    qInstallMessageHandler(previous);
}

QString WarningWatch::take()
{
    return std::exchange(firstWarning, QString());
}
