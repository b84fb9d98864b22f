#!/usr/bin/env bash
# Writes one PNG per screen of the game (intro, hangar, battle, result), rendered off-screen, so
# the screens can be looked at without a display:
#
#   tools/screenshots.sh [OUT_DIR]        (default build/screenshots)
#
# VANTOR_BIN names a vantor program to use instead of building one; VANTOR_PRESET picks the build
# (release by default). Same seed every run, so the pictures change only when the game does.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build/screenshots}"
preset="${VANTOR_PRESET:-release}"
bin="${VANTOR_BIN:-}"
if [ -z "$bin" ]; then
    "$root/vantor" setup
    cmake --build "$root/build/$preset" --target vantor >/dev/null
    bin="$root/build/$preset/vantor"
fi
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Mesa's software GL takes every core unless told otherwise; the machine may be shared.
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"

# Seconds of game time after the screen shows: long enough for its opening animation to end.
screens=("intro 0.6" "hangar 1.5" "battle 3" "result 2")
failed=0
for entry in "${screens[@]}"; do
    read -r name at <<<"$entry"
    if "$bin" --scene "$name" --screenshot "$out/$name.png" --screenshot-at "$at" --seed 1 >/dev/null; then
        echo "screenshots: $out/$name.png"
    else
        echo "screenshots: the $name screen could not be captured" >&2
        failed=1
    fi
done
exit "$failed"
