# shellcheck shell=bash
# The common part of the end-to-end scripts, which run the real programs under Xvfb and drive
# them by keys through xdotool. Sourced, after `set -euo pipefail`, as
#   . "$(dirname "$0")/<path to>/tests/support/e2e.sh"
# Its names start with e2e_, apart from fail, and the pid and wid of the program started last.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The inner run's status when its display refuses it.
e2e_no_display=75

# e2e_display SCREEN "$@": runs the script again under a display of its own (xvfb-run -a picks a
# free one, so scripts run side by side) of the size SCREEN (WIDTHxHEIGHTxDEPTH), then goes on
# there; windows go to that display. Scripts started at the same moment can still be handed a
# display another one holds, which refuses them: then the script runs again on a new one.
e2e_display() {
  local screen="$1" tries status
  shift
  if [ -z "${MELODRA_E2E_DISPLAY:-}" ]; then
    export MELODRA_E2E_DISPLAY=1
    for tries in 1 2 3 4 5; do
      status=0
      xvfb-run -a -s "-screen 0 $screen" "$0" "$@" || status=$?
      [ "$status" -eq "$e2e_no_display" ] || exit "$status"
      echo "no display to be had (try $tries), again" >&2
    done
    exit 1
  fi
  xdotool getdisplaygeometry >/dev/null || exit "$e2e_no_display"
  export QT_QPA_PLATFORM=xcb
}

# A temporary folder, $work (resolved, as the programs see it), removed when the script ends,
# after a program still running has been killed (it catches SIGTERM, through SDL's quit handler,
# and goes on), so that it is gone before its display.
e2e_work() {
  work="$(realpath "$(mktemp -d)")"
  trap e2e_clean_up EXIT
}

e2e_clean_up() {
  if [ -n "${pid:-}" ]; then
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  chmod -R u+w "$work"
  rm -rf "$work"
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

# e2e_start FOLDER TITLE COMMAND...: starts COMMAND in FOLDER in the background and waits for its
# window whose title matches the pattern TITLE; sets pid and wid.
e2e_start() {
  local folder="$1" title="$2"
  shift 2
  (cd "$folder" && exec "$@") &
  pid=$!
  wid="$(e2e_window "$title")" || fail "no window '$title' appeared for: $*"
}

# e2e_window TITLE: waits up to ten seconds for a shown window of the program started last whose
# title matches the pattern TITLE (both: xdotool matches either by default), and prints its id.
e2e_window() {
  local id
  for _ in $(seq 100); do
    id="$(xdotool search --all --pid "$pid" --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# e2e_focus WINDOW: gives WINDOW the keyboard, waiting until it has it.
e2e_focus() {
  xdotool windowfocus --sync "$1"
}

# e2e_leave [KEY]: Alt+F, then KEY (x, for E&xit, by default) in the window wid, and waits up
# to ten seconds for the program to end; sets status to its exit status.
# shellcheck disable=SC2034 # status is for the caller
e2e_leave() {
  e2e_focus "$wid"
  xdotool key --clearmodifiers alt+f
  sleep 0.3
  xdotool key "${1:-x}"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the File menu's Exit did not end the program"
  fi
  status=0
  wait "$pid" || status=$?
  pid=""
}
