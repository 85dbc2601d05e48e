#!/usr/bin/env bash
# Installs the built game into a temporary prefix and plays it headless from there: the installed
# game finds its data beside itself, not in the source tree.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -f "$prefix/share/applications/cookling.desktop"
test -f "$prefix/share/icons/hicolor/scalable/apps/cookling.svg"
test -d "$prefix/share/cookling/scenes"
# Moved away from the build: copy the prefix elsewhere, so nothing can point back into the build.
moved="$prefix/moved"
mkdir "$moved"
cp -r "$prefix/bin" "$prefix/share" "$moved/"
"$moved/bin/cookling" --headless --scene Home --seconds 1 --prefs "$prefix/prefs.sqlite" --cache none \
  --screenshot "$prefix/home.png" >/dev/null
test "$(head -c 8 "$prefix/home.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a"
echo "installed game played from $moved"
