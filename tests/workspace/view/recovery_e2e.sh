#!/usr/bin/env bash
# SIGTERM to a window with unsaved text: the text is kept in the recovery folder and the
# settings are written; the next start offers the kept text. Usage: recovery_e2e.sh PROGRAM_FOLDER
set -euo pipefail

# shellcheck source=../../support/e2e.sh
. "$(dirname "$0")/../../support/e2e.sh"
e2e_display 1280x800x24 "$@"

e2e_program_copy "$1"
export XDG_CACHE_HOME="$work/cache"
recovered="$XDG_CACHE_HOME/melodra/recovery/unsaved.mdr"

# end_by SIGNAL STATUS: sends SIGNAL to the program and waits for it to end with STATUS.
end_by() {
  local status=0
  kill "-$1" "$pid"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "SIG$1 did not end the program"
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq "$2" ] || fail "exit status $status after SIG$1, not $2"
}

e2e_start "$work" 'Melodra' "$app/melodra"
e2e_focus "$wid"
xdotool type --delay 20 "sa ri ga ma"
# Keys are taken in order: once the File menu that Alt+F opens shows, the text is in.
xdotool key --clearmodifiers alt+f
menu=""
for _ in $(seq 100); do
  [ "$(xdotool search --all --pid "$pid" --onlyvisible --name '' 2>/dev/null | wc -l)" -ge 2 ] &&
    menu=shown && break
  sleep 0.1
done
[ -n "$menu" ] || fail "the File menu did not open"
xdotool key Escape

end_by TERM $((128 + 15))
[ -f "$app/mdr7.cfg" ] || fail "no settings written after SIGTERM"
[ -f "$recovered" ] || fail "no recovery copy in $recovered"
grep -q "sa ri ga ma" "$recovered" || fail "the recovery copy holds '$(cat "$recovered")'"

# The next start asks; Yes brings the text back as an untitled, changed document. The question's
# box is told from the main window by the case of its title (xdotool's search ignores case).
e2e_start "$work" 'Melodra' "$app/melodra"
box=""
for _ in $(seq 100); do
  for id in $(xdotool search --all --pid "$pid" --onlyvisible --name '^melodra$' 2>/dev/null); do
    [ "$(xdotool getwindowname "$id")" = "MELODRA" ] && box="$id"
  done
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no question about the recovered text"
e2e_focus "$box"
xdotool key --clearmodifiers alt+y
wid="$(e2e_window '^Melodra - Untitled$')" || fail "the recovered text did not come back"
[ -f "$recovered" ] && fail "the recovery copy is offered again"
# Still unsaved: a SIGHUP keeps it again.
end_by HUP $((128 + 1))
grep -q "sa ri ga ma" "$recovered" || fail "the recovered text was not kept again"
echo "recovery end-to-end: passed"
