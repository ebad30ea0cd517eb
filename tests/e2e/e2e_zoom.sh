#!/usr/bin/env bash
# The window on real screens, through the X server with xdotool: it fits
# (frame included) on a 1366 x 768 screen at a desktop scale of 150 % and on a
# 1920 x 1080 screen at 200 %; Ctrl++ makes it 25 % larger, the mouse wheel
# with Ctrl too, Ctrl+0 brings back the 800 x 600 window with the same pixels;
# F11 fills the screen with the design, with or without a window manager; at
# 200 % a drag of 100 screen pixels moves the piston 50 pixels of the design,
# and the first right-click opens the menu.
#
# Usage: e2e_zoom.sh <path to veruruzi> [screenshot folder]
# Exit code 77 (skipped) when Xvfb or the X tools are missing. The checks
# with a window manager run when openbox is there.
set -u
app=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"

for tool in xvfb-run xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
convert=/usr/bin/convert-im6.q16
[ -x "$convert" ] || convert=convert
compare=/usr/bin/compare-im6.q16
[ -x "$compare" ] || compare=compare

# Outside: one X server per screen, each running this script on one case.
if [ -z "${VZ_ZOOM_CASE:-}" ]; then
  unset QT_QPA_PLATFORM QT_SCALE_FACTOR
  status=0
  run_case() { # name screen scale
    echo "== $1 (screen $2, desktop scale $3)"
    for attempt in 1 2; do
      VZ_ZOOM_CASE=$1 QT_SCALE_FACTOR=$3 \
        xvfb-run -a -s "-screen 0 ${2}x24" "$0" "$app" "$shots" && return 0
      # Another X server took the display number between xvfb-run's choice
      # and the program's start: the case once more, on another number.
      grep -qs "could not connect to display" "$shots/$1-$2.log" || break
      [ $attempt = 1 ] && echo "(display taken by another X server: once more)"
    done
    status=1
  }
  if command -v openbox >/dev/null; then
    run_case fit-wm 1366x768 1.5
    run_case fit-wm 1920x1080 2
    run_case keys-wm 1920x1080 1
    run_case full-wm 1920x1080 1
  else
    echo "openbox missing: the checks with a window manager are left out"
  fi
  run_case fit 1366x768 1.5
  run_case fit 1920x1080 2
  run_case keys 1920x1080 1
  run_case drag 1700x1300 1
  echo "screenshots in $shots"
  exit $status
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

read -r screen_w screen_h < <(xdpyinfo 2>/dev/null | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
tag="$VZ_ZOOM_CASE-${screen_w}x${screen_h}"

export XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_CONFIG_HOME=$(mktemp -d)
settings="$XDG_CONFIG_HOME/Veruruzi/Veruruzi Zuziva.conf"
mkdir -p "$(dirname "$settings")"
case "$VZ_ZOOM_CASE" in
  drag) printf '[affichage]\nzoom=200\npleinEcran=false\n' > "$settings" ;;
  full-wm) printf '[affichage]\nzoom=100\npleinEcran=true\n' > "$settings" ;;
esac

wm=0
case "$VZ_ZOOM_CASE" in
  *-wm) openbox >/dev/null 2>&1 & wm=1; sleep 1 ;;
esac

# The pointer off the window from the start: no control shows it hovered.
xdotool mousemove 0 0
"$app" 2>"$shots/$tag.log" &
pid=$!
trap 'kill $pid 2>/dev/null; [ $wm = 1 ] && pkill -P $$ openbox 2>/dev/null' EXIT

# The window the user sees (the main window at 100 %, the zooming window
# otherwise): its client area in X, Y, W, H.
win=""
find_window() { # [tries of 0.2 s]
  win=""
  for _ in $(seq 1 "${1:-50}"); do
    win=$(xdotool search --onlyvisible --name '^Veruruzi Zuziva$' 2>/dev/null | tail -n 1)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { fail "no window shown"; return 1; }
  eval "$(xwininfo -id "$win" | awk -F: '
    /Absolute upper-left X/ { printf "X=%d;", $2 } /Absolute upper-left Y/ { printf "Y=%d;", $2 }
    /Width/ { printf "W=%d;", $2 } /Height/ { printf "H=%d;", $2 }')"
}
focus_window() {
  if [ $wm = 1 ]; then xdotool windowactivate --sync "$win" 2>/dev/null; else xdotool windowfocus --sync "$win"; fi
  sleep 0.3
}
# The shown window once it has the size WxH (a slow build may take a few
# seconds to change it), or whatever it is after 10 s.
wait_size() { # WxH
  for _ in $(seq 1 40); do
    find_window
    [ "${W}x${H}" = "$1" ] && break
    sleep 0.25
  done
  sleep 0.5 # drawn
  find_window
}
key() { xdotool key "$1"; wait_size "$2"; } # key WxH
# A screenshot, with the window's place when it was taken.
shot() { import -window root "$shots/$tag-$1.png"; echo "$X $Y" >"$shots/$tag-$1.at"; }
# Colour of a pixel of a screenshot, in the window's coordinates.
pixel() { # shot x y -> "r,g,b"
  local sx sy; read -r sx sy <"$shots/$tag-$1.at"
  local x=$(($2 + sx)) y=$(($3 + sy))
  "$convert" "$shots/$tag-$1.png" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}
# The pixels of a band of the window (x y w h), from a screenshot.
band() { # shot x y w h out
  local sx sy; read -r sx sy <"$shots/$tag-$1.at"
  "$convert" "$shots/$tag-$1.png" -crop "${4}x${5}+$(($2 + sx))+$(($3 + sy))" +repage "$6"
}
# The window's pixels the same in two screenshots, but for the moving gas and
# the amount slider (whose marks follow the pointer's and the window's states).
same_bands() { # shot1 shot2 -> number of pixels that differ
  local s1=$1 s2=$2 n total=0 rect
  for rect in "0 0 800 55" "0 55 60 545" "60 262 110 338" "170 310 630 290" "575 55 225 255"; do
    set -- $rect
    band "$s1" "$1" "$2" "$3" "$4" "$shots/a.png"
    band "$s2" "$1" "$2" "$3" "$4" "$shots/b.png"
    n=$("$compare" -metric AE "$shots/a.png" "$shots/b.png" null: 2>&1)
    total=$((total + ${n%%.*}))
  done
  echo "$total"
}

find_window 150 || exit 1 # a slow build (sanitizers) takes a while to start
sleep 2.5 # the window manager frames the window, which may fit again
find_window

case "$VZ_ZOOM_CASE" in
fit | fit-wm)
  left=0 right=0 top=0 bottom=0
  if [ $wm = 1 ]; then
    extents=$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"$extents"
    [ -n "$extents" ] && [ "${top:-0}" -gt 0 ] && pass "framed ($extents)" || fail "no frame: '$extents'"
  fi
  shot fit
  if [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] &&
     [ $((X + W + right)) -le "$screen_w" ] && [ $((Y + H + bottom)) -le "$screen_h" ]; then
    pass "window ${W}x${H} at $X,$Y inside the screen, frame included"
  else
    fail "window ${W}x${H} at $X,$Y (frame $left,$right,$top,$bottom) off the ${screen_w}x${screen_h} screen"
  fi
  # Smaller than asked, the design's proportions kept (4:3 within a pixel or two).
  [ $((W * 3 - H * 4)) -ge -8 ] && [ $((W * 3 - H * 4)) -le 8 ] && [ "$W" -ge 600 ] \
    && pass "the design shown whole, ${W}x${H}" || fail "window ${W}x${H} is not the design's shape"
  ;;

keys | keys-wm)
  focus_window
  [ "$W" = 800 ] && [ "$H" = 600 ] && pass "800 x 600 at 100 %" || fail "window ${W}x${H} at start"
  # Centred on the screen (the frame's title bar above it may shift it down).
  dx=$((2 * X + W - screen_w)) dy=$((2 * Y + H - screen_h))
  [ ${dx#-} -le 8 ] && [ ${dy#-} -le 60 ] && pass "centred at $X,$Y" || fail "not centred: at $X,$Y"
  shot start
  key ctrl+plus 1000x750
  [ "$W" = 1000 ] && [ "$H" = 750 ] && pass "Ctrl++: 1000 x 750" || fail "Ctrl++: ${W}x${H}"
  grep -q '^zoom=125$' "$settings" && pass "125 % remembered" || fail "settings: $(tr '\n' ' ' <"$settings")"
  key ctrl+0 800x600
  [ "$W" = 800 ] && [ "$H" = 600 ] && pass "Ctrl+0: 800 x 600" || fail "Ctrl+0: ${W}x${H}"
  shot back
  n=$(same_bands start back)
  [ "$n" = 0 ] && pass "same pixels after Ctrl++ and Ctrl+0" || fail "$n pixels differ after Ctrl++ and Ctrl+0"
  xdotool mousemove $((X + 400)) $((Y + 450)) keydown ctrl click 4 keyup ctrl
  wait_size 1000x750
  [ "$W" = 1000 ] && [ "$H" = 750 ] && pass "Ctrl+wheel: 1000 x 750" || fail "Ctrl+wheel: ${W}x${H}"
  xdotool mousemove 0 0
  key ctrl+0 800x600
  focus_window
  key F11 "${screen_w}x${screen_h}"
  shot full
  [ "$X,$Y,$W,$H" = "0,0,$screen_w,$screen_h" ] && pass "F11 fills the screen" \
    || fail "F11: ${W}x${H} at $X,$Y"
  grep -q '^pleinEcran=true$' "$settings" && pass "full screen remembered" || fail "settings: $(tr '\n' ' ' <"$settings")"
  # The design centred: the grey background on both sides.
  grey=$(pixel full 2 $((screen_h / 2)))
  [ "$grey" = "$(pixel full $((screen_w - 3)) $((screen_h / 2)))" ] \
    && pass "background on both sides" || fail "uneven sides"
  # The design itself as large as the screen allows (not the window alone):
  # as tall as the screen, the grey only beside it.
  band=$(( (screen_w - screen_h * 4 / 3) / 2 ))
  [ "$(pixel full $((screen_w / 2)) 1)" != "$grey" ] && [ "$(pixel full $((band + 8)) $((screen_h / 2)))" != "$grey" ] \
    && [ "$(pixel full $((band - 8)) $((screen_h / 2)))" = "$grey" ] \
    && pass "the design fills the screen's height" || fail "the design does not fill the screen"
  key F11 800x600
  [ "$W" = 800 ] && [ "$H" = 600 ] && pass "F11 again: 800 x 600" || fail "F11 again: ${W}x${H}"
  ;;

full-wm)
  # Started in full screen (remembered), then F11: the window comes back
  # centred on the screen, not in a corner; twice, a new start each time.
  for start in 1 2; do
    if [ "$start" = 2 ]; then
      kill $pid; wait $pid 2>/dev/null
      printf '[affichage]\nzoom=100\npleinEcran=true\n' > "$settings"
      "$app" 2>>"$shots/$tag.log" &
      pid=$!
      find_window 150; sleep 2.5; find_window
    fi
    [ "$X,$Y,$W,$H" = "0,0,$screen_w,$screen_h" ] && pass "start $start: full screen" \
      || fail "start $start: ${W}x${H} at $X,$Y"
    focus_window
    key F11 800x600
    dx=$((2 * X + W - screen_w)) dy=$((2 * Y + H - screen_h))
    [ "$W" = 800 ] && [ ${dx#-} -le 8 ] && [ ${dy#-} -le 60 ] \
      && pass "start $start: back to 800 x 600, centred at $X,$Y" \
      || fail "start $start: ${W}x${H} at $X,$Y after F11"
  done
  ;;

drag)
  wait_size 1600x1200
  [ "$W" = 1600 ] && [ "$H" = 1200 ] && pass "1600 x 1200 at 200 %" || fail "window ${W}x${H} at 200 %"
  shot start
  # The rod at the enclosure's right edge: design x 561 ... 568, y 200.
  [ "$(pixel start 1128 400)" = "128,128,128" ] && pass "rod at design x 564" \
    || fail "rod not at 1128: $(pixel start 1128 400)"
  xdotool mousemove $((X + 1152)) $((Y + 320)); sleep 0.3
  xdotool mousemove $((X + 1153)) $((Y + 320)); sleep 0.3
  xdotool mousedown 1; sleep 0.2
  for dx in 20 40 60 80 99; do xdotool mousemove $((X + 1153 - dx)) $((Y + 320)); sleep 0.1; done
  xdotool mouseup 1; sleep 0.8
  xdotool mousemove 0 0; sleep 1
  shot dragged
  [ "$(pixel dragged 1128 400)" != "128,128,128" ] && pass "rod left design x 564" || fail "rod still at 1128"
  [ "$(pixel dragged 1028 400)" = "128,128,128" ] && [ "$(pixel dragged 1021 400)" != "128,128,128" ] \
    && pass "100 screen pixels moved the rod 50 design pixels" \
    || fail "rod not at design x 514: $(pixel dragged 1028 400), $(pixel dragged 1021 400)"
  # The first right-click at 200 % (no window manager) opens the window's
  # menu, at the zoom.
  before=$(xdotool search --onlyvisible --class veruruzi 2>/dev/null | wc -l)
  xdotool mousemove $((X + 1500)) $((Y + 1180)) click 3; sleep 1
  menu=$(xdotool search --onlyvisible --class veruruzi 2>/dev/null | grep -vx "$win" | tail -n 1)
  after=$(xdotool search --onlyvisible --class veruruzi 2>/dev/null | wc -l)
  menu_w=$(xwininfo -id "${menu:-0}" 2>/dev/null | awk -F: '/Width/ { print $2 + 0 }')
  [ "$after" -gt "$before" ] && [ "${menu_w:-0}" -ge 300 ] \
    && pass "right-click opens the menu (${menu_w} pixels wide)" \
    || fail "no menu after a right-click ($before, $after windows, width ${menu_w:-none})"
  xdotool key Escape
  ;;
esac

[ $failures -eq 0 ]
