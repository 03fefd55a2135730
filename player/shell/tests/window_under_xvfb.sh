#!/usr/bin/env bash
# The real player window under Xvfb: a single-instance standalone show opens its
# window, a second start hands a video path to it and opens none, a click on a
# push button runs its scripts, and Escape typed into the window closes the show.
#   window_under_xvfb.sh PICTORUN VLDTOOL
set -euo pipefail
player=$1
vldtool=$2
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/setup.sh installs it)"; exit 1; }
# The desktop libraries SDL loads (D-Bus, X11) keep memory until exit, which a
# leak-checking build would report as the player's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d "${TMPDIR:-/tmp}/pictorun-xvfb-XXXXXX")  # no dot: see tests/run_isolated.sh
trap 'rm -rf "$work"' EXIT
cat > "$work/show.json" <<'JSON'
{"settings": {"title": "Xvfb show", "client_width": 320, "client_height": 200},
 "page_manager": {"pages": [{"name": "Only", "enter_script": ["started=1"],
   "objects": [{"kind": 11, "name": "Push", "text": "Push", "rect": [100, 50, 200, 90], "clickable": 1,
                "script_1": ["pressed=pressed+1"], "script_2": ["clicked=clicked+1"]}]}]}}
JSON
"$vldtool" build "$work/show.json" "$work/show.vld"
"$vldtool" standalone "$player" "$work/show.vld" "$work/show" --one-instance \
  --guid "{$(printf '%08X' $$)-0000-4000-8000-000000000001}"
mkdir -p "$work/Films"
touch "$work/Films/Clip.AVI"

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
"$work/show" --config-dir "$work/config" --trace "$work/trace.txt" --dump-vars "$work/vars.json" &
first=\$!
window=\$(timeout 60 xdotool search --sync --name "Xvfb show" | head -n 1)
# The window maps before its page is entered; on a busy machine clicks sent
# before then would find no button.
timeout 60 sh -c 'until grep -q "script-run Only enter" "$work/trace.txt" 2>/dev/null; do sleep 0.1; done'
# A second start of the same show hands its file to the first and ends at once.
timeout 20 "$work/show" --config-dir "$work/config" "$work/Films/Clip.AVI"
echo "second=\$?" > "$work/second.txt"
sleep 0.5
xdotool mousemove --window "\$window" 10 10 click 1
xdotool mousemove --window "\$window" 150 70 click 1
sleep 0.3
xdotool key --window "\$window" Escape
timeout 20 tail --pid=\$first -f /dev/null
wait \$first
echo "first=\$?" > "$work/first.txt"
SESSION
chmod +x "$work/session.sh"
timeout 120 "$(dirname "$0")/../../../tests/with_xvfb.sh" 1024x768x24 "$work/session.sh"

fail() { echo "FAIL: $*"; echo "--- trace"; cat "$work/trace.txt" 2>/dev/null; echo "--- vars"; cat "$work/vars.json" 2>/dev/null; exit 1; }
grep -q "second=0" "$work/second.txt" || fail "the second start did not hand over"
grep -q "first=0" "$work/first.txt" || fail "the first player did not end well"
grep -q " exit$" "$work/trace.txt" || fail "Escape did not close the window"
grep -q '"started": 1' "$work/vars.json" || fail "the enter script did not run"
grep -q '"pressed": 1' "$work/vars.json" || fail "the press on the button did not run its mouse-down script"
grep -q '"clicked": 1' "$work/vars.json" || fail "the click on the button did not run its click script"
grep -q '"CBK_OpenFile": "clip.avi"' "$work/vars.json" || fail "the video path did not reach the first player"
grep -q '"CBK_OpenDir": "d:\\\\films\\\\"' "$work/vars.json" || fail "the folder is not in the form the show sees"
echo "PASS"
