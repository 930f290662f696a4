#!/usr/bin/env bash
# The real program under Xvfb started with "2": the lessons panel shows, a click on a lesson's
# name loads it (the caption names the file) and the Help menu's QuickCodes open the viewer.
# Usage: lessons_e2e.sh PROGRAM_FOLDER
set -euo pipefail

if [ -z "${MELODRA_E2E_DISPLAY:-}" ]; then
  export MELODRA_E2E_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

program_folder="$1"
work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
app="$work/app"
mkdir "$app"
cp -r "$program_folder"/. "$app"
rm -f "$app"/bench_* "$app"/mdr7.cfg
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$work" && exec "$app/melodra" 2) &
pid=$!
wid=""
for _ in $(seq 100); do
  wid="$(xdotool search --pid "$pid" --onlyvisible --name '^Melodra' 2>/dev/null | head -1 || true)"
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared for: melodra 2"
sleep 1
xdotool windowfocus --sync "$wid"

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
