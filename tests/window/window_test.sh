#!/usr/bin/env bash
# The game in a real window under a virtual X display: it opens, draws Home, and a real mouse
# click on Play opens the dish menu, seen by the pixels of the window.
# Usage: window_test.sh BUILD_DIR.
set -euo pipefail
build="$1"
source "$(dirname "$0")/lib.sh"
start_game "$build" --scene Home
sleep 3  # Home's pop-in animations

shot home
# The dish menu's cards, as a child sees them: green rice, red pasta, blue fish.
cards=("545 211 g" "822 211 r" "545 492 b")
for card in "${cards[@]}"; do
  if leads "$work/home.xwd" $card; then echo "FAIL: Home already shows a dish card at $card"; exit 1; fi
done
read -r r g b < <(pixel "$work/home.xwd" 640 527)
echo "Home drawn; the Play button's centre is $r $g $b"

xdotool mousemove --window "$window" 640 527 click 1
sleep 4  # the menu loads and its cards pop in
shot menu
for card in "${cards[@]}"; do
  if ! leads "$work/menu.xwd" $card; then
    read -r r g b < <(pixel "$work/menu.xwd" ${card% *})
    echo "FAIL: no dish card at ${card% *} after the click (colour $r $g $b)"; cat "$work/log.txt"; exit 1
  fi
done
kill -0 "$game"
echo "the click on Play opened the dish menu"
