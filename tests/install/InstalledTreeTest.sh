#!/usr/bin/env bash
# InstalledTreeTest.sh BUILD_DIR: installs BUILD_DIR into a temporary prefix, moves the tree, and
# runs it from / so that neither the build nor the source folder can be what it reads.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "InstalledTreeTest: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
mv "$tmp/prefix" "$tmp/moved"
for f in bin/inkconvoy share/inkconvoy/assets/Scenes/Main.json share/inkconvoy/fonts/DejaVuSans.ttf; do
  [ -e "$tmp/moved/$f" ] || fail "the installed tree lacks $f"
done
cd /

# The relocated tree finds its content and font beside itself.
XDG_DATA_DIRS="$tmp/none" "$tmp/moved/bin/inkconvoy" --headless --frames 5 --data-dir "$tmp/data1" \
  >"$tmp/out1" 2>&1 || { cat "$tmp/out1" >&2; fail "the relocated tree did not run"; }

# A program copied alone (with its libraries, if shared) finds the data through $XDG_DATA_DIRS.
mkdir -p "$tmp/lone/bin"
cp "$tmp/moved/bin/inkconvoy" "$tmp/lone/bin/"
if [ -d "$tmp/moved/lib" ]; then cp -r "$tmp/moved/lib" "$tmp/lone/"; fi
XDG_DATA_DIRS="$tmp/none:$tmp/moved/share" "$tmp/lone/bin/inkconvoy" --headless --frames 5 --data-dir "$tmp/data2" \
  >"$tmp/out2" 2>&1 || { cat "$tmp/out2" >&2; fail "the program did not find its data through XDG_DATA_DIRS"; }

# With no data anywhere it stops with a message instead of reading the source tree.
if XDG_DATA_DIRS="$tmp/none" "$tmp/lone/bin/inkconvoy" --headless --frames 5 --data-dir "$tmp/data3" >"$tmp/out3" 2>&1; then
  fail "a program without installed data ran (it read content from outside its tree)"
fi
grep -q "$tmp/lone/share/inkconvoy/assets" "$tmp/out3" || { cat "$tmp/out3" >&2; fail "the message does not name the expected content folder"; }
