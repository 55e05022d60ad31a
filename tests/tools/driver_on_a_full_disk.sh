#!/usr/bin/env bash
# A script that fills the disk fills it for the game only: the driver's own output still reaches a file, a kill still
# puts back the settings that the game had committed, and the driver still reads them.
# Usage: driver_on_a_full_disk.sh DRIVER
set -euo pipefail
driver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/script.drive" <<'SCRIPT'
set tutorials done
set level 11
restart
expect started yes
disk full
state
kill offline
loads
expect level 11
state
disk free
SCRIPT

status=0
"$driver" --data-dir "$work/data" "$work/script.drive" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "the driver ended with status $status: $(cat "$work/err")"
states=$(grep -c '^{.*"level":11' "$work/out" || true)
[ "$states" -eq 2 ] || fail "the file holds $states states of level 11, not 2: $(cat "$work/out")"
# Standard error goes with the output into one file, in the order written.
"$driver" --data-dir "$work/data" "$work/script.drive" >"$work/both" 2>&1 || fail "the driver failed: $(cat "$work/both")"
states=$(grep -c '^{.*"level":11' "$work/both" || true)
[ "$states" -eq 2 ] || fail "the shared file holds $states states of level 11, not 2"
echo "ok"
