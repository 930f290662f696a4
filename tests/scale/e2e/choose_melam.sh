#!/usr/bin/env bash
# End to end under Xvfb: the real program, started on a notation file of melam 29, gets melam 5
# from the melam list by keys alone, saves, and the file's header carries 0101022. With
# MELODRA_SHOTS set, the melam-by-notes frame of the result is saved there as a screenshot.
# Usage: choose_melam.sh <program folder>
set -euo pipefail

# shellcheck source=../../support/e2e.sh
. "$(dirname "$0")/../../support/e2e.sh"
e2e_display 1280x800x24

e2e_program_copy "$1"
cd "$work"
printf '999999 0 0221022 032 04 04 04 "12221212" sa ri ga ma pa\r\n' > piece.mdr

e2e_start "$work" "Melodra - $work/piece.mdr" "$app/melodra" piece.mdr
e2e_focus "$wid"

# Help, then two menus to the left: Select Melam, whose first entry is From Melam List.
e2e_menu alt+h
e2e_menu Left
e2e_menu Left
xdotool key --delay 60 Return Home Down Down Down Down Return ctrl+s

saved_melam_5() {
  case "$(head -c 40 piece.mdr)" in
  "999999 0 0101022 "*) return 0 ;;
  *) return 1 ;;
  esac
}
e2e_until "the saved file does not carry melam 5" saved_melam_5
echo "header: $(head -c 40 piece.mdr)"

if [ -n "${MELODRA_SHOTS:-}" ]; then
    e2e_menu alt+h
    e2e_menu Left
    e2e_menu Left
    xdotool key Up Return
    import -window root "$MELODRA_SHOTS/melam-e2e-bynotes.png"
fi
