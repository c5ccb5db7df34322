#!/usr/bin/env bash
# The whole test suite: builds with sanitizers, starts a throwaway PostgreSQL
# cluster on a private socket, runs every test on SQLite and PostgreSQL, stops
# the cluster and prints CTest's summary. Fails when PostgreSQL cannot start.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTORVEL_SANITIZE=ON -DTORVEL_SHARED_LIBS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

pgbin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
[ -x "$pgbin/initdb" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }
pgdir="$(mktemp -d /tmp/torvel-pg.XXXXXX)"
run_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
[ "$(id -u)" -eq 0 ] && chown postgres "$pgdir"
stop_pg() {
  run_pg "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pgdir"
}
trap stop_pg EXIT

pguser="$(if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi)"
port=$(( 54000 + RANDOM % 1000 ))
run_pg "$pgbin/initdb" -D "$pgdir/data" -U "$pguser" -A trust -E UTF8 --locale=C.UTF-8 >"$pgdir/initdb.log" 2>&1 \
  || { cat "$pgdir/initdb.log" >&2; echo "PostgreSQL: initdb failed" >&2; exit 1; }
run_pg "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/server.log" -w -t 60 \
  -o "-k $pgdir -p $port -c listen_addresses='' -c fsync=off -c max_connections=200" start >/dev/null \
  || { cat "$pgdir/server.log" >&2; echo "PostgreSQL could not be started" >&2; exit 1; }

export TORVEL_PG_HOST="$pgdir" TORVEL_PG_PORT="$port" TORVEL_PG_USER="$pguser"
export ASAN_OPTIONS="detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
