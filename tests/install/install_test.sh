#!/usr/bin/env bash
# The installed Melodra used as a user would: `cmake --install` into a temporary prefix, the
# programs started through the <prefix>/bin links from another folder with relative names, the
# window run from a program folder that cannot be written (its settings go to the user's XDG
# folder), and the desktop files checked by their validators.
# Usage: install_test.sh BUILD_FOLDER FIXTURES_FOLDER
# Exits 77 (skipped) when no read-only program folder can be had; the other checks ran then.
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
  page="$(sed 's/\\-/-/g' "$prefix/share/man/man1/$program.1")"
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

# A read-only program folder: root ignores permission bits, so a read-only bind mount in a
# namespace of its own; anyone else can simply lose the write permission.
# shellcheck disable=SC2016 # $0 and $@ are the inner shell's
mount_readonly='mount --bind "$0" "$0" && mount -o remount,bind,ro "$0"'
readonly_run=()
if [ "$(id -u)" -ne 0 ]; then
  chmod -R a-w "$programs"
  readonly_run=(env)
elif unshare -rm sh -c "$mount_readonly"' && ! touch "$0/probe"' "$programs" 2>/dev/null; then
  readonly_run=(unshare -rm sh -c "$mount_readonly"' && exec "$@"' "$programs")
else
  echo "SKIP: running as root without user namespaces (unshare -rm): no read-only program folder"
  exit 77
fi

# Started from the caller's folder with a relative name; Alt+F, then X ends it.
e2e_start "$caller" "Melodra - $caller/piece.mdr" "${readonly_run[@]}" "$prefix/bin/melodra" \
  piece.mdr
[ "$(readlink "/proc/$pid/cwd")" = "$programs" ] || fail "melodra did not enter its program folder"
e2e_leave
[ "$status" -eq 0 ] || fail "melodra ended with status $status"

settings="$XDG_CONFIG_HOME/melodra/mdr7.cfg"
[ -f "$settings" ] || fail "no settings file under XDG_CONFIG_HOME"
line1="$(head -1 "$settings")"
[ "$line1" = $'1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,1\r' ] ||
  fail "settings line 1 is '$line1'"
grep -q "&1. $caller/piece.mdr" "$settings" || fail "the opened file is not the recent file"
[ ! -e "$programs/mdr7.cfg" ] || fail "a settings file in the read-only program folder"
echo "install: passed"
