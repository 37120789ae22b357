// A fake MIDI device for the music tests: records every call as one line, answers queries as told.
#pragma once

#include "mididevice.h"

#include <QStringList>

#include <functional>

class RecordingDevice : public MidiDevice
{
public:
    void setDeviceType(const QString &type) override { calls << QStringLiteral("type ") + type; }
    void setFileName(const QString &path) override { calls << QStringLiteral("file ") + path; }
    void command(const QString &command) override
    {
        calls << command;
        if (onCommand)
            onCommand(command);
    }
    qint32 length() override
    {
        calls << QStringLiteral("length");
        return lengthValue;
    }
    qint32 position() override
    {
        calls << QStringLiteral("position");
        return positionValue;
    }

    QStringList calls;
    qint32 lengthValue = 0;
    qint32 positionValue = 0;
    std::function<void(const QString &)> onCommand;
};
