#!/usr/bin/env bash
# `make demo`: a demo plant on the embedded database, a simulated scale, and the terminal.
set -euo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
demo="$build/demo"
mkdir -p "$demo/labels"

# A fresh demo database for today's shifts.
rm -f "$demo/plant.db" "$demo/plant.db-wal" "$demo/plant.db-shm"
"$build/kt-demo-db" "$demo/plant.db"

# The scrambled connection record: server "sqlite", database relative to the configuration folder.
printf 'demo\n' | KT_CONFIG_DIR="$demo" "$build/kxconf" write --server sqlite --user demo --database plant.db

cat > "$demo/terminal.ini" <<INI
[scale]
port=$demo/scale
[printer]
pdf_dir=$demo/labels
[terminal]
exit_code=4127
; ends in 100, which sorts below close_ip_min (160): the demo terminal may close orders
local_ip=192.168.0.100
INI

# The scale: a pseudo-terminal that the terminal's port setting points at.
"$build/kt-scale-sim" --link "$demo/scale" --weights 12.35,20.40,18.75,31.70 --loop --hold-ms 8000 > "$demo/scale-sim.log" 2>&1 &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$demo/scale" ] && break; sleep 0.1; done

export KT_CONFIG_DIR="$demo"
export KT_LOCK_FILE="$demo/knit-terminal.lock"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  port=${KT_VNC_PORT:-5900}
  export QT_QPA_PLATFORM="vnc:size=1024x768:port=$port"
  echo "No display: the terminal runs on Qt's VNC platform. Open a VNC viewer on localhost:$port." >&2
fi
echo "Labels are written as PDF files to $demo/labels (exit code on the exit panel: 4127)." >&2
"$build/knit-terminal"
