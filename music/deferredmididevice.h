// A MIDI device built on a worker thread while the program goes on; calls made meanwhile wait in a queue.
#pragma once

#include "mididevice.h"

#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

// Until the device is built, settings and commands are kept in order and
// handed over, on the worker thread, the moment it is there, and a track
// counts as not yet over (its length is unknown): the window can show itself
// without waiting for the synthesiser, the end poll never skips the first
// tune, and a "pause" sent early silences the device as soon as it exists.
// Loading the soundfont alone takes some 44 ms (bench/README.md, "Where the
// start-up time goes", step 1).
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
    void build(const Factory &make);
    // Runs `call` on the device if it is built, else keeps it for the hand-over.
    void forward(std::function<void(MidiDevice &)> call);

    Factory make;
    std::future<void> pending;
    // Guards `built` and `waiting` between the worker's hand-over and the calls of the program.
    std::mutex handOverLock;
    std::unique_ptr<MidiDevice> built;
    std::vector<std::function<void(MidiDevice &)>> waiting;
};
