# What the real-window tests share: a virtual X display with the game in a window at 0,0, and the
# window's pixels read from xwd dumps. Source it, then call start_game with the game's options.
# Exits 77 (skipped) without Xvfb, xdotool and xwd.
for tool in Xvfb xdotool xwd; do command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }; done
work=$(mktemp -d)
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# start_game BUILD_DIR OPTIONS...: the game in a 1280x720 window; sets $game and $window.
start_game() {
  local build="$1"
  shift
  local display=":$((90 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  export DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  "$build/cookling" --window 1280x720 --prefs "$work/prefs.sqlite" --cache none --log-file "$work/log.txt" "$@" \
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
}

shot() { xwd -silent -id "$window" >"$work/$1.xwd"; }

# The byte offset of pixel x y in an xwd dump (32 bits a pixel, least significant byte first).
pixel_at() {
  local file="$1" x="$2" y="$3" header ncolors bpl
  header=$(od -An -tu4 --endian=big -j0 -N4 "$file" | tr -d ' ')
  ncolors=$(od -An -tu4 --endian=big -j76 -N4 "$file" | tr -d ' ')
  bpl=$(od -An -tu4 --endian=big -j48 -N4 "$file" | tr -d ' ')
  echo $((header + ncolors * 12 + y * bpl + x * 4))
}

# The window's pixel at x y as "R G B".
pixel() {
  local r g b
  read -r b g r _ < <(od -An -tu1 -j"$(pixel_at "$1" "$2" "$3")" -N4 "$1")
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

# changed FILE1 FILE2 X Y R: how many pixels of the square of half-side R around x y differ
# between two dumps of one window (by more than 60 over the three channels).
changed() {
  local a="$1" b="$2" cx="$3" cy="$4" r="$5" from bpl
  from=$(pixel_at "$a" 0 $((cy - r)))
  bpl=$(od -An -tu4 --endian=big -j48 -N4 "$a" | tr -d ' ')
  # One pixel a line from each dump, side by side; awk keeps the square's columns.
  paste <(od -An -v -tu1 -w4 -j"$from" -N$((2 * r * bpl)) "$a") \
        <(od -An -v -tu1 -w4 -j"$from" -N$((2 * r * bpl)) "$b") |
    awk -v w=$((bpl / 4)) -v x0=$((cx - r)) -v x1=$((cx + r)) '
      { x = (NR - 1) % w }
      x >= x0 && x < x1 {
        d = 0
        for (i = 1; i <= 3; ++i) { v = $i - $(i + 4); d += v < 0 ? -v : v }
        if (d > 60) ++n
      }
      END { print n + 0 }'
}
