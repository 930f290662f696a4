#!/usr/bin/env bash
# The real program under Xvfb, started and driven as a user would: keys through xdotool, the
# program run from its own copy of the program folder. Usage: window_e2e.sh PROGRAM_FOLDER
set -euo pipefail

if [ -z "${MELODRA_E2E_DISPLAY:-}" ]; then
  export MELODRA_E2E_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

program_folder="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
app="$work/app"
mkdir "$app"
cp -r "$program_folder"/. "$app"
rm -f "$app"/bench_* "$app"/mdr7.cfg
export QT_QPA_PLATFORM=xcb

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the program in the background and waits for its window; sets pid and wid.
start() {
  (cd "$work" && exec "$app/melodra" "$@") &
  pid=$!
  wid=""
  for _ in $(seq 100); do
    wid="$(xdotool search --pid "$pid" --onlyvisible --name 'Melodra' 2>/dev/null | head -1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window appeared for: melodra $*"
}

# Alt+F, then X: the E&xit entry. Waits for the program to end; sets status.
exit_with_keys() {
  xdotool windowfocus --sync "$wid"
  xdotool key --clearmodifiers alt+f
  sleep 0.3
  xdotool key x
  status=0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    fail "E&xit did not end the program"
  fi
  wait "$pid" || status=$?
}

start
title="$(xdotool getwindowname "$wid")"
[ "$title" = "Melodra" ] || fail "title is '$title', not 'Melodra'"
exit_with_keys
[ "$status" -eq 0 ] || fail "exit status $status"
[ -f "$app/mdr7.cfg" ] || fail "no mdr7.cfg in the program folder"
line1="$(head -1 "$app/mdr7.cfg")"
expected=$'1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r'
[ "$line1" = "$expected" ] || fail "mdr7.cfg line 1 is '$line1'"

# A file named on the command line, relative to the starting folder, with a blank in its name.
printf '999999 0 0221022 032 04 04 04 "12221212" sa ri ga ma\r\n' > "$work/some file.mdr"
start "some file.mdr"
title="$(xdotool getwindowname "$wid")"
[ "$title" = "Melodra - $work/some file.mdr" ] || fail "title is '$title'"
exit_with_keys
[ "$status" -eq 0 ] || fail "exit status $status after loading a file"
grep -q "some file.mdr" "$app/mdr7.cfg" || fail "the loaded file is not among the recent files"

# Unquoted, the words after the program's name are joined by one blank.
start some file.mdr
title="$(xdotool getwindowname "$wid")"
[ "$title" = "Melodra - $work/some file.mdr" ] || fail "title is '$title' for two words"
exit_with_keys
echo "window end-to-end: passed"
