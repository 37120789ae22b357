// A MIDI device built on a worker thread while the program goes on; calls made meanwhile wait in a queue.
#include "deferredmididevice.h"

#include <limits>
#include <utility>

DeferredMidiDevice::DeferredMidiDevice(Factory make, Start when) : make(std::move(make))
{
    if (when == Start::Now)
        start();
}

void DeferredMidiDevice::start()
{
    // std::exchange empties `make`, so any later start() or device() finds it null and launches
    // nothing more.
    if (make)
        pending = std::async(std::launch::async, [this, make = std::exchange(make, nullptr)] { build(make); });
}

DeferredMidiDevice::~DeferredMidiDevice()
{
    if (pending.valid())
        pending.wait(); // the device is then deleted with `built`, on this thread
}

void DeferredMidiDevice::build(const Factory &make)
{
    // The factory runs outside the lock, so the program's calls keep queueing instead of blocking
    // while the device is built.
    std::unique_ptr<MidiDevice> device = make();
    std::lock_guard lock(handOverLock);
    // Queued calls run under the lock before `built` is set, so a forward() arriving meanwhile
    // waits, then runs after them in order.
    for (const auto &call : waiting)
        call(*device);
    waiting.clear();
    built = std::move(device);
}

MidiDevice &DeferredMidiDevice::device()
{
    start();
    if (pending.valid())
        pending.wait();
    // Once the wait returns, the hand-over has finished, so ready() yields what the factory built.
    return *ready();
}

MidiDevice *DeferredMidiDevice::ready()
{
    std::lock_guard lock(handOverLock);
    return built.get();
}

void DeferredMidiDevice::forward(std::function<void(MidiDevice &)> call)
{
    std::lock_guard lock(handOverLock);
    if (built)
        call(*built);
    else
        waiting.push_back(std::move(call));
}

void DeferredMidiDevice::setDeviceType(const QString &type)
{
    forward([type](MidiDevice &d) { d.setDeviceType(type); });
}

void DeferredMidiDevice::setFileName(const QString &path)
{
    forward([path](MidiDevice &d) { d.setFileName(path); });
}

void DeferredMidiDevice::command(const QString &command)
{
    forward([command](MidiDevice &d) { d.command(command); });
}

qint32 DeferredMidiDevice::length()
{
    std::lock_guard lock(handOverLock);
    // An unbuilt device reports the largest length and position 0, so the end poll never takes the
    // first tune for finished.
    return built ? built->length() : std::numeric_limits<qint32>::max();
}

qint32 DeferredMidiDevice::position()
{
    std::lock_guard lock(handOverLock);
    return built ? built->position() : 0;
}
