#!/usr/bin/env bash
# Checks the built Debian package without installing it: unpacks it into a
# temporary root, validates the desktop entry, the metainfo and the package
# itself, starts the unpacked program headless with its folder read-only, and
# decodes a known signal from the unpacked data.
#   scripts/check-package.sh [PACKAGE.deb]
# Default package: build-package/packages/kryu71_*.deb (scripts/dev.sh package).
# The decode uses the test program build/tests/install_test_unpacked (from
# scripts/dev.sh test) until the program itself can decode from its command line.
# Any finding of the validators fails the check; accepted lintian findings are
# listed, with their reasons, in packaging/lintian-overrides.
set -euo pipefail
# A grep that ends a pipe reads all of it (no -q): stopping at the first match
# would leave the writer a broken pipe, which pipefail counts as failure.
cd "$(dirname "$0")/.."

app_id=ru.tarvik.kryu71
deb=${1:-$(ls build-package/packages/kryu71_*.deb)}
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

root=$(mktemp -d)
runtime=$(mktemp -d)
test_runtime=$(mktemp -d)
# The program may run as another user (below), who must reach the tree.
chmod 755 "$root"
trap 'chmod -R u+w "$root"; rm -rf "$root" "$runtime" "$test_runtime"' EXIT
dpkg-deb -x "$deb" "$root"
program_dir=$root/usr/lib/kryu71
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml

# Every tool prints nothing, or only its verdict, for a clean file.
check_quiet() {
    local what=$1
    shift
    local out
    if out=$("$@" 2>&1) && ! grep -qE '^[EWIPX]: |error|warning|hint' <<<"$out"; then
        pass "$what"
    else
        fail "$what"
        echo "$out" >&2
    fi
}
check_quiet "desktop-file-validate" desktop-file-validate "$desktop"
check_quiet "appstreamcli validate" appstreamcli validate --pedantic --no-net "$metainfo"
# lintian's own remark on being run as root is no finding about the package.
run_lintian() {
    local out
    out=$(lintian --display-info --pedantic "$deb" 2>&1) || { echo "$out"; return 1; }
    # The data files are Windows-1251 on purpose, the encoding the program
    # reads. lintian takes some of them for a national encoding and not others,
    # depending on their letters, so an override would go unused now and then:
    # that one finding is passed over here for the data folder alone.
    grep -v -e '^running with root privileges is not recommended!$' \
        -e '^W: kryu71: national-encoding \[usr/lib/kryu71/Data/[^/]*\.txt\]$' <<<"$out" || true
}
check_quiet "lintian" run_lintian

# One id ties the menu entry, its icon, the metainfo and the running window.
grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry's icon is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo launches no $app_id.desktop"
for size in 16 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [[ "$(file -b "$icon")" == "PNG image data, $size x $size,"* ]] || fail "icon $size: $(file -b "$icon")"
done
# Qt keeps string literals as UTF-16.
strings -el "$program_dir/kryu71" | grep -xF "$app_id" >/dev/null || fail "the program does not name its desktop file $app_id"
[ "$(readlink "$root/usr/bin/kryu71")" = ../lib/kryu71/kryu71 ] || fail "bin/kryu71 is no link to the program"
for page in man1/kryu71.1.gz ru/man1/kryu71.1.gz; do
    # roff writes a hyphen of an option as \-.
    zcat "$root/usr/share/man/$page" | sed 's/\\-/-/g' | grep -- '--version' >/dev/null ||
        fail "no manual page $page listing --version"
done
if grep -rlF "$PWD" "$root" >&2; then fail "the build folder's path is in the files above"; fi
pass "names, icons, link and paths"

# The program's folder is read-only, as in a real install. Root writes through
# missing write bits, so the program then runs as an unprivileged user.
chmod -R a-w "$program_dir"
runner=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$runtime"
    runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$runtime"
listing() { find "$root" -printf '%P %y %s %T@ %m\n' | sort; }
before=$(listing)
run_program() {
    env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        "${runner[@]}" timeout "$@"
}
status=0
run_program 3 "$root/usr/bin/kryu71" >"$runtime/stdout" 2>"$runtime/stderr" || status=$?
# 124: still running when the time ran out, so it started and stayed up.
if [ "$status" -eq 124 ]; then pass "the unpacked program starts through bin/kryu71 and stays up"
else fail "the unpacked program ended with $status"; cat "$runtime/stderr" >&2; fi
[ -n "$(find "$runtime" -mindepth 1 ! -name 'std*')" ] || fail "the program left no single-copy lock in its runtime folder"
if [ "$(listing)" = "$before" ]; then pass "nothing written into the unpacked tree"
else fail "the program changed its own tree:"; diff <(echo "$before") <(listing) >&2 || true; fi

# A known signal decoded from the unpacked Data folder: by the unpacked
# program's command line, and by a test program that builds the same main
# window over that folder and chooses the flags in its selectors.
decode_known_signal() {
    local meaning
    meaning=$(sed -n 's/^AB  *//p' data/ksv1.txt | head -n 1)
    # Once from the command line, once through the main window's selectors.
    run_program 10 "$root/usr/bin/kryu71" --find AB | grep -F "$meaning" >/dev/null &&
        env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$test_runtime" KRYU71_PROGRAM_DIR="$program_dir" \
            timeout 30 build/tests/install_test_unpacked >&2
}
if decode_known_signal; then pass "AB decoded from the unpacked data"
else fail "AB not decoded from the unpacked data"; fi
if [ "$(listing)" = "$before" ]; then pass "nothing written into the unpacked tree by decoding"
else fail "decoding changed the unpacked tree"; fi

[ "$failures" -eq 0 ] || { echo "$failures package check(s) failed" >&2; exit 1; }
echo "package checks passed"
