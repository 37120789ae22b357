// The game's MIDI device: FluidSynth on the machine's sound output, silent when it cannot sound.
#include "systemmididevice.h"

#include "fluidsynthdevice.h"
#include "soundfontchoice.h"

std::unique_ptr<DeferredMidiDevice> makeSystemMidiDevice(DeferredMidiDevice::Start when)
{
    // Loading the soundfont and opening the sound device take tens of milliseconds:
    // the program goes on meanwhile instead of waiting for them.
    return std::make_unique<DeferredMidiDevice>(
        []() -> std::unique_ptr<MidiDevice> {
            return std::make_unique<FluidSynthDevice>(FluidSynthDevice::Output::Speakers,
                                                      soundFontCandidates());
        },
        when);
}
