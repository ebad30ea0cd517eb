#!/bin/bash
# The animation's CPU at 100 % and at 200 %, measured side by side on the
# real program: each zoom runs in its own virtual X server (xvfb-run) at the
# same time, so that both see the same machine; after a 6 s start the
# process's user + system time is read over SECONDS seconds and given per
# frame (25 frames a second). Repeat it a few times: a shared machine moves
# both figures, their ratio much less.
#
#   benchmarks/zoom_cpu.sh [program] [seconds]
set -euo pipefail
program=${1:-build/src/shell/veruruzi}
seconds=${2:-20}
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (apt-get install xvfb)" >&2; exit 1; }
program=$(readlink -f "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/one.sh" <<'INNER'
#!/bin/bash
# $1 program, $2 seconds, $3 result file
"$1" >/dev/null 2>&1 &
pid=$!
sleep 6
read -r -a a < "/proc/$pid/stat"
sleep "$2"
read -r -a b < "/proc/$pid/stat"
kill "$pid"
ticks=$(( b[13] + b[14] - a[13] - a[14] ))
hz=$(getconf CLK_TCK)
echo $(( ticks * 1000000 / hz / ($2 * 25) )) > "$3"
INNER
chmod +x "$work/one.sh"

for zoom in 100 200; do
    mkdir -p "$work/$zoom/Veruruzi"
    printf '[affichage]\nzoom=%s\npleinEcran=false\n' "$zoom" \
        > "$work/$zoom/Veruruzi/Veruruzi Zuziva.conf"
    XDG_CONFIG_HOME="$work/$zoom" xvfb-run -a -s '-screen 0 2560x1440x24' \
        "$work/one.sh" "$program" "$seconds" "$work/$zoom.result" &
done
wait
at100=$(cat "$work/100.result")
at200=$(cat "$work/200.result")
echo "100 %: ${at100} us a frame"
echo "200 %: ${at200} us a frame"
awk -v a="$at100" -v b="$at200" 'BEGIN { if (a > 0) printf "ratio: %.2f\n", b / a }'
