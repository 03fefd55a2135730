#!/bin/sh
# Runs one test process with folders of its own for temporary files, the home
# folder, per-user settings and runtime files (locks), so that tests run in
# parallel never share them and never touch the files of the user who runs them.
#   run_isolated.sh PROGRAM [ARGS...]
set -eu
# No dot in the name: the player takes a command line holding ".it", ".xm" or
# another media extension anywhere as a media file, so a random ".ITx3b9"
# here would make a test's show path a sound.
base=$(mktemp -d "${TMPDIR:-/tmp}/pictorun-test-XXXXXX")
trap 'rm -rf "$base"' EXIT
trap 'exit 143' TERM INT
# Open to all as /tmp is, for tests that act as another user.
chmod 755 "$base"
mkdir -m 1777 "$base/tmp"
mkdir -m 700 "$base/home" "$base/config" "$base/runtime"
status=0
TMPDIR=$base/tmp TEST_TMPDIR=$base/tmp HOME=$base/home XDG_CONFIG_HOME=$base/config XDG_RUNTIME_DIR=$base/runtime "$@" || status=$?
exit "$status"
