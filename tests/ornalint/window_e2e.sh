#!/usr/bin/env bash
# The real ornalint under Xvfb, driven by keys as a user drives it: File > Open, the path typed
# into the dialog, Enter; the caption then names the file; File > Exit ends it with status 0.
# Usage: window_e2e.sh PROGRAM FIXTURE.gkd
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
    cp "$1" "$folder/"
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$folder/$(basename "$1")" "$2"
fi
program=$2
fixture=$3

# The first window whose name matches, waiting up to five seconds for it.
window() {
    for _ in $(seq 50); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no window named '$1'" >&2
    return 1
}

cd "$(dirname "$program")"
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
main=$(window "^Check Gamakam Data File$")
xdotool windowfocus --sync "$main"
xdotool key alt+f
sleep 0.3
xdotool key o
dialog=$(window "^Open a File$")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 5 "$fixture"
xdotool key Return
window "^Checking $fixture\$" >/dev/null
xdotool windowfocus --sync "$main"
xdotool key alt+f
sleep 0.3
xdotool key e
wait "$pid"
