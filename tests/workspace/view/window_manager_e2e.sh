#!/usr/bin/env bash
# The real program under a window manager (openbox) on the small screens learners use: the whole
# frame, title bar and close box included, on the screen; the icon and the desktop entry's class
# on the window. Usage: window_manager_e2e.sh PROGRAM_FOLDER [SHOTS_FOLDER]
set -euo pipefail

# shellcheck source=../../support/e2e.sh
. "$(dirname "$0")/../../support/e2e.sh"
screen="${MELODRA_E2E_SCREEN:-1366x768x24}"
e2e_display "$screen"

e2e_program_copy "$1"
shots="${2:-}"

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
cleanup_wm() {
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  e2e_clean_up
}
trap cleanup_wm EXIT
# The manager is up once it owns the root window's supporting-window property.
manager_up() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
e2e_until "openbox did not start" manager_up

e2e_start "$work" 'Melodra' "$app/melodra"
# The frame is the manager's parent window of ours; wait until it has placed it.
frame_of() {
  xwininfo -tree -id "$1" | awk '/Parent window id:/ {print $4}'
}
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
framed() {
  frame="$(frame_of "$wid")"
  [ "$(frame_of "$frame")" = "$(xwininfo -root | awk '/Window id:/ {print $4}')" ]
}
e2e_until "the manager did not frame the window" framed
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# The placement settles once the program has seen its frame: wait for the frame to be on screen.
on_screen() {
  read -r fx fy fw fh < <(geometry "$frame")
  [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$screen_w" ] &&
    [ $((fy + fh)) -le "$screen_h" ]
}
# Not at once a failure: the checks below say which edge is off the screen.
e2e_wait on_screen || true
echo "screen ${screen_w}x${screen_h}, frame ${fw}x${fh} at $fx,$fy"
[ "$fy" -ge 0 ] || fail "the title bar is $((-fy)) pixels above the screen"
[ "$fx" -ge 0 ] || fail "the frame starts $((-fx)) pixels left of the screen"
[ $((fx + fw)) -le "$screen_w" ] || fail "the frame ends right of the screen"
[ $((fy + fh)) -le "$screen_h" ] || fail "the frame ends below the screen"

class="$(xprop -id "$wid" WM_CLASS)"
case "$class" in
*'"org.melodra.Melodra"'*) ;;
*) fail "WM_CLASS is $class, not the desktop entry's org.melodra.Melodra" ;;
esac
icon="$(xprop -id "$wid" -notype -len 8 _NET_WM_ICON)"
case "$icon" in
*'Icon ('*) ;;
*) fail "the window has no icon" ;;
esac

if [ -n "$shots" ]; then
  import -window root "$shots/window-${screen%x*}.png"
fi
e2e_leave
[ "$status" -eq 0 ] || fail "exit status $status"
echo "window under a window manager: passed"
