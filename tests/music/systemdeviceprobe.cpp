// Helper process for tst_systemdevice: drives the game's MIDI device and prints what it saw on stdout.
// Usage: music_systemdevice_probe <tune.mid> <missing.mid>
#include "fluidsynthdevice.h"
#include "systemmididevice.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    const QString tune = QString::fromLocal8Bit(argv[1]);
    const QString missing = QString::fromLocal8Bit(argv[2]);

    std::unique_ptr<DeferredMidiDevice> device = makeSystemMidiDevice();
    const auto *fluid = dynamic_cast<FluidSynthDevice *>(&device->device());
    std::printf("sound: %s\n", fluid && fluid->hasSound() ? "yes" : "no");

    device->command(QStringLiteral("close"));  // nothing open yet
    device->command(QStringLiteral("play"));
    device->setDeviceType(QStringLiteral("sequencer"));
    device->setFileName(tune);
    device->command(QStringLiteral("open"));
    device->command(QStringLiteral("play"));
    device->command(QStringLiteral("pause"));  // not a command the device knows: ignored

    // Polled like the game's end poll, with a deadline far beyond the tune's length.
    bool sawItMove = false;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        const qint32 length = device->length();
        const qint32 position = device->position();
        sawItMove = sawItMove || (position > 0 && position < length);
        ended = position >= length;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("moved: %s\n", sawItMove ? "yes" : "no");
    std::printf("ended: %s\n", ended ? "yes" : "no");

    device->command(QStringLiteral("close"));
    device->setFileName(missing);
    device->command(QStringLiteral("open"));
    device->command(QStringLiteral("play"));
    std::printf("missing: %d %d\n", device->length(), device->position());
    device->command(QStringLiteral("close"));
    device->command(QStringLiteral("close"));
    return 0;
}
