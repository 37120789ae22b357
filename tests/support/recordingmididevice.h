// A MIDI device that records what it is told and reports a length and position the test sets.
#pragma once

#include "mididevice.h"

#include <QStringList>

class RecordingMidiDevice : public MidiDevice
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
    qint32 length() override { return trackLength; }
    qint32 position() override { return trackPosition; }

    QStringList calls;
    qint32 trackLength = 1000;
    qint32 trackPosition = 0;
    std::function<void(const QString &)> onCommand;
};
