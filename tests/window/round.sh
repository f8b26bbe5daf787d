#!/usr/bin/env bash
# Plays a short round of the real game in a real window on a virtual X display, with real clicks and keys: from an
# empty data folder through the start-up prompts, where it claims the daily reward, to the city, where it drives a
# little, back to the garage, and then it closes the window. It fails when the game crashes, hangs, or a click or key
# does nothing. It reads in the game's log that the reward was paid and that the drive was counted, and then starts the
# game again on the same data, which must neither welcome the player as new nor offer the same day's reward again.
#
#   tests/window/round.sh GAME CLOSE_WINDOW
#
# The places clicked are those of a 1280 x 720 window, which is the interface's own size, so they are the layout's
# units. TOVRA_WINDOW_WAIT (seconds, 90 by default) bounds every wait for the game. With TOVRA_SHOTS set to a folder,
# each step leaves a screenshot there (xwd's format; it needs xwd).
set -euo pipefail
game=$1 close_window=$2
wait_limit=${TOVRA_WINDOW_WAIT:-90}
work=$(mktemp -d)
log=''
xvfb='' game_pid='' window=''

finish() {
  [[ -z $game_pid ]] || kill -KILL "$game_pid" 2>/dev/null || true
  [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "window round: $*" >&2
  if [[ -s $log ]]; then
    echo "--- the last lines of the game's log:" >&2
    tail -n 60 "$log" >&2
  fi
  exit 1
}

shots=0
[[ -z ${TOVRA_SHOTS:-} ]] || mkdir -p "$TOVRA_SHOTS"
step() {
  echo "$SECONDS s: $*"
  [[ -z ${TOVRA_SHOTS:-} ]] || xwd -root -silent -out "$TOVRA_SHOTS/round-$((++shots)).xwd"
}

# Fails at once when the game has ended.
running() {
  [[ -n $game_pid ]] || return 0
  kill -0 "$game_pid" 2>/dev/null && return
  local status=0
  wait "$game_pid" || status=$?
  game_pid=''
  fail "the game ended by itself, with status $status"
}

# within SECONDS COMMAND...: polls the command until it succeeds.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    running
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

logged() { grep -qF -- "$1" "$log"; }
prompt_lines() { grep -E '^info: (Prompt in front: |No prompt is open)' "$log" || true; }
front_prompt() { prompt_lines | tail -n 1; }
more_prompt_lines_than() { (($(prompt_lines | wc -l) > $1)); }

# Real pointer and key events, through the X server.
x() {
  running
  xdotool "$@" || { running && fail "xdotool $* failed"; }
}
click() { x mousemove --window "$window" "$1" "$2" click 1; }
key() { x mousemove --window "$window" 640 360 key "$1"; }
hold() {
  x keydown "$1"
  sleep "$2"
  x keyup "$1"
}

# A display of its own, so that rounds can run side by side.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
within 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

# launch NAME: starts the game on the round's data folder, and waits for the garage.
launch() {
  log=$work/$1.log
  "$game" --data-dir "$work/data" --size 1280x720 >"$log" 2>&1 &
  game_pid=$!
  within "$wait_limit" find_window || fail "the game's window did not open"
  within "$wait_limit" logged "Scene Changed: Startup -> Garage" || fail "the garage did not open"
  step "the garage is open"
}
find_window() { window=$(xdotool search --name '^Tovra$' 2>/dev/null | head -n 1) && [[ -n $window ]]; }

# put_off_prompts [claim]: the start-up prompts come one at a time, and each is put off with Escape; with `claim`,
# the daily reward is claimed first. Leaves the prompts seen in `seen`.
put_off_prompts() {
  local front lines claim=${1:-}
  seen=()
  claimed=0
  within "$wait_limit" logged "Prompt in front: " || fail "no start-up prompt came"
  while true; do
    ((${#seen[@]} < 20)) || fail "the prompts keep coming"
    front=$(front_prompt)
    front=${front#info: }
    if [[ $front == "No prompt is open." ]]; then
      # A prompt that waited for the server may still come.
      sleep 2
      [[ $(front_prompt) == *"No prompt is open."* ]] && break
      continue
    fi
    seen+=("${front#Prompt in front: }")
    lines=$(prompt_lines | wc -l)
    if [[ -n $claim && $front == *"جایزه روزانه"* ]] && ((!claimed)); then
      click 640 519
      within "$wait_limit" logged "[DailyLogin] 🎁 روز 1: +100 سکه" || fail "the daily reward's button paid nothing"
      step "the daily reward is claimed"
      claimed=1
    fi
    key Escape
    within "$wait_limit" more_prompt_lines_than "$lines" || fail "Escape did not put off the prompt: $front"
  done
  step "the prompts are closed: ${seen[*]}"
}

# Closing the window ends the game as its own quit does: it saves and leaves with success.
close_game() {
  "$close_window" "$window" || fail "the window could not be asked to close"
  local deadline=$((SECONDS + wait_limit)) status=0
  while kill -0 "$game_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the game did not end when its window was closed"
    sleep 0.2
  done
  wait "$game_pid" || status=$?
  game_pid=''
  ((status == 0)) || fail "the game ended with status $status"
  step "the window is closed"
}

day=$(date +%F)
launch first
put_off_prompts claim
((claimed)) || fail "the first run offered no daily reward"

# The drive button opens the list of places; the first is downtown.
click 1148 660
sleep 1
click 947 194
within "$wait_limit" logged "Scene Changed: Garage -> City" || fail "the drive menu did not lead downtown"
within "$wait_limit" logged "[TovraDrivingResultTracker] Player car found" || fail "the car did not come to the city"
step "in the city"

x mousemove --window "$window" 640 300
hold Up 6
x keydown Up
hold Left 0.5
hold Right 0.5
x keyup Up
hold Down 1.5
step "driven"

# The garage button at the top left leads back.
click 44 44
within "$wait_limit" logged "Scene Changed: City -> Garage" || fail "the garage button did not lead back"
within "$wait_limit" logged "Trying Save Result" || fail "the drive's result was not settled"
driven=$(grep -oE 'Trying Save Result \| Driven: [0-9.]+' "$log" | grep -oE '[0-9.]+$' | tail -n 1)
step "back in the garage, $driven m driven"
logged "Saved Result =>" || fail "the drive was not counted; the car moved $driven m"
close_game

# What the round stored is there on the next start.
launch second
put_off_prompts
[[ " ${seen[*]} " != *" به توورا خوش آمدی! "* ]] || fail "the second run was welcomed as the first"
if [[ $(date +%F) == "$day" && " ${seen[*]} " == *" جایزه روزانه "* ]]; then
  fail "the daily reward was offered again on the same day"
fi
close_game
