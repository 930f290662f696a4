#!/usr/bin/env bash
# The real program under Xvfb with SDL's disk driver: it opens a notation file, plays it with
# F12 and is left with E&xit. What the driver wrote must be, sample for sample, what mdr2wav
# writes for the same file and settings, with nothing but silence before and after it: the
# blocks join without a gap. Usage: play_e2e.sh PROGRAM_FOLDER [SCREENSHOT.png]
# With MELODRA_PLAY_STROKES=1 the play is in manual thaalam with a Wood, Low stroke at 1 kattai
# (C), and mdr2wav mixes the strokes in with --strokes: the two must still be equal.
set -euo pipefail

# shellcheck source=../../support/e2e.sh
. "$(dirname "$0")/../../support/e2e.sh"
e2e_display 1280x800x24

screenshot="${2:-}"
e2e_program_copy "$1"
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/played.raw"

# Flute 1 at 2 kattai, drone volume 5, automatic thaalam, echo on, the volume bar at its top,
# Show Play Blk ticked.
settings='1,0,3,2,2,0,2,5,0,11,-32767,1,0,4,75,.25,.16,.1,.05,.03,0,0,0'
bars='sa ri ga ma | pa da ni Sa |'
export_options=()
if [ "${MELODRA_PLAY_STROKES:-0}" = 1 ]; then
  # Flute 1 at 1 kattai, manual thaalam, stroke Wood (1), Low (0).
  settings='1,0,3,0,1,1,0,5,0,11,-32767,1,0,4,75,.25,.16,.1,.05,.03,0,0,0'
  # With its dash, which a play would add and so change the document.
  bars='sa ri ga ma | +-pa da ni Sa |'
  export_options=(--strokes)
fi
printf '%s\r\n' "$settings" > "$app/mdr7.cfg"
# Several blocks, one per bar, with a speed bracket and a long note.
printf '999999 0 0221022 032 04 04 04 "12221212" %s\r\n(Sa ni da pa ma ga ri sa) | sa, ri ga, ma |\r\npa - da ni | Sa |' \
  "$bars" > "$work/piece.mdr"

e2e_start "$work" "Melodra - $work/piece.mdr" "$app/melodra" piece.mdr

(cd "$app" && ./mdr2wav "${export_options[@]}" --settings mdr7.cfg "$work/piece.mdr" "$work/export.wav") \
  || fail "mdr2wav could not export the piece"
export_bytes=$(($(stat -c %s "$work/export.wav") - 44))
seconds=$((export_bytes / 22050 + 1))

xdotool windowactivate --sync "$wid" 2>/dev/null || e2e_focus "$wid"
xdotool key --clearmodifiers F12
# The screenshot shows the play a little over two seconds in (22050 bytes a second).
if [ -n "$screenshot" ]; then
  e2e_until "the play did not reach two seconds" \
    test "$(stat -c %s "$work/played.raw" 2>/dev/null || echo 0)" -ge 48510
  import -window root "$screenshot"
fi
# The play is over once the driver has written as long a stretch of sound as the export holds;
# the end of play closes the device a moment later.
over() {
  python3 - "$work/played.raw" "$work/export.wav" <<'PY'
import sys, array
def span(samples):
    nonzero = [i for i, s in enumerate(samples) if s]
    return (nonzero[0], nonzero[-1] + 1) if nonzero else (0, 0)
played = array.array('h'); played.frombytes(open(sys.argv[1], 'rb').read())
exported = array.array('h'); exported.frombytes(open(sys.argv[2], 'rb').read()[44:])
p, e = span(played), span(exported)
sys.exit(0 if p[1] - p[0] >= e[1] - e[0] else 1)
PY
}
e2e_deadline=$((seconds + e2e_deadline))
e2e_until "the play did not end" over
# Then the end of play closes the device, and the driver its file.
device_closed() {
  ! find -L "/proc/$pid/fd" -samefile "$work/played.raw" 2>/dev/null | grep -q .
}
e2e_until "the device stayed open after the play" device_closed

e2e_leave
[ "$status" -eq 0 ] || fail "the program ended with status $status"

[ -s "$work/played.raw" ] || fail "the disk driver wrote nothing"
python3 - "$work/played.raw" "$work/export.wav" <<'PY' || fail "the played samples differ from the export"
import sys, array
played = array.array('h'); played.frombytes(open(sys.argv[1], 'rb').read())
exported = array.array('h'); exported.frombytes(open(sys.argv[2], 'rb').read()[44:])
def leading(a):
    n = 0
    while n < len(a) and a[n] == 0:
        n += 1
    return n
start = leading(played) - leading(exported)
if start < 0 or leading(exported) == len(exported):
    sys.exit("no sound played")
heard = played[start:start + len(exported)]
if heard != exported:
    first = next(i for i in range(min(len(heard), len(exported))) if heard[i] != exported[i]) \
        if len(heard) == len(exported) else min(len(heard), len(exported))
    sys.exit(f"{len(heard)} samples heard, {len(exported)} exported; first difference at {first}")
if any(played[start + len(exported):]):
    sys.exit("sound after the end of the piece")
print(f"{len(exported)} samples played as exported, after {start} of silence")
PY
echo "play end-to-end: passed"
