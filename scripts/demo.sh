#!/usr/bin/env bash
# `make demo`: a demo plant on the embedded database, a simulated scale, and the terminal.
#
# Without a display the terminal runs in a VNC server (TigerVNC's Xvnc) that listens on
# VNC_ADDR:VNC_PORT, by default 127.0.0.1:5900: this machine only, since it has no password.
# KT_DEMO_DIR chooses the demo folder (default BUILD/demo).
set -euo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
demo=${KT_DEMO_DIR:-$build/demo}
vnc_port=${VNC_PORT:-5900}
vnc_addr=${VNC_ADDR:-127.0.0.1}

say() { echo "make demo: $*" >&2; }

# The VNC server is chosen before anything is made, so a taken port costs nothing.
use_vnc=
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  use_vnc=1
  if ! [[ $vnc_port =~ ^[0-9]+$ ]] || [ "$vnc_port" -lt 1 ] || [ "$vnc_port" -gt 65535 ]; then
    say "VNC_PORT must be a port number from 1 to 65535, not '$vnc_port'"
    exit 2
  fi
  if ! command -v Xtigervnc > /dev/null; then
    say "no display and no VNC server: run scripts/install-deps.sh (package tigervnc-standalone-server)"
    exit 1
  fi
  # Bound as the VNC server will bind it; a failure means another program holds the port.
  if ! perl -MIO::Socket::IP -e 'exit(IO::Socket::IP->new(LocalHost => $ARGV[0], LocalPort => $ARGV[1],
          Listen => 1, ReuseAddr => 1) ? 0 : 1)' "$vnc_addr" "$vnc_port" 2> /dev/null; then
    say "port $vnc_port on $vnc_addr is taken (or not an address of this machine); choose another:" \
        "make demo VNC_PORT=$((vnc_port + 1))"
    exit 1
  fi
fi

children=()
stop_children() {
  for pid in "${children[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
}
trap stop_children EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A fresh demo database for the shift now running, and no labels of an earlier demo: a roll
# number of the new plant must not meet an old PDF of the same name.
mkdir -p "$demo"
rm -f "$demo/plant.db" "$demo/plant.db-wal" "$demo/plant.db-shm"
rm -rf "$demo/labels"
mkdir -p "$demo/labels"
"$build/kt-demo-db" "$demo/plant.db"

# The scrambled connection record: server "sqlite", database relative to the state folder, which
# is the configuration folder when KT_CONFIG_DIR is set (config/StateDir.h).
printf 'demo\n' | KT_CONFIG_DIR="$demo" "$build/kxconf" write --server sqlite --user demo --database plant.db

cat > "$demo/terminal.ini" <<INI
[scale]
port=$demo/scale
; the simulator swings through moving readings after each change: SAVE pressed meanwhile waits up
; to settle_wait_s seconds and books the settled weight (the default, written out to show it)
require_stable=on
settle_wait_s=3
[printer]
pdf_dir=$demo/labels
[terminal]
exit_code=4127
; ends in 100, which sorts below close_ip_min (160): the demo terminal may close orders
local_ip=192.168.0.100
[offline]
; rolls saved while the database is away are kept in $demo/roll-journal.db and sent
; when it is back (move plant.db away and back to see it)
journal=on
INI

# The scale: a pseudo-terminal that the terminal's port setting points at.
"$build/kt-scale-sim" --link "$demo/scale" --weights 12.35,20.40,18.75,31.70 --loop --hold-ms 8000 > "$demo/scale-sim.log" 2>&1 &
children+=($!)
for _ in $(seq 50); do [ -e "$demo/scale" ] && break; sleep 0.1; done

if [ -n "$use_vnc" ]; then
  localhost_only=()
  case $vnc_addr in 127.*|::1|localhost) localhost_only=(-localhost) ;; esac
  display_file="$demo/vnc-display"
  : > "$display_file"
  exec {display_fd}> "$display_file"
  Xtigervnc -displayfd "$display_fd" -geometry 1024x768 -depth 24 -rfbport "$vnc_port" \
    -interface "$vnc_addr" "${localhost_only[@]}" -SecurityTypes None -AlwaysShared \
    -nolisten tcp -desktop knit-terminal > "$demo/vnc.log" 2>&1 &
  children+=($!)
  exec {display_fd}>&-
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  if [ ! -s "$display_file" ]; then
    say "the VNC server did not start on $vnc_addr:$vnc_port; see $demo/vnc.log"
    exit 1
  fi
  export DISPLAY=":$(tr -dc '0-9' < "$display_file")"
  export QT_QPA_PLATFORM=xcb
  if [ ${#localhost_only[@]} -gt 0 ]; then
    say "no display: the terminal runs in a VNC server on $vnc_addr:$vnc_port, for this machine only." \
        "Open a VNC viewer on localhost:$vnc_port."
  else
    say "no display: the terminal runs in a VNC server on $vnc_addr:$vnc_port WITHOUT a password:" \
        "anyone who reaches that address can operate it. Open a VNC viewer on it."
  fi
fi

export KT_CONFIG_DIR="$demo"
export KT_LOCK_FILE="$demo/knit-terminal.lock"
# The demo's state folder is its configuration folder (no STATE_DIRECTORY): the relative plant.db
# and the roll journal both live there. A fresh plant, a fresh journal.
rm -f "$demo/roll-journal.db" "$demo/roll-journal.db-journal"
say "labels are written as PDF files to $demo/labels (exit code on the exit panel: 4127)."
# In the background, so that a signal to this script ends the terminal and everything above.
"$build/knit-terminal" &
terminal=$!
children+=("$terminal")
status=0
wait "$terminal" || status=$?
exit "$status"
