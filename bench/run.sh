#!/usr/bin/env bash
# Measures the game's start-up time, memory and CPU side by side with a bare Qt window, FluidSynth's
# own player and lmemory, in private Xvfb displays and a PulseAudio null sink; prints a table.
# Usage: bench/run.sh [--quick] [--music] [--results FILE] [--baseline PROGRAM]
#                      (run by hand, never in CI; about 8.5 minutes)
#   --quick          3 runs of each figure instead of 10, as a smoke check (about 3 minutes)
#   --music          the music's sets instead: CPU against FluidSynth's player and the offline render,
#                    close on exit, and the captured output's onsets, dropouts (with every core kept
#                    busy) and change of tune (about 12 minutes; 5 minutes with --quick)
#   --results FILE   also keep the raw figures (JSON lines) in FILE
#   --baseline PROGRAM   another build of the game (an earlier commit's build/app/duomori) timed and
#                        measured beside this one at 100 %
# Start-up and memory are measured at 100 % and, beside it, at 200 % (QT_SCALE_FACTOR=2).
set -euo pipefail

bench=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$bench")
build_dir="$source_dir/build-bench"
runs=10
music=
results_copy=
baseline=

while [ $# -gt 0 ]; do
  case "$1" in
    --quick) runs=3 ;;
    --music) music=1 ;;
    --results) results_copy="$2"; shift ;;
    --baseline) baseline=$(realpath "$2"); shift ;;
    *) echo "usage: bench/run.sh [--quick] [--music] [--results FILE] [--baseline PROGRAM]" >&2; exit 2 ;;
  esac
  shift
done

packages=(
  build-essential cmake pkg-config qt6-base-dev libgl-dev libfluidsynth-dev libasound2-plugins
  fluidsynth fluid-soundfont-gm timgm6mb-soundfont fonts-noto-cjk
  xvfb python3 python3-xlib python3-pil python3-numpy python3-mido pulseaudio pulseaudio-utils lmemory
)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d /tmp/duomori-bench.XXXXXX)
pulse=
xvfb=
stop() {
  if [ -n "$1" ]; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}
cleanup() {
  stop "$xvfb"
  stop "$pulse"
  rm -rf "$work"
}
trap cleanup EXIT

echo "Building the game (Release) in $build_dir and the bare Qt windows in $work ..."
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$work/build.log"
fi
cmake --build "$build_dir" --target duomori -j1 >>"$work/build.log"
cmake -S "$bench/bareqt" -B "$work/bareqt" -DCMAKE_BUILD_TYPE=Release >>"$work/build.log"
cmake --build "$work/bareqt" -j1 >>"$work/build.log"
game="$build_dir/app/duomori"
# Other work may be editing the game's sources meanwhile: say so beside the figures.
tree_state=
if ! git -C "$source_dir" diff --quiet HEAD -- app game music scores assets 2>/dev/null; then
  tree_state=", with uncommitted changes in the game's sources"
fi
bareqt="$work/bareqt/bareqt"
bareqt_captions="$work/bareqt/bareqt-captions"
tune="$build_dir/app/doraemon.mid"  # the game's first tune

# The soundfont the game picks: the first of these that exists.
soundfont=
for candidate in /usr/share/sounds/sf2/FluidR3_GM.sf2 /usr/share/sounds/sf2/TimGM6mb.sf2; do
  if [ -r "$candidate" ]; then soundfont="$candidate"; break; fi
done

# The measured programs get a clean home and runtime folder of their own.
mkdir -p "$work/home" "$work/xdg"
chmod 700 "$work/xdg"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/xdg"
printf 'autospawn = no\n' >"$work/client.conf"
export PULSE_CLIENTCONFIG="$work/client.conf"

# A sound server whose null sink consumes audio in real time, as a sound card would.
sink="unix:$work/pulse.sock"
pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n --use-pid-file=no \
  -L module-null-sink -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse.sock" \
  >"$work/pulseaudio.log" 2>&1 &
pulse=$!
for _ in $(seq 50); do
  PULSE_SERVER="$sink" pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
if ! PULSE_SERVER="$sink" pactl info >/dev/null 2>&1; then
  echo "PulseAudio did not start:" >&2
  cat "$work/pulseaudio.log" >&2
  exit 1
fi
# No sound device: the game's PulseAudio and ALSA outputs both find no server.
no_sink="unix:$work/no-sound-server"

# Starts a fresh Xvfb with no window manager for one set of runs and sets DISPLAY to it; large
# enough for the game's window at 200 % (1166 x 818 device pixels below its menu bar).
start_xvfb() {
  local display_file="$work/display.$1"
  stop "$xvfb"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -br 3>"$display_file" 2>"$work/xvfb.$1.log" &
  xvfb=$!
  for _ in $(seq 50); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(cat "$display_file")"
}

results="$work/results.jsonl"
python=(env PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3)

if [ -n "$music" ]; then
  music_runs=$(( runs < 5 ? runs : 5 ))
  echo "Measuring the music ($music_runs runs of 42 s for CPU and of 8 s for exit, two recordings of 115 s) ..."
  start_xvfb music
  # FluidSynth's player with the game's driver settings (music/audiodriver.cpp), for comparison.
  "${python[@]}" "$bench/music.py" --runs "$music_runs" --out "$results" --game "$game" --sink "$sink" \
    --soundfont "$soundfont" --game-player-options "-a alsa -o audio.alsa.device=pulse -z 2048 -c 16"
else
  before_program=()
  before_usage=()
  if [ -n "$baseline" ]; then
    before_program=(--program duomori-before "$baseline")
    before_usage=(--baseline "$baseline")
  fi

  echo "Timing start-up ($runs runs after a warm-up) ..."
  start_xvfb startup
  PULSE_SERVER="$sink" "${python[@]}" "$bench/startup.py" --runs "$runs" --warmup 1 --out "$results" \
    --program duomori "$game" --program duomori-ratio2 "$game" "${before_program[@]}" \
    --program bareqt "$bareqt" --program bareqt-captions "$bareqt_captions" \
    --program bareqt-captions-ratio2 "$bareqt_captions" \
    --program lmemory /usr/games/lmemory

  echo "Measuring memory and CPU ($runs runs of 42 s after a warm-up) ..."
  start_xvfb usage
  "${python[@]}" "$bench/usage.py" --runs "$runs" --warmup 1 --out "$results" \
    --game "$game" --bareqt "$bareqt" "${before_usage[@]}" \
    --sound-env "PULSE_SERVER=$sink" --silent-env "PULSE_SERVER=$no_sink" \
    -- fluidsynth -a pulseaudio -i -q -n -r 44100 \
       -o synth.dynamic-sample-loading=1 -o synth.lock-memory=0 "$soundfont" "$tune"
fi

echo
echo "Duomori benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, soundfont $(basename "$soundfont")"
echo "Game built from $(git -C "$source_dir" rev-parse --short HEAD 2>/dev/null || echo "an unknown commit")$tree_state"
if [ -n "$baseline" ]; then
  echo "Baseline (\"before\"): $baseline"
fi
echo
"${python[@]}" "$bench/report.py" "$results"
if [ -n "$results_copy" ]; then
  cp "$results" "$results_copy"
fi
