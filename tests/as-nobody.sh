#!/bin/sh
# Runs a test program as the user nobody, so that the rows that a root user
# cannot test (files it may not read, folders it may not write) run too.
# Reports a skip (return code $1) when not run as root, or when nobody cannot
# reach the program where it was built.
#   tests/as-nobody.sh <skip code> <test program> [arguments]
skip=$1
shift
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: not run as root; the program's own run already covers these rows"
    exit "$skip"
fi
group=$(id -gn nobody 2>/dev/null || echo nogroup)
run() { setpriv --reuid=nobody --regid="$group" --clear-groups env HOME=/tmp TMPDIR=/tmp "$@"; }
if ! run test -x "$1"; then
    echo "SKIP: the user nobody cannot reach $1"
    exit "$skip"
fi
# A home folder of this run's own, so that the programs running as nobody at
# the same time never read each other's settings.
home=$(run mktemp -d) || exit 1
setpriv --reuid=nobody --regid="$group" --clear-groups env HOME="$home" TMPDIR=/tmp \
    XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_STATE_HOME="$home/state" "$@"
status=$?
rm -rf "$home"
exit "$status"
