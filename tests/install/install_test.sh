#!/usr/bin/env bash
# Installs the built game into a temporary prefix and plays it headless from there: the installed
# game finds its data beside itself, not in the source tree.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
fail() {
  echo "install test: $*" >&2
  exit 1
}
cmake --install "$build" --prefix "$prefix" >/dev/null
test -f "$prefix/share/applications/cookling.desktop"
test -f "$prefix/share/icons/hicolor/scalable/apps/cookling.svg"
test -d "$prefix/share/cookling/scenes"
test -f "$prefix/share/doc/cookling/copyright"
grep -x 'Categories=Game;KidsGame;' "$prefix/share/applications/cookling.desktop" >/dev/null ||
  fail "the desktop entry's categories are not Game;KidsGame;"
# Stripped, and holding no path into the source tree's data.
if [[ "$(readelf -S "$prefix/bin/cookling")" == *.debug_info* ]]; then fail "the installed game has debug information"; fi
if grep -qF "$source_dir/assets" "$prefix/bin/cookling"; then fail "the installed game names $source_dir/assets"; fi
# Moved away from the build: copy the prefix elsewhere, so nothing can point back into the build.
moved="$prefix/moved"
mkdir "$moved"
cp -r "$prefix/bin" "$prefix/share" "$moved/"
"$moved/bin/cookling" --headless --scene Home --seconds 1 --prefs "$prefix/prefs.sqlite" --cache none \
  --screenshot "$prefix/home.png" >/dev/null
test "$(head -c 8 "$prefix/home.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a"
echo "installed game played from $moved"
# The Debian package of the same: its copyright file, and a maintainer one can write to.
(cd "$build" && cpack -G DEB -B "$prefix/deb" >"$prefix/cpack.log" 2>&1) || fail "cpack: $(cat "$prefix/cpack.log")"
deb="$(echo "$prefix"/deb/cookling-*.deb)"
[[ "$(dpkg-deb -c "$deb")" == *" ./usr/share/doc/cookling/copyright"* ]] || fail "the package has no copyright file"
maintainer="$(dpkg-deb -f "$deb" Maintainer)"
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\.[a-z]+\>$ && "$maintainer" != *@localhost* ]] ||
  fail "the package's maintainer is \"$maintainer\""
echo "package $deb made"
