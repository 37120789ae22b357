// A MIDI device built on a worker thread while the program goes on; calls made meanwhile wait in a queue.
#include "deferredmididevice.h"

#include <chrono>
#include <limits>
#include <utility>

DeferredMidiDevice::DeferredMidiDevice(Factory make, Start when) : make(std::move(make))
{
    if (when == Start::Now)
        start();
}

void DeferredMidiDevice::start()
{
    if (make)
        pending = std::async(std::launch::async, std::exchange(make, nullptr));
}

DeferredMidiDevice::~DeferredMidiDevice()
{
    if (pending.valid())
        pending.wait(); // the device is then deleted with `pending`, on this thread
}

void DeferredMidiDevice::handOver()
{
    built = pending.get();
    for (const auto &call : waiting)
        call(*built);
    waiting.clear();
}

MidiDevice &DeferredMidiDevice::device()
{
    if (!built) {
        start();
        handOver();
    }
    return *built;
}

MidiDevice *DeferredMidiDevice::ready()
{
    if (!built && pending.valid() && pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        handOver();
    return built.get();
}

void DeferredMidiDevice::setDeviceType(const QString &type)
{
    if (MidiDevice *device = ready())
        device->setDeviceType(type);
    else
        waiting.push_back([type](MidiDevice &d) { d.setDeviceType(type); });
}

void DeferredMidiDevice::setFileName(const QString &path)
{
    if (MidiDevice *device = ready())
        device->setFileName(path);
    else
        waiting.push_back([path](MidiDevice &d) { d.setFileName(path); });
}

void DeferredMidiDevice::command(const QString &command)
{
    if (MidiDevice *device = ready())
        device->command(command);
    else
        waiting.push_back([command](MidiDevice &d) { d.command(command); });
}

qint32 DeferredMidiDevice::length()
{
    MidiDevice *device = ready();
    return device ? device->length() : std::numeric_limits<qint32>::max();
}

qint32 DeferredMidiDevice::position()
{
    MidiDevice *device = ready();
    return device ? device->position() : 0;
}
