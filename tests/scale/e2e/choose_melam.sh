#!/usr/bin/env bash
# End to end under Xvfb: the real program, started on a notation file of melam 29, gets melam 5
# from the melam list by keys alone, saves, and the file's header carries 0101022. With
# MELODRA_SHOTS set, the melam-by-notes frame of the result is saved there as a screenshot.
# Usage: choose_melam.sh <program folder>; run by CTest through xvfb-run.
set -euo pipefail

bin="$1"
work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$bin"/. "$work"/
cd "$work"
rm -f mdr7.cfg
printf '999999 0 0221022 032 04 04 04 "12221212" sa ri ga ma pa\r\n' > piece.mdr

QT_QPA_PLATFORM=xcb ./melodra piece.mdr > program.log 2>&1 &
pid=$!
win=""
for _ in $(seq 1 100); do
    win="$(xdotool search --name 'piece.mdr' 2>/dev/null | head -1 || true)"
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "no window"; cat program.log; exit 1; }
sleep 1
xdotool windowfocus --sync "$win"

keys() { xdotool key --delay 60 "$@"; sleep 0.4; }
# Help, then two menus to the left: Select Melam, whose first entry is From Melam List.
keys alt+h Left Left Return
keys Home Down Down Down Down Return
keys ctrl+s
sleep 0.5

header="$(head -c 40 piece.mdr)"
echo "header: $header"
case "$header" in
    "999999 0 0101022 "*) ;;
    *) echo "the saved file does not carry melam 5"; exit 1 ;;
esac

if [ -n "${MELODRA_SHOTS:-}" ]; then
    keys alt+h Left Left Up Return
    import -window root "$MELODRA_SHOTS/melam-e2e-bynotes.png"
fi
