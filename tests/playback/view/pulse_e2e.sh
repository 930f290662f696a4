#!/usr/bin/env bash
# The real program playing through a real sound server: a private PulseAudio daemon (its own
# runtime folder, stopped by its PID) with a null sink, reached through SDL's default driver.
# The sink's monitor is recorded; each recording must hold the piece as mdr2wav exports it, from
# its first to its last sample, after the server's lag. Then the server is killed mid-play: the
# program must say so once, and play again once the server is back.
# Usage: pulse_e2e.sh PROGRAM_FOLDER. MELODRA_PULSE_PLAYS sets the number of plays (3).
set -euo pipefail

# shellcheck source=../../support/e2e.sh
. "$(dirname "$0")/../../support/e2e.sh"
e2e_display 1280x800x24

e2e_program_copy "$1"
plays="${MELODRA_PULSE_PLAYS:-3}"
unset SDL_AUDIODRIVER
run="$work/run"
mkdir -p "$run/pulse" "$work/home"
export PULSE_SERVER="unix:$run/pulse/native"
cat > "$work/server.pa" <<PA
load-module module-native-protocol-unix socket=$run/pulse/native auth-anonymous=1
load-module module-null-sink sink_name=melodra_null rate=11025 channels=1 format=s16le
set-default-sink melodra_null
PA

server=""
recorder=""
stop_pid() {
  if [ -n "$1" ]; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}
clean_up() {
  stop_pid "$recorder"
  stop_pid "$server"
  e2e_clean_up
}
trap clean_up EXIT

pa() { HOME="$work/home" timeout 10 "$@"; }

start_server() {
  (export HOME="$work/home" XDG_RUNTIME_DIR="$run" PULSE_RUNTIME_PATH="$run/pulse"
   exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm \
     -F "$work/server.pa" --log-target=stderr) >>"$work/server.log" 2>&1 &
  server=$!
  e2e_until "the sound server did not start" server_up
}

# The server answers; a server that died on the way up fails at once, with its log.
server_up() {
  pa pactl info >/dev/null 2>&1 && return 0
  kill -0 "$server" 2>/dev/null && return 1
  cat "$work/server.log" >&2
  fail "the sound server did not start"
}

# The program's streams on the server: one while it plays.
streams() { pa pactl list short sink-inputs 2>/dev/null | wc -l; }
streams_are() { [ "$(streams)" -eq "$1" ]; }
wait_streams() { e2e_until "$2" streams_are "$1"; } # COUNT WHAT-FAILED

start_server
printf '1,0,3,2,2,0,2,5,0,11,-32767,1,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n' > "$app/mdr7.cfg"
printf '999999 0 0221022 032 04 04 04 "12221212" sa ri ga ma | pa da ni Sa |\r\n(Sa ni da pa ma ga ri sa) | sa, ri ga, ma |\r\npa - da ni | Sa |' \
  > "$work/piece.mdr"
(cd "$app" && ./mdr2wav --settings mdr7.cfg "$work/piece.mdr" "$work/export.wav") \
  || fail "mdr2wav could not export the piece"

# The drone and the beats run on from play to play: only a program's first play is the export.
begin() {
  rm -f "$app/srtemp.wav"
  e2e_start "$work" "Melodra - $work/piece.mdr" "$app/melodra" piece.mdr
}

play() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xdotool key --clearmodifiers F12
}

# holds REC: the recording holds the export from its first to its last sample; prints its figures.
holds() {
  python3 - "$work/export.wav" "$1" <<'PY'
import sys, array
exported = array.array('h'); exported.frombytes(open(sys.argv[1], 'rb').read()[44:])
rec = array.array('h'); rec.frombytes(open(sys.argv[2], 'rb').read())
loud = [i for i, s in enumerate(exported) if abs(s) > 64]
heard = [i for i, s in enumerate(rec) if abs(s) > 64]
if not heard:
    sys.exit("silence")
first, last = loud[0], loud[-1]

def lag_at(at, guess):
    window = exported[at:at + 400]
    def error(lag):
        start = lag + at
        if start < 0 or start + len(window) > len(rec):
            return 1 << 40
        return sum(abs(rec[start + k] - w) for k, w in enumerate(window))
    return min(range(guess - 2000, guess + 2000), key=error)

def same(lag, k):
    return 0 <= lag + k < len(rec) and abs(rec[lag + k] - exported[k]) <= 2

head = lag_at(first, heard[0] - first)
tail = lag_at(last - 400, heard[-1] - last)
# The music's first and last samples where each end of it lies in the recording.
silent = next((k - first for k in range(first, last + 1) if same(head, k)), last - first)
cut = next((last - k for k in range(last, first - 1, -1) if same(tail, k)), last - first)
off = sum(1 for k in range(len(exported)) if not same(head, k)) if head == tail else -1
print(f"{sys.argv[2].rsplit('/', 1)[-1]}: lag {head} samples, cut at the end {cut}, "
      f"silent at the start {silent}, samples off by more than 2: "
      + (str(off) if off >= 0 else f"a gap of {tail - head} samples in the middle"))
if cut or silent:
    sys.exit(1)
sys.exit(0 if off == 0 else 2)
PY
}

# grown_since SIZE: the recording holds 4410 bytes (0.2 s) more than SIZE.
grown_since() { [ $(($(stat -c %s "$rec") - $1)) -ge 4410 ]; }

# record N: one play of a freshly started program, recorded from the sink's monitor into rec.
record() {
  rec="$work/rec$1.raw"
  parecord -d melodra_null.monitor --raw --format=s16le --rate=11025 --channels=1 \
    --latency-msec=20 "$rec" &
  recorder=$!
  e2e_until "the monitor records nothing" test -s "$rec"
  begin
  play
  wait_streams 1 "play $1 opened no stream on the server"
  wait_streams 0 "play $1 did not end"
  # What the sink still holds reaches the monitor within its latency: wait for that much more.
  size="$(stat -c %s "$rec")"
  e2e_until "the monitor stopped recording" grown_since "$size"
  stop_pid "$recorder"
  recorder=""
  e2e_leave
  [ "$status" -eq 0 ] || fail "exit status $status after play $1"
}

# A play the loaded machine starves (the server then fills a gap with silence) is played once
# more; the end and the start must come out whole every time.
for n in $(seq "$plays"); do
  record "$n"
  verdict=0
  holds "$rec" || verdict=$?
  [ "$verdict" -eq 0 ] && continue
  [ "$verdict" -eq 2 ] || fail "play $n lost samples at its start or end"
  record "$n-again"
  holds "$rec" || fail "play $n does not hold the piece whole, twice"
done


# The server goes away mid-play: one message, and Play works once it is back.
begin
play
wait_streams 1 "no stream for the play the server loses"
kill -KILL "$server"
wait "$server" 2>/dev/null || true
server=""
message="$(e2e_window 'Melodra')" || fail "losing the server mid-play said nothing"
xdotool windowactivate --sync "$message" 2>/dev/null || xdotool windowfocus --sync "$message"
xdotool key --clearmodifiers Return
messages() {
  local id count=0
  for id in $(e2e_shown); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "Melodra" ] && count=$((count + 1))
  done
  echo "$count"
}
no_messages() { [ "$(messages)" -eq 0 ]; }
e2e_until "more than one message for the lost server" no_messages
start_server
play
wait_streams 1 "Play did not work again once the server was back"
xdotool key --clearmodifiers Escape
wait_streams 0 "Stop did not close the stream"
e2e_leave
echo "sound server end-to-end: passed"
