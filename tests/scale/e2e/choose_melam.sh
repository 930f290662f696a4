#!/usr/bin/env bash
# End to end under Xvfb: the real program, started on a notation file of melam 29, gets melam 5
# from the melam list by keys alone, saves, and the file's header carries 0101022. With
# MELODRA_SHOTS set, the melam-by-notes frame of the result is saved there as a screenshot.
# Usage: choose_melam.sh <program folder>
set -euo pipefail

# shellcheck source=../../support/e2e.sh
. "$(dirname "$0")/../../support/e2e.sh"
e2e_display 1280x800x24 "$@"

e2e_program_copy "$1"
cd "$work"
printf '999999 0 0221022 032 04 04 04 "12221212" sa ri ga ma pa\r\n' > piece.mdr

e2e_start "$work" 'piece.mdr' "$app/melodra" piece.mdr
sleep 1
e2e_focus "$wid"

keys() { xdotool key --delay 60 "$@"; sleep 0.4; }
# Help, then three menus to the left (past Practice and Options): Select Melam, whose first
# entry is From Melam List.
keys alt+h Left Left Left Return
keys Home Down Down Down Down Return
keys ctrl+s
sleep 0.5

header="$(head -c 40 piece.mdr)"
echo "header: $header"
case "$header" in
    "999999 0 0101022 "*) ;;
    *) echo "the saved file does not carry melam 5"; exit 1 ;;
esac

if [ -n "${MELODRA_SHOTS:-}" ]; then
    keys alt+h Left Left Left Up Return
    import -window root "$MELODRA_SHOTS/melam-e2e-bynotes.png"
fi
