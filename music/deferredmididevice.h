// A MIDI device built on a worker thread while the program goes on; calls made meanwhile wait in a queue.
#pragma once

#include "mididevice.h"

#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <vector>

// Until the device is built, settings and commands are kept in order and
// handed over once it is there, and a track counts as not yet over (its
// length is unknown): the window can show itself without waiting for the
// synthesiser, and the end poll never skips the first tune. Loading the soundfont alone takes
// some 44 ms (bench/README.md, "Where the start-up time goes", step 1).
class DeferredMidiDevice final : public MidiDevice
{
public:
    using Factory = std::function<std::unique_ptr<MidiDevice>()>;
    enum class Start { Now, Later };

    // Starts `make` on a worker thread and returns at once; with Later, not
    // before start() (or the first call that must wait for the device).
    explicit DeferredMidiDevice(Factory make, Start when = Start::Now);
    ~DeferredMidiDevice() override;

    // Starts building the device on a worker thread, unless it has begun already.
    void start();

    void setDeviceType(const QString &type) override;
    void setFileName(const QString &path) override;
    void command(const QString &command) override;
    qint32 length() override;
    qint32 position() override;

    // The device itself, waiting for it to be built.
    MidiDevice &device();
    // The device if it is built by now (the waiting calls handed over), else null.
    MidiDevice *ready();

private:
    void handOver();

    Factory make;
    std::future<std::unique_ptr<MidiDevice>> pending;
    std::unique_ptr<MidiDevice> built;
    std::vector<std::function<void(MidiDevice &)>> waiting;
};
