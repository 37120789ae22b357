// A MIDI device built on a worker thread while the program starts; the first call waits for it.
#pragma once

#include "mididevice.h"

#include <functional>
#include <future>
#include <memory>

class DeferredMidiDevice final : public MidiDevice
{
public:
    using Factory = std::function<std::unique_ptr<MidiDevice>()>;

    // Starts `make` on a worker thread and returns at once.
    explicit DeferredMidiDevice(Factory make);
    ~DeferredMidiDevice() override;

    void setDeviceType(const QString &type) override;
    void setFileName(const QString &path) override;
    void command(const QString &command) override;
    qint32 length() override;
    qint32 position() override;

    // The device itself, once built (waits for it the first time).
    MidiDevice &device();

private:
    std::future<std::unique_ptr<MidiDevice>> pending;
    std::unique_ptr<MidiDevice> built;
};
