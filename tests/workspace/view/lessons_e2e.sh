#!/usr/bin/env bash
# The real program under Xvfb started with "2": the lessons panel shows, a click on a lesson's
# name loads it (the caption names the file) and the Help menu's QuickCodes open the viewer.
# Usage: lessons_e2e.sh PROGRAM_FOLDER
set -euo pipefail

# shellcheck source=../../support/e2e.sh
. "$(dirname "$0")/../../support/e2e.sh"
e2e_display 1280x800x24 "$@"

e2e_program_copy "$1"
export SDL_AUDIODRIVER=dummy

e2e_start "$work" '^Melodra' "$app/melodra" 2
sleep 1
e2e_focus "$wid"

# The first row's name: the panel stands at the client area's top left, below the menu bar.
xdotool mousemove --window "$wid" 40 80 click 1
for _ in $(seq 30); do
  title="$(xdotool getwindowname "$wid")"
  [ "$title" != "Melodra" ] && break
  sleep 0.1
done
[ "$title" = "Melodra - $app/LesnMdr/sarali.mdr" ] || fail "title is '$title' after the click"

# Help, Gamakam, QuickCodes, Ri1: the viewer opens on its page.
xdotool key --clearmodifiers alt+h
sleep 0.3
xdotool key g
sleep 0.3
xdotool key q
sleep 0.3
xdotool key r
name=""
for _ in $(seq 30); do
  for w in $(xdotool search --pid "$pid" --onlyvisible --name '.' 2>/dev/null || true); do
    candidate="$(xdotool getwindowname "$w")"
    case "$candidate" in MELODRA\ -\ Gamakam*) name="$candidate" ;; esac
  done
  [ -n "$name" ] && break
  sleep 0.1
done
[ "$name" = "MELODRA - Gamakam - Quick codes - Suddha Rishabham" ] || fail "viewer caption '$name'"
echo "lessons end-to-end: passed"
