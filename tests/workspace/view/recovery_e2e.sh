#!/usr/bin/env bash
# SIGTERM to a window with unsaved text: the text is kept in the recovery folder and the
# settings are written; the next start offers the kept text. Usage: recovery_e2e.sh PROGRAM_FOLDER
set -euo pipefail

# shellcheck source=../../support/e2e.sh
. "$(dirname "$0")/../../support/e2e.sh"
e2e_display 1280x800x24

e2e_program_copy "$1"
export XDG_CACHE_HOME="$work/cache"
recovered="$XDG_CACHE_HOME/melodra/recovery/unsaved.mdr"

# end_by SIGNAL STATUS: sends SIGNAL to the program and waits for it to end with STATUS.
end_by() {
  local status=0
  kill "-$1" "$pid"
  e2e_until "SIG$1 did not end the program" e2e_gone
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq "$2" ] || fail "exit status $status after SIG$1, not $2"
}

e2e_start "$work" "Melodra" "$app/melodra"
e2e_focus "$wid"
xdotool type --delay 20 "sa ri ga ma"
# Keys are taken in order: once the File menu that Alt+F opens shows, the text is in.
e2e_menu alt+f
xdotool key Escape

end_by TERM $((128 + 15))
[ -f "$app/mdr7.cfg" ] || fail "no settings written after SIGTERM"
[ -f "$recovered" ] || fail "no recovery copy in $recovered"
grep -q "sa ri ga ma" "$recovered" || fail "the recovery copy holds '$(cat "$recovered")'"

# The next start asks; Yes brings the text back as an untitled, changed document.
e2e_start "$work" "MELODRA" "$app/melodra"
e2e_focus "$wid"
xdotool key --clearmodifiers alt+y
wid="$(e2e_window "Melodra - Untitled")" || fail "the recovered text did not come back"
[ -f "$recovered" ] && fail "the recovery copy is offered again"
# Still unsaved: a SIGHUP keeps it again.
end_by HUP $((128 + 1))
grep -q "sa ri ga ma" "$recovered" || fail "the recovered text was not kept again"
echo "recovery end-to-end: passed"
