// The pace of a deal in play, in milliseconds: the preview's steps and the clock's tick.
#pragma once

namespace Timings {

// The preview timer: from the end of one preview step to the start of the next.
constexpr int PreviewStepMs = 100;
// How long each card stays face up during the preview (the wait inside a step).
constexpr int PreviewWaitMs = 200;
// The clock timer: the time display's tick.
constexpr int ClockTickMs = 1000;

} // namespace Timings
