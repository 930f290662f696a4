#!/usr/bin/env bash
# The installed Melodra used as a user would: `cmake --install` into a temporary prefix, the
# programs started through the <prefix>/bin links from another folder with relative names, the
# window run by root and by a normal user from a program folder that is not theirs (each one's
# settings go to that user's XDG folder, none into the program folder), and the desktop files
# checked by their validators.
# Usage: install_test.sh BUILD_FOLDER FIXTURES_FOLDER
# Exits 77 (skipped) when not run by root, who alone can hand the folder to another user; the
# other checks ran then.
set -euo pipefail

# shellcheck source=../support/e2e.sh
. "$(dirname "$0")/../support/e2e.sh"
e2e_display 1280x800x24

build="$1"
fixtures="$2"
e2e_work
prefix="$work/prefix"
programs="$prefix/lib/melodra"
caller="$work/caller"
mkdir -p "$caller/out" "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"

cmake --install "$build" --prefix "$prefix" >/dev/null
while IFS= read -r installed; do
  case "$installed" in
  "$prefix"/*) ;;
  *) fail "installed outside the prefix: $installed" ;;
  esac
done <"$build/install_manifest.txt"
for program in melodra mdr2wav; do
  [ "$(readlink "$prefix/bin/$program")" = "../lib/melodra/$program" ] ||
    fail "$prefix/bin/$program is not a relative link to the program folder"
done

# mdr2wav resolves both names against the caller's folder, then enters its own: status 0, not 3,
# says it found its drone and beat sounds there by their bare names.
cp "$fixtures/mdr2wav/scale.mdr" "$caller/piece.mdr"
(cd "$caller" && "$prefix/bin/mdr2wav" piece.mdr out/piece.wav >/dev/null) ||
  fail "mdr2wav ended with status $?"
[ "$(head -c 4 "$caller/out/piece.wav")" = "RIFF" ] || fail "no WAV file beside the caller"
[ "$(stat -c %s "$caller/out/piece.wav")" -gt 44 ] || fail "the WAV file holds no samples"
[ ! -e "$programs/out" ] || fail "mdr2wav wrote into its program folder"

# ornalint, when built: an empty file of the caller's is found (no data), a missing one is not.
if [ -x "$prefix/bin/ornalint" ]; then
  : >"$caller/empty.gkd"
  status=0
  (cd "$caller" && "$prefix/bin/ornalint" --check empty.gkd >/dev/null 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "ornalint --check on an empty file ended with $status, not 1"
  status=0
  (cd "$caller" && "$prefix/bin/ornalint" --check missing.gkd >/dev/null 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "ornalint --check on a missing file ended with $status, not 2"
fi

# Each man page holds every option and exit status its program's --help names.
for program in mdr2wav ornalint; do
  [ -x "$prefix/bin/$program" ] || continue
  help="$("$prefix/bin/$program" --help)"
  page="$(zcat "$prefix/share/man/man1/$program.1.gz" | sed 's/\\-/-/g')"
  for option in $(grep -o -e '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -qF -e "$option" <<<"$page" || fail "$program.1 lacks $option"
  done
  for code in $(sed -n 's/^  \([0-9]\)  .*/\1/p' <<<"$help"); do
    grep -qx ".B $code" <<<"$page" || fail "$program.1 lacks exit status $code"
  done
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.melodra.Melodra.desktop" ||
    fail "desktop-file-validate"
else
  echo "desktop-file-validate is not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.melodra.Melodra.metainfo.xml" \
    >/dev/null || fail "appstreamcli validate"
else
  echo "appstreamcli is not installed: metainfo not validated"
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: not root: the window runs need a program folder of another user's"
  exit 77
fi

# run_window USER_ID: starts the installed window as that user from the caller's folder with a
# relative name, with HOME and the XDG folders of its own under $work/users/USER_ID, ends it
# with Alt+F, then X, and checks where its settings file went.
run_window() {
  local uid="$1" user="$work/users/$1" xauthority="$XAUTHORITY" as_user=()
  mkdir -p "$user/home"
  if [ "$uid" -ne 0 ]; then
    xauthority="$user/xauthority"
    cp "$XAUTHORITY" "$xauthority"
    as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
  fi
  chown -R "$uid:$uid" "$user"
  e2e_start "$caller" "Melodra - $caller/piece.mdr" "${as_user[@]}" env HOME="$user/home" \
    XDG_CONFIG_HOME="$user/config" XDG_CACHE_HOME="$user/cache" XAUTHORITY="$xauthority" \
    "$prefix/bin/melodra" piece.mdr
  [ "$(readlink "/proc/$pid/cwd")" = "$programs" ] ||
    fail "user $uid: melodra did not enter its program folder"
  e2e_leave
  [ "$status" -eq 0 ] || fail "user $uid: melodra ended with status $status"

  settings="$user/config/melodra/mdr7.cfg"
  [ -f "$settings" ] || fail "user $uid: no settings file under XDG_CONFIG_HOME"
  [ "$(stat -c %u "$settings")" -eq "$uid" ] || fail "user $uid: the settings file is not theirs"
  line1="$(head -1 "$settings")"
  [ "$line1" = $'1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,1\r' ] ||
    fail "user $uid: settings line 1 is '$line1'"
  grep -q "&1. $caller/piece.mdr" "$settings" || fail "user $uid: the opened file is not recent"
}

# The others must reach the install and the caller's files.
mkdir -p "$work/users"
chmod 755 "$work" "$work/users"
# Every drone of every sruthi ships in all three tunings.
for tuning in "" -ma -ni; do
  count="$(find "$programs" -maxdepth 1 -name "sr*$tuning.wav" ! -name "sr*-*$tuning.wav" \
    ! -name srtemp.wav | wc -l)"
  [ "$count" -ge 14 ] || fail "only $count drones \"sr*$tuning.wav\" are installed"
done
chmod -R a+rX "$prefix" "$caller"
# Root, who can write every folder, in a program folder another user owns; then a normal user
# in the folder root owns, as a package installs it.
nobody=65534
chown -R "$nobody:$nobody" "$programs"
run_window 0
chown -R 0:0 "$programs"
run_window "$nobody"
for file in mdr7.cfg srtemp.wav; do
  [ ! -e "$programs/$file" ] || fail "the window left $file in its program folder"
done
echo "install: passed"
