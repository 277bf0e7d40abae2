# Sourced by the scripts that start the program on a virtual display.
# start_virtual_display LOG: starts an Xvfb of 1280 x 1024 on a display number nobody else holds
# (other tests may run beside the caller), writes its output to LOG, sets xpid to its process and
# exports DISPLAY; returns once the display answers (at most 5 s).
start_virtual_display() {
  local n
  for _ in $(seq 50); do
    n=$((200 + RANDOM % 700))
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$1" 2>&1 & xpid=$!
  export DISPLAY=:$n
  for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
}

# main_window_shown: true once the program's main window ("Tarnwick - v...") is on the display.
main_window_shown() {
  local w
  for w in $(xdotool search --name '^Tarnwick - v' 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable' && return 0
  done
  return 1
}
