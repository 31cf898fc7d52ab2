#!/bin/bash
# Drives the real program on a private X server, as a user would: the windows appear where and as
# big as they should, the picture is on the screen, the buttons switch windows and end the program,
# Esc ends it, the object drags and the window zooms, and the X server keeps clicks away from the
# main window while the diverging-lens window is open (something the offscreen platform cannot
# show). Qt's own command-line options are ignored. Under a window manager (openbox) the main
# window maximizes with its controls in place, and the diverging-lens window stays above the main
# window, transient for it. A scene file named on the command line opens at start-up in the window
# of its lens, and --lang starts the program in another language.
#
# usage: run_real_x.sh PATH_TO_VIRESKA
set -u

app=${1:?usage: run_real_x.sh PATH_TO_VIRESKA}
main_title="Zobrazení spojkou"
diverging_title="Zobrazení rozptylkou"

fail() {
    echo "FAIL: $*" >&2
    [ -s "${work:-}/app.log" ] && sed 's/^/  program: /' "$work/app.log" >&2
    exit 1
}

for tool in Xvfb xdotool xprop xwininfo import openbox wmctrl; do
    command -v "$tool" >/dev/null ||
        fail "$tool is missing; 'make deps' (scripts/install-deps.sh) installs it"
done
[ -x "$app" ] || fail "no program at $app"

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
wm_pid=""
cleanup() {
    {
        [ -n "$app_pid" ] && kill -9 "$app_pid"
        [ -n "$wm_pid" ] && kill "$wm_pid"
        [ -n "$xvfb_pid" ] && kill "$xvfb_pid"
        wait
    } 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Runs an X client, which must not take more than 20 s (a loaded machine, a sanitizer build or
# an emulator make everything slower).
x() { timeout 20 "$@"; }

# Retries a command every 50 ms for up to 20 s.
retry() {
    local tries=400
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# Xvfb picks a free display number itself and writes it to descriptor 3 once it accepts clients;
# -noreset keeps it from resetting, and refusing the next client, when the first run ends. The
# screen holds the window at 200 %, as Ctrl+Plus goes no further than the screen allows.
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
retry test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A cross build's program runs under its emulator (VIRESKA_EMULATOR, a command and its options).
read -ra emulator <<<"${VIRESKA_EMULATOR:-}"
start_app() {
    "${emulator[@]}" "$app" "$@" >>"$work/app.log" 2>&1 &
    app_pid=$!
}

app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# Waits for the program to end by itself and checks its exit code.
expect_exit_0() {
    retry app_ended || fail "the program did not end ($1)"
    wait "$app_pid"
    local code=$?
    app_pid=""
    [ "$code" -eq 0 ] || fail "exit code $code after $1"
}

visible_window() { x xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
window_shown() { [ -n "$(visible_window "$1")" ]; }
window_hidden() { ! window_shown "$1"; }

# Sets $win to the window once it shows.
wait_window() {
    retry window_shown "$1" || fail "no visible window \"$1\" ($(windows_state))"
    win=$(visible_window "$1")
}

# Whether the program runs, and its windows' map states, for a failure's message.
windows_state() {
    local w state
    state="the program ended"
    [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null && state="the program runs"
    for w in $(x xdotool search --pid "$app_pid" 2>/dev/null); do
        state+="; \"$(x xdotool getwindowname "$w" 2>/dev/null)\""
        state+=" $(x xwininfo -id "$w" 2>/dev/null | sed -n 's/^ *Map State: *//p')"
    done
    echo "$state"
}

# Sets X, Y, WIDTH, HEIGHT of the client area on the screen, also under a window manager.
window_geometry() {
    local info
    info=$(x xwininfo -id "$1") || fail "no geometry of window $1"
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

geometry_is() {
    window_geometry "$1"
    [ "$X,$Y,${WIDTH}x$HEIGHT" = "$2" ]
}

expect_geometry() {
    geometry_is "$1" "$2" || fail "window \"$3\" at $X,$Y,${WIDTH}x$HEIGHT, not $2"
}

# Clicks at client coordinates of a window.
click() { x xdotool mousemove --window "$1" "$2" "$3" click 1 || fail "click at $2,$3 failed"; }

# Moves a window to screen coordinates.
move() { x xdotool windowmove --sync "$1" "$2" "$3" || fail "could not move window $1"; }

# pixels_are WINDOW "PX PY RRGGBB ..." checks screen pixels at picture coordinates (the picture
# sits at client (0, 48)), at a whole-number zoom $zoom (the top-left device pixel of each);
# leaves $want and $seen for the message.
zoom=1
pixels_are() {
    window_geometry "$1"
    local format="" px py rgb
    want=""
    # shellcheck disable=SC2086 # a list of numbers, split on purpose
    set -- $2
    while [ $# -ge 3 ]; do
        px=$1 py=$2 rgb=$3
        shift 3
        format+="($px,$py)%[hex:p{$((X + zoom * px)),$((Y + zoom * (48 + py)))}] "
        want+="($px,$py)$rgb "
    done
    seen=$(x import -window root -depth 8 -format "$format" info: 2>/dev/null)
    [ "$seen" = "$want" ]
}

# Retries until the picture shows the pixels, since a window maps before it is painted.
expect_pixels() {
    retry pixels_are "$1" "$2" ||
        fail "$3: picture pixels (x,y)RRGGBB want $want saw $seen"
}

cream=FFFBF0
# Cream background, black axis, red object arrow, navy lens at 490, no image arrow at 661.
main_picture="100 100 $cream 100 297 000000 300 160 FF0000 300 290 FF0000 490 400 000080
              600 400 $cream 661 360 $cream"
main_with_image="661 360 0000FF 490 400 000080"
# The diverging lens stands at 600; the parallel ray is off.
diverging_picture="100 100 $cream 100 297 000000 300 200 FF0000 600 400 000080 490 400 $cream
                   450 155 $cream"
diverging_with_ray="450 155 008000 300 200 FF0000"

switch_x=$((792 + 41)) konec_x=$((888 + 40)) buttons_y=$((640 + 12))
image_box_x=650 parallel_box_x=220 boxes_y=656

# Run 1: switching windows, blocked input, "Konec" in the diverging-lens window.
start_app
wait_window "$main_title"
w1=$win
expect_geometry "$w1" "15,11,978x680" "$main_title"
expect_pixels "$w1" "$main_picture" "main window at start"
[ "$(x xprop -id "$w1" _NET_WM_ICON | head -c 40)" != "_NET_WM_ICON:  not found." ] ||
    fail "the main window has no icon (setProgramIcon() not called?)"

click "$w1" $switch_x $buttons_y
wait_window "$diverging_title"
w2=$win
expect_geometry "$w2" "15,11,978x680" "$diverging_title"
expect_pixels "$w2" "$diverging_picture" "diverging-lens window at its first showing"

click "$w2" $switch_x $buttons_y
retry window_hidden "$diverging_title" || fail "\"Spojka\" did not close \"$diverging_title\""
expect_pixels "$w1" "$main_picture" "main window after \"Spojka\""

click "$w1" $switch_x $buttons_y
wait_window "$diverging_title"
w2=$win
# Move the diverging-lens window aside, uncovering the main window's "zobrazit obraz" box and
# image arrow; click both windows' boxes. The click on the diverging window is seen after the one
# on the main window, so once the ray shows, the main window has had its click and must ignore it.
move "$w2" 700 100
expect_geometry "$w2" "700,100,978x680" "$diverging_title"
click "$w1" $image_box_x $boxes_y
click "$w2" $parallel_box_x $boxes_y
expect_pixels "$w2" "$diverging_with_ray" "the diverging window's check box"
expect_pixels "$w1" "$main_picture" "a click on the main window while the diverging window is open"

move "$w2" 15 11
click "$w2" $konec_x $buttons_y
expect_exit_0 "\"Konec\" in \"$diverging_title\""

# Run 2: the main window's check box does work when nothing blocks it; Esc ends the program.
# Qt's own options are ignored: a mirrored layout would put the check box elsewhere.
start_app -reverse -style fusion -stylesheet "$work/none.qss" -qwindowgeometry 300x200+500+500
wait_window "$main_title"
expect_geometry "$win" "15,11,978x680" "$main_title started with Qt's options"
w1=$win
expect_pixels "$w1" "$main_picture" "main window at the second start"
click "$w1" $image_box_x $boxes_y
expect_pixels "$w1" "$main_with_image" "\"zobrazit obraz\" in the main window"
# Dragging the object's tip from (300, 155) to (250, 100) in the picture.
x xdotool mousemove --window "$w1" 300 $((48 + 155)) mousedown 1 \
    mousemove --window "$w1" 280 $((48 + 130)) mousemove --window "$w1" 250 $((48 + 100)) \
    mouseup 1 || fail "could not drag"
main_dragged="250 200 FF0000 250 110 FF0000 300 200 $cream 250 90 $cream"
expect_pixels "$w1" "$main_dragged" "the object dragged by its tip"
# Three zoom steps: 200 %, the picture drawn at two device pixels a picture pixel, a 1-pixel axis
# two rows thick and sharp.
for _ in 1 2 3; do x xdotool key ctrl+plus || fail "could not press Ctrl+Plus"; done
retry geometry_is "$w1" "15,11,1956x1360" || expect_geometry "$w1" "15,11,1956x1360" "at 200 %"
zoom=2
expect_pixels "$w1" "$main_dragged 100 296 $cream 100 297 000000 100 298 $cream" \
    "the main window at 200 %"
window_geometry "$w1"
[ "$(x import -window root -depth 8 -format "%[hex:p{$((X + 201)),$((Y + 96 + 595))}]" info:)" = \
    000000 ] || fail "at 200 % the axis is not two device rows of black"
zoom=1
x xdotool key ctrl+0 || fail "could not press Ctrl+0"
retry geometry_is "$w1" "15,11,978x680" || expect_geometry "$w1" "15,11,978x680" "back at 100 %"
expect_pixels "$w1" "$main_dragged" "the main window back at 100 %"
x xdotool key Escape || fail "could not press Esc"
expect_exit_0 "Esc in the main window"

# Run 2b: a scene file named on the command line opens at start-up, in its lens's window, even
# behind Qt's own options.
scene() { printf 'vireska-scene 1\nlens = %s\nobjx = 300\nobjy = 155\nfx = 400\nshow = %s\n' "$@"; }
scene converging obraz >"$work/image.vireska"
start_app -style fusion "$work/image.vireska"
wait_window "$main_title"
expect_pixels "$win" "$main_with_image" "a converging scene file at start-up"
x xdotool key Escape || fail "could not press Esc"
expect_exit_0 "Esc after opening a scene file"
scene diverging p1 >"$work/ray.vireska"
start_app "$work/ray.vireska"
wait_window "$diverging_title"
expect_pixels "$win" "$diverging_with_ray" "a diverging scene file at start-up"
click "$win" $konec_x $buttons_y
expect_exit_0 "\"Konec\" after opening a diverging scene file"
# A scene whose name is not UTF-8 ("čočka" in Windows-1250 bytes) opens by the bytes of its name.
legacy_name="$work/$(printf '\350o\350ka').vireska"
scene converging obraz >"$legacy_name"
start_app "$legacy_name"
wait_window "$main_title"
expect_pixels "$win" "$main_with_image" "a scene file named in another encoding"
x xdotool key Escape || fail "could not press Esc"
expect_exit_0 "Esc after opening a scene file named in another encoding"
# --lang: the program starts in that language, and a scene file after it still opens.
start_app --lang en "$work/ray.vireska"
wait_window "Diverging lens"
expect_pixels "$win" "$diverging_with_ray" "a diverging scene file with --lang en"
click "$win" $konec_x $buttons_y
expect_exit_0 "\"Quit\" after starting with --lang en"

# Run 3: under a window manager.
wm_running() { x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
desktops() { x xprop -root _NET_NUMBER_OF_DESKTOPS | sed -n 's/.* = //p'; }
desktops_are() { [ "$(desktops)" = "$1" ]; }
desktops_set() { [ -n "$(desktops)" ]; }
start_wm() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    retry wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"
    # Openbox names itself before it handles any request, and a window mapped in between is
    # never shown. Once it has answered a change of the number of desktops (made and undone),
    # it handles them.
    retry desktops_set || fail "openbox set no number of desktops"
    local desktops n
    desktops=$(desktops)
    for n in $((desktops + 1)) "$desktops"; do
        x wmctrl -n "$n" || fail "wmctrl could not set $n desktops"
        retry desktops_are "$n" || fail "openbox does not answer: $(cat "$work/openbox.log")"
    done
}
start_wm
hex() { printf '0x%x' "$1"; }
net_state() { x xprop -id "$1" _NET_WM_STATE; }
maximized() { net_state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ && net_state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
# The client windows from the lowest to the highest.
stacking() { x xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
above() { [ "$(stacking | tr ' ' '\n' | grep -n -x -e "$(hex "$1")" -e "$(hex "$2")" | cut -d: -f2 | tr '\n' ' ')" = "$(hex "$2") $(hex "$1") " ]; }
active_is() { x xprop -root _NET_ACTIVE_WINDOW | grep -q "# $(hex "$1")\$"; }
window_colour() {
    window_geometry "$1"
    x import -window root -depth 8 -format "%[hex:p{$((X + $2)),$((Y + $3))}]" info: 2>/dev/null
}

start_app
wait_window "$main_title"
w1=$win
expect_pixels "$w1" "$main_picture" "main window under a window manager"
x xprop -id "$w1" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE_HORZ ||
    fail "the window manager offers no maximize for \"$main_title\""
x wmctrl -i -r "$w1" -b add,maximized_vert,maximized_horz || fail "wmctrl could not maximize"
retry maximized "$w1" || fail "\"$main_title\" did not maximize"
window_geometry "$w1"
[ "$WIDTH" -gt 978 ] && [ "$HEIGHT" -gt 680 ] || fail "maximized to ${WIDTH}x$HEIGHT only"
# The controls and the picture where they were; the window colour (seen left of the top row's
# frame) beyond them. The window grows before the program paints what it gained (at once
# natively, seconds later under an emulator on a busy machine), so that is waited for.
expect_pixels "$w1" "$main_picture" "the maximized main window"
window_colour_beyond() {
    background=$(window_colour "$1" 3 3) # also sets WIDTH and HEIGHT
    for at in "$((WIDTH - 2)) 300" "500 $((HEIGHT - 2))" "990 20"; do
        # shellcheck disable=SC2086 # two numbers, split on purpose
        seen=$(window_colour "$1" $at)
        [ "$seen" = "$background" ] || return 1
    done
}
retry window_colour_beyond "$w1" ||
    fail "maximized: $seen at $at, not the window colour $background"
click "$w1" $image_box_x $boxes_y
expect_pixels "$w1" "$main_with_image" "\"zobrazit obraz\" in the maximized main window"

click "$w1" $switch_x $buttons_y
wait_window "$diverging_title"
w2=$win
x xprop -id "$w2" WM_TRANSIENT_FOR | grep -q "# $(hex "$w1")\$" ||
    fail "\"$diverging_title\" is not transient for the main window: $(x xprop -id "$w2" WM_TRANSIENT_FOR)"
net_state "$w2" | grep -q _NET_WM_STATE_MODAL || fail "\"$diverging_title\" is not modal"
retry above "$w2" "$w1" || fail "\"$diverging_title\" is not above the main window: $(stacking)"
# The main window may be clicked, activated or raised: the diverging window stays above it, and
# the main window's Esc does not reach it.
window_geometry "$w1"
click "$w1" 20 $((HEIGHT - 20))
x wmctrl -i -a "$w1"
x xdotool windowraise "$w1"
x xdotool key Escape
sleep 0.3
above "$w2" "$w1" || fail "the main window came above \"$diverging_title\": $(stacking)"
window_shown "$diverging_title" || fail "\"$diverging_title\" closed while the main window was clicked"
app_ended && fail "the program ended while \"$diverging_title\" was open"

click "$w2" $switch_x $buttons_y
retry window_hidden "$diverging_title" || fail "\"Spojka\" did not close \"$diverging_title\""
retry active_is "$w1" || fail "the main window is not active after \"Spojka\""
click "$w1" $switch_x $buttons_y
wait_window "$diverging_title"
click "$win" $konec_x $buttons_y
expect_exit_0 "\"Konec\" in \"$diverging_title\" under a window manager"

echo "PASS: real X server ($DISPLAY)"

# Run 4: a 1920 x 1080 screen under a window manager, as on a classroom projector: Ctrl+Plus stops
# at 150 %, the largest zoom whose window, frame included, fits the screen.
kill "$wm_pid" "$xvfb_pid" 2>/dev/null
wait "$wm_pid" "$xvfb_pid" 2>/dev/null
wm_pid=""
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display2" 2>"$work/xvfb.log" &
xvfb_pid=$!
retry test -s "$work/display2" || fail "Xvfb at 1920x1080 did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -n 1 "$work/display2")"
start_wm
start_app
wait_window "$main_title"
w1=$win
for _ in 1 2 3 4; do x xdotool key ctrl+plus || fail "could not press Ctrl+Plus"; done
at_150() { window_geometry "$w1" && [ "${WIDTH}x$HEIGHT" = 1467x1020 ]; }
retry at_150 || fail "on a 1920x1080 screen Ctrl+Plus gave ${WIDTH}x$HEIGHT, not 1467x1020 (150 %)"
[ $((Y + HEIGHT)) -le 1080 ] && [ $((X + WIDTH)) -le 1920 ] ||
    fail "at 150 % the window reaches $((X + WIDTH)),$((Y + HEIGHT)), off the 1920x1080 screen"
x xdotool key Escape || fail "could not press Esc"
expect_exit_0 "Esc on the 1920x1080 screen"
