#!/bin/sh
# Stands in for a database server's query tool (sqlcmd, psql) in the
# connection wizard's tests. It appends to the record file the script and
# log paths it was given, the script file's permissions, the server psql
# would reach (PGHOST:PGPORT) and the script itself, writes a line to the
# log file, and then ends as told:
#   --mode succeed   exit code 0
#   --mode fail      an error on standard error, exit code 1
#   --mode hang      never ends by itself
# Usage: fake_query_tool.sh --record FILE --mode MODE -i SCRIPT -o LOG
record=
mode=succeed
script=
log=
while [ $# -gt 0 ]; do
    case "$1" in
        --record) record=$2; shift ;;
        --mode) mode=$2; shift ;;
        -i) script=$2; shift ;;
        -o) log=$2; shift ;;
    esac
    shift
done
{
    echo "=== run"
    echo "script-path: $script"
    echo "log-path: $log"
    echo "script-mode: $(stat -c %a "$script")"
    echo "server: ${PGHOST:-}:${PGPORT:-}"
    echo "--- script"
    cat "$script"
    echo "--- end"
} >> "$record"
echo "fake tool read $(wc -l < "$script") lines" > "$log"
case "$mode" in
    succeed) echo "Commands completed successfully."; exit 0 ;;
    fail) echo "Login failed for user 'torvel'." >&2; exit 1 ;;
    hang) exec sleep 60 ;;
esac
exit 2
