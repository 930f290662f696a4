#!/usr/bin/env bash
# The real melodra under Xvfb with SDL's disk driver: its microphone reads a render of a piece
# (sung, once in tune and once 40 cents sharp). Practice > Sing Along plays the piece while it
# listens; the report's summary (also its window title) is the one mdr2wav --score gives for
# the same recording. MELODRA_SCREENSHOTS=FOLDER keeps a picture of each report.
# Usage: singalong_e2e.sh PROGRAM_FOLDER
set -euo pipefail

# shellcheck source=../support/e2e.sh
. "$(dirname "$0")/../support/e2e.sh"
e2e_display 1400x1000x24

e2e_program_copy "$1"
piece="$app/LesnMdr/amari_g.mdr"
"$app/mdr2wav" "$piece" "$work/render.wav" 2>/dev/null || fail "no render"

for shift in 0 40; do
  # The capture reads raw samples in the format the program asks for: 16-bit mono 44100 Hz.
  sox "$work/render.wav" -r 44100 "$work/sung.wav" pitch "$shift" 2>/dev/null
  sox "$work/sung.wav" -t raw -e signed -b 16 -c 1 "$work/sung.raw"
  expected="$("$app/mdr2wav" --score "$work/sung.wav" "$piece" 2>&1 >/dev/null | tail -1)"

  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw"
  export SDL_DISKAUDIOFILEIN="$work/sung.raw"
  e2e_start "$app" "Melodra - $piece" ./melodra "$piece"
  main=$wid
  e2e_focus "$main"
  e2e_menu alt+c
  xdotool key s
  # The piece plays for 9.6 s, then the microphone listens a second more.
  report_shown() {
    report="$(xdotool search --all --pid "$pid" --onlyvisible --name "^Sing Along: " 2>/dev/null |
      head -1 || true)"
    [ -n "$report" ]
  }
  e2e_until "no report after the sing-along (shift $shift)" report_shown
  title="$(xdotool getwindowname "$report")"
  [ "$title" = "Sing Along: $expected" ] ||
    fail "the window reports '$title', mdr2wav --score '$expected' (shift $shift)"
  if [ -n "${MELODRA_SCREENSHOTS:-}" ]; then
    viewable() { xwininfo -id "$report" | grep -q 'IsViewable'; }
    e2e_until "the report window is not shown (shift $shift)" viewable
    import -window root "$MELODRA_SCREENSHOTS/singalong_$shift.png"
  fi
  wid=$main
  e2e_leave
  [ "$status" -eq 0 ] || fail "melodra ended with status $status"
done
echo "the sing-along reports as mdr2wav --score does"
