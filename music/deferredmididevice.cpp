// A MIDI device built on a worker thread while the program starts; the first call waits for it.
#include "deferredmididevice.h"

DeferredMidiDevice::DeferredMidiDevice(Factory make)
    : pending(std::async(std::launch::async, std::move(make)))
{
}

DeferredMidiDevice::~DeferredMidiDevice()
{
    if (pending.valid())
        pending.wait();  // the device is then deleted with `pending`, on this thread
}

MidiDevice &DeferredMidiDevice::device()
{
    if (!built)
        built = pending.get();
    return *built;
}

void DeferredMidiDevice::setDeviceType(const QString &type)
{
    device().setDeviceType(type);
}

void DeferredMidiDevice::setFileName(const QString &path)
{
    device().setFileName(path);
}

void DeferredMidiDevice::command(const QString &command)
{
    device().command(command);
}

qint32 DeferredMidiDevice::length()
{
    return device().length();
}

qint32 DeferredMidiDevice::position()
{
    return device().position();
}
