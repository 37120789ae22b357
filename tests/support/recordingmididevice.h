// A MIDI device that records what it is told and reports a length and position the test sets.
#pragma once

#include "mididevice.h"

#include <QStringList>

#include <functional>

class RecordingMidiDevice : public MidiDevice
{
public:
    // With recordQueries, every length and position query is a line of
    // `calls` too; otherwise only the commands and settings are.
    explicit RecordingMidiDevice(bool recordQueries = false) : recordQueries(recordQueries) {}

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
        if (recordQueries)
            calls << QStringLiteral("length");
        return trackLength;
    }
    qint32 position() override
    {
        if (recordQueries)
            calls << QStringLiteral("position");
        return trackPosition;
    }

    const bool recordQueries;
    QStringList calls;
    qint32 trackLength = 1000;
    qint32 trackPosition = 0;
    std::function<void(const QString &)> onCommand;
};
