#!/bin/sh
# Converts the ABC scores in this folder into the game's background tunes in music/.
# Not part of the build: run it by hand after editing a score, then commit the .mid files.
# The output is byte-for-byte reproducible (abc2midi writes no dates or random values).
# Needs abc2midi (Debian package abcmidi).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../../music" && pwd)
# The game's tunes, as music/tunes.cmake lists them.
tunes=$(sed -n 's/^set(DUOMORI_TUNES \(.*\))$/\1/p' "$out/tunes.cmake")
[ -n "$tunes" ] || { echo "compose.sh: no tune list in music/tunes.cmake" >&2; exit 1; }

for name in $tunes; do
    # -NGUI: chord names in the scores are for reading; the accompaniment is written out.
    log=$(abc2midi "$here/$name.abc" -o "$out/$name.mid" -NGUI 2>&1)
    # abc2midi reports bar-length and syntax mistakes as warnings but still exits 0.
    if printf '%s\n' "$log" | grep -Eiq 'warning|error'; then
        printf '%s\n' "$log" >&2
        echo "compose.sh: $name.abc has problems, see above" >&2
        exit 1
    fi
    echo "music/$name.mid"
done
