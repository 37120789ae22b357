// Checks a MIDI file's layout before FluidSynth reads it: FluidSynth 2.3 can loop for ever on a malformed one.
#pragma once

#include <QByteArray>

// True when `file` is a standard MIDI file whose header, tracks and events all lie where they say,
// so that FluidSynth's reader stays in step with it from the first track to the last.
//
// FluidSynth reads the file in the audio thread, and its reader never returns from some malformed
// layouts (a chunk other than a track where a track is expected, with a length it takes as
// negative); a division or a tempo of 0 would leave the position stuck for ever. Such a file
// would freeze the music, and the game with it, so it is refused here. The check is stricter
// than FluidSynth, never looser: well-formed files pass, anything doubtful is refused.
bool isWellFormedMidiFile(const QByteArray &file);
