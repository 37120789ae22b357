// The device built on a worker thread: nothing waits for it, calls arrive in order.
#include "deferredmididevice.h"
#include "recordingmididevice.h"

#include <QTest>

#include <atomic>
#include <future>
#include <thread>

// DeferredMidiDevice takes a factory for the real device, either run at once on another thread or
// held until start().
class TestDeferredMidiDevice : public QObject
{
    Q_OBJECT

private slots:
    void buildsOnAnotherThreadAndForwardsInOrder();
    void unusedDeviceIsStillBuiltAndDeleted();
    void callsBeforeTheDeviceIsBuiltWaitInOrder();
    void startLaterWaitsForStart();
    void startLaterNeverStartedBuildsNothing();
    void startLaterDeviceStartsWhenNeeded();
    void waitingCallsReachTheDeviceWithoutAnotherCall();
};

void TestDeferredMidiDevice::buildsOnAnotherThreadAndForwardsInOrder()
{
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::thread::id builtOn;
    // Both are written by the factory thread and read only after device() has returned the built
    // device.
    RecordingMidiDevice *recording = nullptr;

    // The factory cannot finish before the constructor has returned and the gate is opened.
    DeferredMidiDevice deferred([&]() -> std::unique_ptr<MidiDevice> {
        opened.wait();
        builtOn = std::this_thread::get_id();
        auto device = std::make_unique<RecordingMidiDevice>(true);
        device->trackLength = 1920;
        device->trackPosition = 480;
        recording = device.get();
        return device;
    });
    gate.set_value();
    deferred.device(); // waits for it

    deferred.setDeviceType(QStringLiteral("sequencer"));
    deferred.setFileName(QStringLiteral("/opt/duomori/doraemon.mid"));
    deferred.command(QStringLiteral("open"));
    deferred.command(QStringLiteral("play"));
    QCOMPARE(deferred.length(), 1920);
    QCOMPARE(deferred.position(), 480);
    deferred.command(QStringLiteral("close"));

    // The factory ran on a thread other than the test's.
    QVERIFY(builtOn != std::this_thread::get_id());
    QVERIFY(recording);
    // Every call reaches the device in order, the queries included.
    const QStringList expected{"type sequencer", "file /opt/duomori/doraemon.mid", "open", "play", "length",
                               "position", "close"};
    QCOMPARE(recording->calls, expected);
    // device() hands back the very object the factory built.
    QCOMPARE(&deferred.device(), static_cast<MidiDevice *>(recording));
}

void TestDeferredMidiDevice::unusedDeviceIsStillBuiltAndDeleted()
{
    // Counts live instances through the referenced int, up on construction and down on
    // destruction.
    class CountedDevice : public RecordingMidiDevice
    {
    public:
        explicit CountedDevice(int &alive) : alive(alive) { ++alive; }
        ~CountedDevice() override { --alive; }
        int &alive;
    };
    int alive = 0;
    bool built = false;
    {
        DeferredMidiDevice deferred([&]() -> std::unique_ptr<MidiDevice> {
            built = true;
            return std::make_unique<CountedDevice>(alive);
        });
    }
    // Nothing was ever called, yet leaving the block ran the factory. alive at 0 then shows the
    // built device was deleted again.
    QVERIFY(built);
    QCOMPARE(alive, 0);
}

void TestDeferredMidiDevice::callsBeforeTheDeviceIsBuiltWaitInOrder()
{
    std::promise<void> gate;
    std::shared_future<void> building = gate.get_future().share();
    RecordingMidiDevice *recording = nullptr;
    DeferredMidiDevice deferred([&]() -> std::unique_ptr<MidiDevice> {
        building.wait();
        auto device = std::make_unique<RecordingMidiDevice>(true);
        device->trackLength = 100;
        device->trackPosition = 100;
        recording = device.get();
        return device;
    });

    // Nothing blocks while the device is being built, and the first tune
    // does not count as over.
    deferred.setDeviceType(QStringLiteral("sequencer"));
    deferred.setFileName(QStringLiteral("/opt/duomori/doraemon.mid"));
    deferred.command(QStringLiteral("open"));
    deferred.command(QStringLiteral("play"));
    // Before the device exists the length reported exceeds the position, so a poll testing
    // position >= length does not move on.
    QVERIFY(deferred.length() > deferred.position());
    QVERIFY(!deferred.ready());

    gate.set_value();
    // QTRY_VERIFY keeps polling until the builder thread has finished.
    QTRY_VERIFY(deferred.ready());
    // The queued calls replay in order. The length and position queries made before building are
    // absent, because they were answered without the device.
    QCOMPARE(recording->calls,
             (QStringList{"type sequencer", "file /opt/duomori/doraemon.mid", "open", "play"}));
    QCOMPARE(deferred.length(), 100);
    QCOMPARE(deferred.position(), 100);
}

void TestDeferredMidiDevice::startLaterWaitsForStart()
{
    // Atomic because the factory would write it on another thread while the test reads it.
    std::atomic<bool> built = false;
    RecordingMidiDevice *recording = nullptr;
    DeferredMidiDevice deferred(
        [&]() -> std::unique_ptr<MidiDevice> {
            built = true;
            auto device = std::make_unique<RecordingMidiDevice>(true);
            recording = device.get();
            return device;
        },
        DeferredMidiDevice::Start::Later);

    deferred.setFileName(QStringLiteral("/opt/duomori/doraemon.mid"));
    deferred.command(QStringLiteral("open"));
    deferred.command(QStringLiteral("play"));
    QVERIFY(deferred.length() > deferred.position());
    // Gives the factory time to run if anything had started it.
    QTest::qWait(50);
    QVERIFY(!built);
    QVERIFY(!deferred.ready());

    deferred.start();
    deferred.start(); // a second start changes nothing
    QTRY_VERIFY(deferred.ready());
    // Once started, the device gets the queued calls in order, setFileName first because no type
    // was ever set.
    QCOMPARE(recording->calls, (QStringList{"file /opt/duomori/doraemon.mid", "open", "play"}));
}

void TestDeferredMidiDevice::startLaterNeverStartedBuildsNothing()
{
    bool built = false;
    {
        DeferredMidiDevice deferred(
            [&]() -> std::unique_ptr<MidiDevice> {
                built = true;
                return std::make_unique<RecordingMidiDevice>(true);
            },
            DeferredMidiDevice::Start::Later);
        // Destroyed with only a close queued and no start, the device never runs the factory.
        deferred.command(QStringLiteral("close")); // exit before the window ever painted
    }
    QVERIFY(!built);
}

void TestDeferredMidiDevice::startLaterDeviceStartsWhenNeeded()
{
    RecordingMidiDevice *recording = nullptr;
    DeferredMidiDevice deferred(
        [&]() -> std::unique_ptr<MidiDevice> {
            auto device = std::make_unique<RecordingMidiDevice>(true);
            recording = device.get();
            return device;
        },
        DeferredMidiDevice::Start::Later);
    deferred.command(QStringLiteral("open"));
    // Asking for the device itself must not wait for a start that never comes.
    MidiDevice &built = deferred.device();
    QCOMPARE(&built, static_cast<MidiDevice *>(recording));
    // The queued open had already reached the device when device() returned.
    QCOMPARE(recording->calls, QStringList{"open"});
}

void TestDeferredMidiDevice::waitingCallsReachTheDeviceWithoutAnotherCall()
{
    // Music turned off while the synthesiser is still being built, and nothing calls the
    // device after that (the end poll leaves it alone): the pause must still reach it.
    std::promise<void> gate;
    std::shared_future<void> building = gate.get_future().share();
    std::atomic<bool> paused = false;
    DeferredMidiDevice deferred([&]() -> std::unique_ptr<MidiDevice> {
        building.wait();
        auto device = std::make_unique<RecordingMidiDevice>();
        // Runs on whichever thread forwards the queued calls, hence the atomic flag.
        device->onCommand = [&paused](const QString &command) {
            if (command == QLatin1String("pause"))
                paused = true;
        };
        return device;
    });
    deferred.command(QStringLiteral("open"));
    deferred.command(QStringLiteral("play"));
    deferred.command(QStringLiteral("pause"));

    gate.set_value();
    // Waits without any further call on deferred: the queue is drained by the building side alone.
    QTRY_VERIFY(paused);
    // ready() yields the built device, cast back here to its recording type.
    const auto *recording = static_cast<RecordingMidiDevice *>(deferred.ready());
    QCOMPARE(recording->calls, (QStringList{"open", "play", "pause"}));
}

QTEST_APPLESS_MAIN(TestDeferredMidiDevice)
#include "tst_deferredmididevice.moc"
