#!/usr/bin/env bash
# Runs a command inside a private X server: with_xvfb.sh WxHxDEPTH COMMAND [ARGS...]
# Xvfb picks a free display itself (-displayfd), so runs in parallel never race
# for a display number. A missing Xvfb is a failure: scripts/setup.sh installs it.
set -euo pipefail
screen=$1
shift
command -v Xvfb >/dev/null || { echo "with_xvfb.sh: Xvfb is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
# Xvfb writes the display number once it accepts connections, or exits.
read -r display <"$work/display" || true
if [ -z "${display:-}" ]; then
  echo "with_xvfb.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
status=0
DISPLAY=:$display "$@" || status=$?
exit "$status"
