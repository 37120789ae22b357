// The game's MIDI device: FluidSynth on the machine's sound output, silent when it cannot sound.
#include "deferredmididevice.h"
#include "fluidsynthdevice.h"
#include "soundfontchoice.h"

std::unique_ptr<MidiDevice> makeSystemMidiDevice()
{
    // Loading the soundfont and opening the sound device take tens of milliseconds:
    // they overlap with building the window instead of delaying it.
    return std::make_unique<DeferredMidiDevice>([]() -> std::unique_ptr<MidiDevice> {
        return std::make_unique<FluidSynthDevice>(FluidSynthDevice::Output::Speakers,
                                                  soundFontCandidates());
    });
}
