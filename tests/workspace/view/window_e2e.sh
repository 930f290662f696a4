#!/usr/bin/env bash
# The real program under Xvfb, started and driven as a user would: keys through xdotool, the
# program run from its own copy of the program folder. Usage: window_e2e.sh PROGRAM_FOLDER
set -euo pipefail

# shellcheck source=../../support/e2e.sh
. "$(dirname "$0")/../../support/e2e.sh"
e2e_display 1280x800x24

e2e_program_copy "$1"

# start CAPTION [ARGUMENT...]: starts the program from $work with the ARGUMENTs and waits for its
# window captioned CAPTION; sets pid and wid.
start() {
  local caption="$1"
  shift
  e2e_start "$work" "$caption" "$app/melodra" "$@"
}

start "Melodra"
e2e_leave
[ "$status" -eq 0 ] || fail "exit status $status"
[ -f "$app/mdr7.cfg" ] || fail "no mdr7.cfg in the program folder"
line1="$(head -1 "$app/mdr7.cfg")"
expected=$'1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r'
[ "$line1" = "$expected" ] || fail "mdr7.cfg line 1 is '$line1'"

# A file named on the command line, relative to the starting folder, with a blank in its name.
printf '999999 0 0221022 032 04 04 04 "12221212" sa ri ga ma\r\n' > "$work/some file.mdr"
start "Melodra - $work/some file.mdr" "some file.mdr"
e2e_leave
[ "$status" -eq 0 ] || fail "exit status $status after loading a file"
grep -q "some file.mdr" "$app/mdr7.cfg" || fail "the loaded file is not among the recent files"

# Unquoted, the words after the program's name are joined by one blank.
start "Melodra - $work/some file.mdr" some file.mdr
e2e_leave

# The session's SIGTERM (at logout, say) ends the program.
start "Melodra"
kill -TERM "$pid"
e2e_until "SIGTERM did not end the program" e2e_gone
wait "$pid" || true
pid=""
echo "window end-to-end: passed"
