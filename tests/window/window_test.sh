#!/usr/bin/env bash
# The game in a real window under a virtual X display: it opens, draws Home, and a real mouse
# click on Play opens the dish menu, seen by the pixels of the window.
# Usage: window_test.sh BUILD_DIR. Exits 77 (skipped) without Xvfb, xdotool and xwd.
set -euo pipefail
build="$1"
for tool in Xvfb xdotool xwd; do command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }; done
work=$(mktemp -d)
display=":$((90 + RANDOM % 400))"
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

"$build/cookling" --scene Home --window 1280x720 --prefs "$work/prefs.sqlite" --cache none --log-file "$work/log.txt" \
  >"$work/out.txt" 2>&1 &
game=$!
# Bounded: a game that dies before its window shows would keep xdotool waiting for good.
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -1) || true
if [ -z "$window" ]; then
  echo "FAIL: the game showed no window within 60 s"
  cat "$work/out.txt"
  exit 1
fi
xdotool windowmove "$window" 0 0
sleep 3  # Home's pop-in animations

# The window's pixel at x y as "R G B" (xwd: 32 bits a pixel, least significant byte first).
pixel() {
  local file="$1" x="$2" y="$3"
  local header ncolors bpl r g b
  header=$(od -An -tu4 --endian=big -j0 -N4 "$file" | tr -d ' ')
  ncolors=$(od -An -tu4 --endian=big -j76 -N4 "$file" | tr -d ' ')
  bpl=$(od -An -tu4 --endian=big -j48 -N4 "$file" | tr -d ' ')
  local at=$((header + ncolors * 12 + y * bpl + x * 4))
  read -r b g r _ < <(od -An -tu1 -j"$at" -N4 "$file")
  echo "$r $g $b"
}
# Whether the pixel's colour is mostly CHANNEL (r, g or b): that channel leads the others by 30.
leads() {
  local r g b
  read -r r g b < <(pixel "$1" "$2" "$3")
  case "$4" in
    r) [ $((r - g)) -gt 30 ] && [ $((r - b)) -gt 30 ] ;;
    g) [ $((g - r)) -gt 30 ] && [ $((g - b)) -gt 30 ] ;;
    b) [ $((b - r)) -gt 30 ] && [ $((b - g)) -gt 30 ] ;;
  esac
}

xwd -silent -id "$window" >"$work/home.xwd"
# The dish menu's cards, as a child sees them: green rice, red pasta, blue fish.
cards=("545 211 g" "822 211 r" "695 492 b")
for card in "${cards[@]}"; do
  if leads "$work/home.xwd" $card; then echo "FAIL: Home already shows a dish card at $card"; exit 1; fi
done
read -r r g b < <(pixel "$work/home.xwd" 640 527)
echo "Home drawn; the Play button's centre is $r $g $b"

xdotool mousemove --window "$window" 640 527 click 1
sleep 4  # the menu loads and its cards pop in
xwd -silent -id "$window" >"$work/menu.xwd"
for card in "${cards[@]}"; do
  if ! leads "$work/menu.xwd" $card; then
    read -r r g b < <(pixel "$work/menu.xwd" ${card% *})
    echo "FAIL: no dish card at ${card% *} after the click (colour $r $g $b)"; cat "$work/log.txt"; exit 1
  fi
done
kill -0 "$game"
echo "the click on Play opened the dish menu"
