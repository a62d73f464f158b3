#!/bin/sh
# The real game server and table service on 127.0.0.1 with arena clients:
# whole games at a table of each kind (four clients in one process, seats
# registered at the table service first), then a player dropping mid-round.
# Usage: server_arenas.sh ARENA SERVER SERVICES
set -eu
arena=$1
server=$2
services=$3
dir=$(mktemp -d)
spid=
wpid=
cleanup() {
    [ -n "$spid" ] && kill "$spid" 2>/dev/null || true
    [ -n "$wpid" ] && kill "$wpid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT

# Free ports from the system: one for the table service, eleven in a row for
# the game server (base + 1..10).
ports=$(python3 - <<'PY'
import socket, random
def free(p):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", p)); return True
    except OSError:
        return False
    finally:
        s.close()
for _ in range(200):
    base = random.randint(20000, 60000)
    if all(free(base + i) for i in range(12)):
        print(base, base + 11); break
PY
)
base=${ports% *}
web=${ports#* }
[ -n "$base" ] || { echo "no free ports"; exit 1; }

"$services" --port "$web" --listen 127.0.0.1 --data "$dir" --no-rate-limits >"$dir/services.log" 2>&1 &
wpid=$!
"$server" --port "$base" --listen 127.0.0.1 --data "$dir" --tables 10 --quiet >"$dir/server.log" 2>&1 &
spid=$!
for i in $(seq 1 100); do
    if python3 -c "import socket; socket.create_connection(('127.0.0.1', $web), 0.2); socket.create_connection(('127.0.0.1', $((base + 1))), 0.2)" 2>/dev/null; then break; fi
    sleep 0.1
done
service="http://127.0.0.1:$web/tables"

fail=0
for table in 1 4 6; do
    out="$dir/table$table.txt"
    if ! "$arena" --server "127.0.0.1:$((base + table))" --table "$table" --seat 1,2,3,4 --games 1 --seed "$table" \
        --table-service "$service" --timeout 240 >"$out" 2>&1; then
        echo "table $table: the arena failed"; cat "$out"; fail=1; continue
    fi
    summed=$(grep -c 'end summed' "$out" || true)
    totals=$(grep '^game 1 player' "$out" | sed 's/.*totals \(.*\) end.*/\1/' | sort -u | wc -l)
    if [ "$summed" -ne 4 ] || [ "$totals" -ne 1 ]; then
        echo "table $table: $summed clients summed up, $totals different totals"; cat "$out"; fail=1
    fi
done

# Player 4 leaves after three of its cards: the other three end with the peer's leaving.
"$arena" --server "127.0.0.1:$((base + 2))" --table 2 --seat 1,2,3 --games 1 --table-service "$service" \
    --timeout 120 >"$dir/stay.txt" 2>&1 &
stay=$!
sleep 0.5
"$arena" --server "127.0.0.1:$((base + 2))" --table 2 --seat 4 --games 1 --table-service "$service" \
    --drop-after 3 --timeout 120 >"$dir/drop.txt" 2>&1 || true
wait "$stay" || true
left=$(grep -c 'end peer-left' "$dir/stay.txt" || true)
if [ "$left" -ne 3 ] || ! grep -q 'end dropped' "$dir/drop.txt"; then
    echo "drop: $left clients saw the peer leave"; cat "$dir/stay.txt" "$dir/drop.txt"; fail=1
fi
# The server kept running through it all.
kill -0 "$spid" || { echo "the server stopped"; cat "$dir/server.log"; fail=1; }
exit $fail
