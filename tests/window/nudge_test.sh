#!/usr/bin/env bash
# A real mouse drags an item whose turn it is not (the egg, while the step asks for the oil):
# press, twenty small moves, release. The egg is turned at the moment the drag is refused and
# while the button is held, stays where it was, and is back at rest a second after the release.
# Usage: nudge_test.sh BUILD_DIR.
set -euo pipefail
build="$1"
source "$(dirname "$0")/lib.sh"
start_game "$build" --scene NoodlesStep2
sleep 4  # the step's items pop in; the hand points at the oil

egg=(1065 490 80)  # the egg on the table at 1280x720: centre and half-side of the square watched
shot rest
read -r r g b < <(pixel "$work/rest.xwd" "${egg[0]}" "${egg[1]}")
if [ "$r" -lt 220 ] || [ "$g" -lt 220 ] || [ "$b" -lt 200 ]; then
  echo "FAIL: no egg at ${egg[0]} ${egg[1]} (colour $r $g $b): has the step's layout changed?"
  exit 1
fi
# The most pixels changed around the egg against the picture at rest, over pictures taken one after
# another until one shows the egg turned (a busy machine may be slow to draw the press; the wobble
# swings through upright now and then) or ten have been taken.
turned() {
  local most=0 c n
  for n in $(seq 10); do
    shot "$1"
    c=$(changed "$work/rest.xwd" "$work/$1.xwd" "${egg[@]}")
    [ "$c" -gt "$most" ] && most=$c
    [ "$most" -gt 400 ] && break
  done
  echo "$most"
}
xdotool mousemove --window "$window" "${egg[0]}" "${egg[1]}" mousedown 1
pressed=$(turned pressed)
for _ in $(seq 20); do xdotool mousemove_relative 2 1; sleep 0.01; done
dragged=$(turned dragged)
xdotool mouseup 1
sleep 1.2
shot after
after=$(changed "$work/rest.xwd" "$work/after.xwd" "${egg[@]}")
echo "pixels changed around the egg: pressed $pressed, during the drag $dragged, after $after (of 25600)"
fail() { echo "FAIL: $1"; cat "$work/log.txt"; exit 1; }
grep -q "hint: not now for Canvas/Play/Stage/Items/2" "$work/log.txt" || fail "the refused drag was not nudged"
[ "$pressed" -gt 400 ] || fail "the egg is not turned at the moment the drag is refused"
[ "$dragged" -gt 400 ] || fail "the egg is not turned while the button is held"
[ "$after" -lt 100 ] || fail "the egg is not back where it was"
kill -0 "$game"
echo "the egg pressed out of turn wobbles, and stays"
