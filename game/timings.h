// The game's timings, in milliseconds: the preview's pace, the clock's tick, the music's poll.
#pragma once

namespace Timings {

// Timer2: from the end of one preview step to the start of the next.
constexpr int PreviewStepMs = 100;
// How long each card stays face up during the preview (the wait inside a step).
constexpr int PreviewWaitMs = 200;
// Timer1: the time display's tick.
constexpr int ClockTickMs = 1000;
// Timer3: how often the music checks whether its tune has ended.
constexpr int MusicPollMs = 250;
// After the window's first paint, the time the display server is given to show it before the
// faces and the synthesiser take the processor: 10 ms off the start-up on two cores (bench/README.md,
// "Where the start-up time goes", step 4). The faces are first needed by the preview's first step.
constexpr int FirstPaintSettleMs = 30;

} // namespace Timings
