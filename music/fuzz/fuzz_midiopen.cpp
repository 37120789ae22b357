// Fuzz target: the MIDI device opening, playing and closing arbitrary bytes as a MIDI file.
#include "fluidsynthdevice.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FluidSynthDevice device(FluidSynthDevice::Output::Manual);
    static float left[256];
    static float right[256];

    device.openData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    device.command(QStringLiteral("play"));
    // A bounded stretch of playback: the file is read, and its first events are sent.
    for (int block = 0; block < 64; ++block) {
        device.render(256, left, right);
        if (device.position() >= device.length())
            break;
    }
    device.command(QStringLiteral("close"));
    return 0;
}
