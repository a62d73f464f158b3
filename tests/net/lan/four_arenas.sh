#!/bin/bash
# A LAN table of four rovan-arena processes on 127.0.0.1: a host and GUESTS
# guests play GAMES games in each mode; every process must end every game
# with the same totals and the same course, and none may refuse a record.
# Usage: four_arenas.sh ARENA [GAMES] [GUESTS]
set -u
arena=$1
games=${2:-2}
guests=${3:-3}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

status=0
for mode in fixed eralash ordered ordered-long; do
    # A file of its own per mode: the port must be this host's, not the last one's.
    rm -f "$work/host.err" "$work/host.out"
    timeout 120 "$arena" --lan-host 0 --guests "$guests" --games "$games" --mode "$mode" --seed 7 \
        --seats random,heuristic,random,heuristic --timeout 60 >"$work/host.out" 2>"$work/host.err" &
    host=$!
    port=
    for _ in $(seq 1 100); do
        port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/host.err")
        [ -n "$port" ] && break
        sleep 0.1
    done
    if [ -z "$port" ]; then
        echo "$mode: the host did not listen"; cat "$work/host.err"; exit 1
    fi
    pids=()
    for g in $(seq 1 "$guests"); do
        timeout 120 "$arena" --lan-join "127.0.0.1:$port" --name "Gst$g" --games "$games" --mode "$mode" \
            --seed $((20 + g)) --seats random,random,random,heuristic --timeout 60 >"$work/guest$g.out" 2>&1 &
        pids+=($!)
    done
    wait "$host" || { echo "$mode: the host failed"; status=1; }
    for p in "${pids[@]}"; do wait "$p" || { echo "$mode: a guest failed"; status=1; }; done
    # The lines of each game without the player number: identical on all machines.
    for f in "$work"/host.out "$work"/guest*.out; do
        grep '^game ' "$f" | sed 's/ player [0-9]//' >"$f.games"
    done
    lines=$(wc -l <"$work/host.out.games")
    if [ "$lines" -ne "$games" ]; then
        echo "$mode: the host finished $lines of $games games"; status=1
    fi
    for g in $(seq 1 "$guests"); do
        if ! cmp -s "$work/host.out.games" "$work/guest$g.out.games"; then
            echo "$mode: guest $g disagrees with the host"; diff "$work/host.out.games" "$work/guest$g.out.games"
            status=1
        fi
    done
    grep -h '^lan ' "$work"/*.out | grep -v ' rejected 0 interrupted 0 ' && { echo "$mode: records refused"; status=1; }
    echo "$mode: $(cat "$work/host.out.games" | tr '\n' ';')"
    [ $status -eq 0 ] || { cat "$work"/*.out "$work/host.err"; exit $status; }
done
exit $status
