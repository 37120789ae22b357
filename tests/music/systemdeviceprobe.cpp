// Helper process for tst_systemdevice: drives the game's MIDI device and prints what it saw on stdout.
// Usage: music_systemdevice_probe <tune.mid> <missing.mid> <capture file of the sound device, or "">
#include "fluidsynthdevice.h"
#include "systemmididevice.h"

#include <QFileInfo>
#include <QString>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

void waitUntil(const std::function<bool()> &done, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    const QString tune = QString::fromLocal8Bit(argv[1]);
    const QString missing = QString::fromLocal8Bit(argv[2]);
    const QString capture = QString::fromLocal8Bit(argv[3]);
    const auto captured = [&capture] { return capture.isEmpty() ? 0 : QFileInfo(capture).size(); };

    std::unique_ptr<DeferredMidiDevice> device = makeSystemMidiDevice();
    // Every reading of the position goes through here, so a tune that a fast device plays through
    // between two polls still counts as seen under way if any reading caught it mid-tune.
    bool sawItMove = false;
    const auto positionNow = [&] {
        const qint32 position = device->position();
        sawItMove = sawItMove || (position > 0 && position < device->length());
        return position;
    };
    const auto *fluid = dynamic_cast<FluidSynthDevice *>(&device->device());
    std::printf("sound: %s\n", fluid && fluid->hasSound() ? "yes" : "no");

    device->command(QStringLiteral("close"));  // nothing open yet
    device->command(QStringLiteral("play"));
    device->setDeviceType(QStringLiteral("sequencer"));
    device->setFileName(tune);
    device->command(QStringLiteral("open"));
    device->command(QStringLiteral("play"));
    device->command(QStringLiteral("play"));  // a second play changes nothing

    // Paused once the tune is under way: it stands still, and no sound output runs at all.
    waitUntil([&] { return positionNow() > 0; }, std::chrono::seconds(10));
    device->command(QStringLiteral("pause"));
    const qint32 heldAt = positionNow();
    const qint64 capturedAtPause = captured();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const bool held = positionNow() == heldAt && captured() == capturedAtPause;
    std::printf("paused: %s\n", held ? "held" : "moved on");
    device->command(QStringLiteral("play"));
    waitUntil([&] { return positionNow() > heldAt; }, std::chrono::seconds(10));
    std::printf("played on: %s\n", positionNow() > heldAt ? "yes" : "no");
    if (!capture.isEmpty()) {
        waitUntil([&] { return captured() > capturedAtPause; }, std::chrono::seconds(10));
        std::printf("sound again: %s\n", captured() > capturedAtPause ? "yes" : "no");
    }

    // Polled like the game's end poll, with a deadline far beyond the tune's length.
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        ended = positionNow() >= device->length();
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
