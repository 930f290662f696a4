# shellcheck shell=bash
# The common part of the end-to-end scripts, which run the real programs under Xvfb and drive
# them by keys through xdotool. Sourced, after `set -euo pipefail`, as
#   . "$(dirname "$0")/<path to>/tests/support/e2e.sh"
# Its names start with e2e_, apart from fail, and the pid and wid of the program started last.
# Every wait is for a condition (a caption, a file, a process gone), bounded by e2e_deadline
# seconds only so that a fault fails instead of hanging: a slow machine makes a run slower,
# never red.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

e2e_deadline=${MELODRA_E2E_DEADLINE:-60}

# e2e_wait COMMAND...: runs COMMAND until it succeeds, the one poll of every wait here. A
# COMMAND that answers 2 says that what it waits for can no longer come: the wait ends at once.
# Returns 1 then and at the deadline.
e2e_wait() {
  local tries status
  for ((tries = e2e_deadline * 10; tries > 0; tries--)); do
    status=0
    "$@" || status=$?
    [ "$status" -eq 0 ] && return 0
    [ "$status" -eq 2 ] && return 1
    sleep 0.1
  done
  return 1
}

# e2e_until WHAT COMMAND...: runs COMMAND until it succeeds; fails with WHAT at the deadline.
e2e_until() {
  local what="$1"
  shift
  e2e_wait "$@" || fail "$what"
}

# e2e_display SCREEN: starts an X server of its own, of the size SCREEN (WIDTHxHEIGHTxDEPTH), for
# this script's windows. The server itself picks a display no other server holds and reports it
# once it accepts clients, so scripts started side by side never share or race for one. Only
# clients with its cookie, in $XAUTHORITY, get in.
e2e_display() {
  local cookie
  e2e_x="$(mktemp -d)"
  trap e2e_clean_up EXIT
  trap 'exit 143' TERM INT
  # The server takes every cookie of its file, whatever display the entry names; the entry of
  # the display it picks is added for the clients once it is known.
  cookie="$(mcookie)"
  : >"$e2e_x/auth"
  : >"$e2e_x/display"
  xauth -q -f "$e2e_x/auth" add :0 . "$cookie"
  # -noreset: a server resets when its last client leaves, refusing the next for a moment.
  Xvfb -displayfd 3 -auth "$e2e_x/auth" -screen 0 "$1" -nolisten tcp -noreset \
    3>"$e2e_x/display" 2>"$e2e_x/log" &
  e2e_xvfb=$!
  e2e_until "Xvfb reported no display" e2e_display_reported
  xauth -q -f "$e2e_x/auth" add ":$e2e_x_number" . "$cookie"
  export DISPLAY=":$e2e_x_number" XAUTHORITY="$e2e_x/auth"
  xdotool getdisplaygeometry >/dev/null || fail "display $DISPLAY refuses clients"
  export QT_QPA_PLATFORM=xcb
}

# Whether the server has written its display number as a whole line; fails the script if the
# server has ended instead.
e2e_display_reported() {
  kill -0 "$e2e_xvfb" 2>/dev/null || fail "Xvfb ended: $(cat "$e2e_x/log")"
  IFS= read -r e2e_x_number <"$e2e_x/display" && [[ $e2e_x_number =~ ^[0-9]+$ ]]
}

# A temporary folder, $work (resolved, as the programs see it), removed when the script ends.
# It is the programs' home too, so that no run leaves settings in the user's own.
e2e_work() {
  work="$(realpath "$(mktemp -d)")"
  mkdir "$work/.home"
  export HOME="$work/.home" XDG_CONFIG_HOME="$work/.home/.config" \
    XDG_CACHE_HOME="$work/.home/.cache"
}

# Kills a program still running (it catches SIGTERM, through SDL's quit handler, and goes on) so
# that it is gone before its folder and its display.
e2e_clean_up() {
  if [ -n "${pid:-}" ]; then
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  if [ -n "${work:-}" ]; then
    chmod -R u+w "$work"
    rm -rf "$work"
  fi
  if [ -n "${e2e_xvfb:-}" ]; then
    kill "$e2e_xvfb" 2>/dev/null || true
    wait "$e2e_xvfb" 2>/dev/null || true
    rm -rf "$e2e_x"
  fi
}

# e2e_program_copy FOLDER: $work (see e2e_work) with a private copy of the program folder FOLDER
# in $work/app, set in $app, without the benchmarks and without what a run of the program leaves
# there, since the program writes its settings and cache files into its folder.
e2e_program_copy() {
  e2e_work
  app="$work/app"
  mkdir "$app"
  cp -r "$1"/. "$app"
  rm -f "$app"/bench_* "$app"/mdr7.cfg "$app"/srtemp.wav
}

# e2e_start FOLDER CAPTION COMMAND...: starts COMMAND in FOLDER in the background and waits for
# its shown window captioned exactly CAPTION; sets pid and wid. A program reads what it was
# started with after its window shows, so the caption that names that is the one to wait for.
e2e_start() {
  local folder="$1" caption="$2"
  shift 2
  (cd "$folder" && exec "$@") &
  pid=$!
  wid="$(e2e_window "$caption")" || fail "no window '$caption' appeared for: $*"
}

# The shown windows of the program started last, one id a line.
e2e_shown() {
  xdotool search --all --pid "$pid" --onlyvisible --name '' 2>/dev/null || true
}

# e2e_window CAPTION: waits for a shown window of the program started last captioned exactly
# CAPTION, and prints its id; fails at once when the program has ended.
e2e_window() {
  e2e_wait e2e_shown_as "$1"
}

# e2e_shown_as CAPTION: prints the id of a shown window so captioned; answers 2 once the
# program has ended.
e2e_shown_as() {
  local id
  e2e_gone && return 2
  for id in $(e2e_shown); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# e2e_caption_is CAPTION: whether the window wid is captioned CAPTION now.
e2e_caption_is() {
  [ "$(xdotool getwindowname "$wid" 2>/dev/null)" = "$1" ]
}

# e2e_menu KEY...: presses KEY... and waits until a window of the program shows that was not
# shown before: the menu or submenu the keys open.
e2e_menu() {
  local before
  before="$(e2e_shown)"
  xdotool key --clearmodifiers "$@"
  e2e_until "no menu opened on $*" e2e_new_window "$before"
}

e2e_new_window() {
  local id
  for id in $(e2e_shown); do
    grep -qx "$id" <<<"$1" || return 0
  done
  return 1
}

# e2e_focus WINDOW: gives WINDOW the keyboard, waiting until it has it.
e2e_focus() {
  xdotool windowfocus --sync "$1"
}

# e2e_gone: whether the program started last has ended.
e2e_gone() {
  ! kill -0 "$pid" 2>/dev/null
}

# e2e_leave [KEY]: Alt+F, then KEY (x, for E&xit, by default) in the window wid, and waits for
# the program to end; sets status to its exit status.
# shellcheck disable=SC2034 # status is for the caller
e2e_leave() {
  e2e_focus "$wid"
  e2e_menu alt+f
  xdotool key "${1:-x}"
  e2e_until "the File menu's Exit did not end the program" e2e_gone
  status=0
  wait "$pid" || status=$?
  pid=""
}
