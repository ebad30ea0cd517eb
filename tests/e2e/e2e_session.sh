#!/usr/bin/env bash
# A real session with the simulator under Xvfb: start it, drag the piston,
# move the thermometer, show the table and type into it, copy the table,
# hide the table, then close the window answering its question.
#
# Usage: e2e_session.sh <path to veruruzi> [screenshot folder]
# Exit code 77 (skipped) when Xvfb or the X tools are missing.
set -u
app=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"

for tool in xvfb-run xdotool xclip import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
convert=/usr/bin/convert-im6.q16
[ -x "$convert" ] || convert=convert

if [ -z "${VZ_E2E_INSIDE:-}" ]; then
  export VZ_E2E_INSIDE=1
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$app" "$shots"
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Colour of a pixel of the window (window coordinates) in a fresh screenshot.
shot() { import -window root "$shots/$1.png"; }
pixel() { # shotname x y -> "r,g,b"
  "$convert" "$shots/$1.png" -format "%[fx:int(255*p{$(($2 + wx)),$(($3 + wy))}.r)],%[fx:int(255*p{$(($2 + wx)),$(($3 + wy))}.g)],%[fx:int(255*p{$(($2 + wx)),$(($3 + wy))}.b)]" info:
}
click() { xdotool mousemove $(($1 + wx)) $(($2 + wy)) click 1; sleep 0.5; }

export XDG_RUNTIME_DIR=$(mktemp -d)
"$app" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT

win=""
for _ in $(seq 1 50); do
  win=$(xdotool search --onlyvisible --name '^Veruruzi Zuziva$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "FAIL: the window did not appear"; exit 1; }
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$win")"
wx=$X
wy=$Y
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] && pass "800 x 600 window" || fail "window is ${WIDTH}x${HEIGHT}"
xdotool windowactivate --sync "$win" 2>/dev/null || true

shot start
# The piston's rod stands at the enclosure's right edge (x 561 ... 568).
[ "$(pixel start 564 200)" = "128,128,128" ] && pass "rod at 564" || fail "rod not at 564: $(pixel start 564 200)"

# Drag the piston 200 pixels to the left, the left button held.
xdotool mousemove $((wx + 575)) $((wy + 160)); sleep 0.3
xdotool mousemove $((wx + 576)) $((wy + 160)); sleep 0.3
xdotool mousedown 1; sleep 0.2
for x in 550 500 450 400 376; do xdotool mousemove $((wx + x)) $((wy + 160)); sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot piston
[ "$(pixel piston 564 200)" != "128,128,128" ] && pass "rod left 564" || fail "rod still at 564"
[ "$(pixel piston 364 200)" = "128,128,128" ] && pass "rod at 364" || fail "rod not at 364: $(pixel piston 364 200)"

# Press on the thermometer high up: 560 degrees; the column rises there.
before=$(pixel piston 35 250)
click 36 172
shot thermo
after=$(pixel thermo 35 250)
[ "$after" = "255,0,0" ] && [ "$before" != "255,0,0" ] && pass "thermometer column rose" \
  || fail "thermometer column: $before -> $after"

# Show the table, type 1.5 into its first cell and leave the cell.
click 396 20
shot table
[ "$(pixel table 400 424)" = "0,0,128" ] && pass "table shown" || fail "table not shown: $(pixel table 400 424)"
click 125 463
xdotool type --delay 80 '1.5'
xdotool key Down; sleep 0.3
xdotool type --delay 80 '2'
xdotool key Down; sleep 0.3

# Copy the table as text through "Co&pier", first entry of its menu.
click 220 20
shot copymenu
xdotool key Down Return; sleep 0.8
text=$(xclip -o -selection clipboard 2>/dev/null)
expected=$(printf 'C1\tC2\tC3\tC4\tC5\tC6\tC7\tC8\tC9\n1,5\t\t\t\t\t\t\t\t\n2\t\t\t\t\t\t\t\t')
case "$text" in
  "$expected"*) pass "table copied as text" ;;
  *) fail "clipboard holds: $(printf '%q' "$text" | head -c 300)" ;;
esac

# Copy the whole figure: last copy entry of the menu, above the two picture
# saves; another program reads a 797 x 500 picture.
click 220 20
xdotool key Up Up Up Return; sleep 1
xclip -o -selection clipboard -t image/png > "$shots/figure.png" 2>/dev/null
size=$("$convert" "$shots/figure.png" -format '%wx%h' info: 2>/dev/null)
[ "$size" = "797x500" ] && pass "figure copied as a picture" || fail "figure picture is '$size'"

# Hide the table again.
click 396 20
shot hidden
[ "$(pixel hidden 400 424)" != "0,0,128" ] && pass "table hidden" || fail "table still shown"

# Close: the question is answered with OK and the program ends.
click 750 20
sleep 0.8
shot question
xdotool key Return
for _ in $(seq 1 25); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
if kill -0 $pid 2>/dev/null; then fail "the program did not end"; else pass "closed after the question"; fi

echo "screenshots in $shots"
[ $failures -eq 0 ]
