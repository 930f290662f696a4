#!/usr/bin/env bash
# The real program under Xvfb started with "2": the lessons panel shows, a click on a lesson's
# name loads it (the caption names the file) and the Help menu's QuickCodes open the viewer.
# Usage: lessons_e2e.sh PROGRAM_FOLDER
set -euo pipefail

# shellcheck source=../../support/e2e.sh
. "$(dirname "$0")/../../support/e2e.sh"
e2e_display 1280x800x24

e2e_program_copy "$1"
export SDL_AUDIODRIVER=dummy

e2e_start "$work" "Melodra" "$app/melodra" 2
e2e_focus "$wid"

# The first row's name: the panel stands at the client area's top left, below the menu bar. The
# window may still be moving to its place when it first shows, so the click is repeated until
# the lesson has loaded.
lesson="Melodra - $app/LesnMdr/sarali.mdr"
click_lesson() {
  xdotool mousemove --window "$wid" 40 80 click 1
  e2e_caption_is "$lesson"
}
e2e_until "the click did not load '$lesson'" click_lesson

# Help, Gamakam, QuickCodes, Ri1: the viewer opens on its page.
e2e_menu alt+h
e2e_menu g
e2e_menu q
xdotool key r
viewer="MELODRA - Gamakam - Quick codes - Suddha Rishabham"
e2e_window "$viewer" >/dev/null || fail "no gamakam viewer captioned '$viewer'"
echo "lessons end-to-end: passed"
