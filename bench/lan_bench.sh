#!/bin/bash
# LAN figures, measured by hand (not a test): four rovan-arena processes on
# 127.0.0.1, a host and three guests.
#   games per minute and records per second relayed by the host, per mode;
#   a soak of GAMES games per mode: every game with the same totals and
#   course on all four machines, and no record refused;
#   the host's CPU share while it waits at a table with two guests seated
#   (nothing happens but the keep-alives).
# Usage: bench/lan_bench.sh [ARENA] [GAMES per mode, default 50] [SEATS]
set -u
arena=${1:-build/tools/arena/rovan-arena}
games=${2:-50}
seats=${3:-random,heuristic,random,heuristic}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

host_port() {
    for _ in $(seq 1 100); do
        p=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/host.err")
        [ -n "$p" ] && { echo "$p"; return; }
        sleep 0.05
    done
}

total_games=0
bad=0
for mode in fixed eralash ordered ordered-long; do
    start=$(date +%s.%N)
    rm -f "$work/host.err"  # the port read must be this host's
    "$arena" --lan-host 0 --guests 3 --games "$games" --mode "$mode" --seed 101 --seats "$seats" \
        --timeout 120 >"$work/host.out" 2>"$work/host.err" &
    host=$!
    port=$(host_port)
    for g in 1 2 3; do
        "$arena" --lan-join "127.0.0.1:$port" --name "G$g" --games "$games" --mode "$mode" --seed $((200 + g)) \
            --seats "$seats" --timeout 120 >"$work/g$g.out" 2>&1 &
    done
    wait
    end=$(date +%s.%N)
    for f in host g1 g2 g3; do grep '^game ' "$work/$f.out" | sed 's/ player [0-9]//' >"$work/$f.games"; done
    same=yes
    for g in g1 g2 g3; do cmp -s "$work/host.games" "$work/$g.games" || same=no; done
    n=$(wc -l <"$work/host.games")
    rejected=$(awk '/^lan /{s+=$5} END{print s+0}' "$work"/host.out "$work"/g?.out)
    relayed=$(awk '/^lan /{print $3}' "$work/host.out")
    seconds=$(awk '/^lan /{print $9}' "$work/host.out")
    [ "$same" = yes ] && [ "$n" -eq "$games" ] && [ "$rejected" -eq 0 ] || bad=$((bad + 1))
    total_games=$((total_games + n))
    awk -v m="$mode" -v n="$n" -v s="$seconds" -v r="$relayed" -v w0="$start" -v w1="$end" -v same="$same" -v rej="$rejected" 'BEGIN{
        printf "%-13s games %d  same totals and course on all four: %s  rejected %d  games/min %.0f  relayed/s %.0f  (host %.2f s, wall %.2f s)\n",
               m, n, same, rej, n * 60 / s, r / s, s, w1 - w0 }'
done
echo "soak: $total_games games, modes with a difference or a refusal: $bad"

# The host at an idle table: two of three guests seated, nothing to play.
rm -f "$work/host.err"
"$arena" --lan-host 0 --guests 3 --games 1 --timeout 30 >"$work/host.out" 2>"$work/host.err" &
host=$!
port=$(host_port)
for g in 1 2; do "$arena" --lan-join "127.0.0.1:$port" --name "I$g" --games 1 --timeout 30 >/dev/null 2>&1 & done
sleep 1
t0=$(awk '{print $14 + $15}' /proc/$host/stat)
sleep 10
t1=$(awk '{print $14 + $15}' /proc/$host/stat)
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN{ printf "idle host: %.2f%% of one core over 10 s\n", (b - a) * 100 / hz / 10 }'
kill $(jobs -p) 2>/dev/null
exit $bad
