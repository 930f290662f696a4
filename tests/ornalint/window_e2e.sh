#!/usr/bin/env bash
# The real ornalint under Xvfb, driven by keys as a user drives it: File > Open, the path typed
# into the dialog, Enter; the caption then names the file; File > Exit ends it with status 0.
# Usage: window_e2e.sh PROGRAM FIXTURE.gkd
set -euo pipefail

# shellcheck source=../support/e2e.sh
. "$(dirname "$0")/../support/e2e.sh"
e2e_display 1024x768x24

program=$1
e2e_work
cp "$2" "$work/"
fixture="$work/$(basename "$2")"

e2e_start "$(dirname "$program")" "Check Gamakam Data File" "$program"
e2e_focus "$wid"
e2e_menu alt+f
xdotool key o
dialog=$(e2e_window "Open a File") || fail "no window named 'Open a File'"
e2e_focus "$dialog"
xdotool type --delay 5 "$fixture"
xdotool key Return
e2e_window "Checking $fixture" >/dev/null || fail "no window named 'Checking $fixture'"
e2e_leave e
[ "$status" -eq 0 ] || fail "ornalint ended with status $status"
