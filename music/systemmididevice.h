// The game's MIDI device: FluidSynth on the machine's sound output, silent when it cannot sound.
#pragma once

#include "deferredmididevice.h"

#include <memory>

// The machine's sound output with the best soundfont found, or silence. It is built on a worker
// thread, at once or from start(); calls made meanwhile wait in order.
std::unique_ptr<DeferredMidiDevice> makeSystemMidiDevice(
    DeferredMidiDevice::Start when = DeferredMidiDevice::Start::Now);
