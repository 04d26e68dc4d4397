#!/usr/bin/env bash
# `make package-check BOOT=1`, after the rollout steps: the kiosk service started by a real systemd.
#
# The throw-away Debian root of scripts/package-check.sh is booted with systemd-nspawn (its systemd
# as PID 1, journald, logind, D-Bus), on a writable layer in memory, so the root itself is left as
# it was. In it:
#   1. the built packages are installed with apt-get -y, and the demo plant made as the embedded
#      database in the state folder, with a connection record naming it;
#   2. the unit gets one drop-in, the one a PC without a screen needs: cage's X11 back end, its
#      output a window on an Xvfb screen of 1024 x 768 run in the container, and software
#      rendering (WLR_BACKENDS=x11 DISPLAY=:N WLR_RENDERER=pixman; cage's headless back end draws
#      only black frames). The service reaches Xvfb through its abstract socket, past its private
#      /tmp. Everything else is the unit as shipped: its user, groups, PAM session, tty, sandbox,
#      umask;
#   3. `systemctl start knit-terminal`: the terminal must run as the kiosk user under cage, without
#      privileges, and reach its database; a screenshot of the Xvfb screen (xwd, made a PNG with
#      netpbm) goes to BUILD/package-check/boot/screen.png, the journal to journal.txt beside it
#      (and the failure box of step 6 to failure.png);
#   4. the site check, as the kiosk user inside the service's mount namespace, finds the database
#      writable;
#   5. the terminal is crashed (SIGSEGV): the service must record status 139 and start it again;
#      no line of the terminal's so far is an error;
#   6. with the database gone and kiosk_retry_s=100, above systemd's start timeout (90 s) and the
#      watchdog's minute: the service is started, its status names the failure, the failure box
#      outlives both, ends by itself with status 1, filed in the journal as an error, and the
#      service starts the terminal again;
#   7. systemd-analyze security rates the running unit 5.0 or lower;
#   8. systemctl status shows the terminal's status line and journalctl -t knit-terminal its lines
#      (after step 3); a frozen terminal (SIGSTOP) is restarted by the watchdog (after step 5);
#      systemctl stop ends the terminal with status 0 within 2 s (last).
#
# A container has no virtual consoles: the unit's TTYPath=/dev/tty1 is a pseudo-terminal of this
# script bound there (never the machine's own console), and pam_systemd cannot register a session
# on seat0's VT 1 (it says so in the journal and the service goes on, as pam_systemd is optional).
# What a container cannot show: the GPU, the touch panel and the scale (no devices are passed in).
#
# Needs root, systemd-nspawn (Debian package systemd-container), python3 (the pseudo-terminal) and
# the network (the packages' Depends, Xvfb, xwd and netpbm from the mirror).
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=$build/package-check
root=${KT_CHECK_ROOT:-$work/root}
out=$work/boot
version=$(sed -n 's/^project(knit-terminal VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")

say() { echo "package-boot-check: $*" >&2; }
fail() {
  echo "package-boot-check: FAILED: $*" >&2
  [ -n "${leader:-}" ] && inside journalctl --no-pager -u knit-terminal > "$out/journal.txt" 2>&1
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "run as root (systemd-nspawn)"
[ -f "$root/.kt-bootstrapped" ] || fail "no Debian root in $root: run scripts/package-check.sh first"
command -v systemd-nspawn > /dev/null || fail "systemd-nspawn is missing (Debian package systemd-container)"
for fs in proc sys dev/pts dev; do
  mountpoint -q "$root/$fs" && fail "$root/$fs is still mounted (a package-check run in progress?)"
done
rm -rf "$out"
mkdir -p "$out/packages"
cp "$build/knit-terminal_${version}_amd64.deb" "$build/knit-terminal-demo_${version}_amd64.deb" "$out/packages/"

# The tty the unit opens: a pseudo-terminal held open by this script.
holder=
nspawn=
leader=
cleanup() {
  if [ -n "$nspawn" ] && kill -0 "$nspawn" 2> /dev/null; then
    kill "$nspawn" 2> /dev/null || true  # the container's systemd shuts down
    for _ in $(seq 30); do kill -0 "$nspawn" 2> /dev/null || break; sleep 1; done
    kill -9 "$nspawn" 2> /dev/null || true
  fi
  [ -n "$holder" ] && kill "$holder" 2> /dev/null || true
}
trap cleanup EXIT
python3 -c 'import os, pty, time
master, slave = pty.openpty()
print(os.ttyname(slave), flush=True)
while True:
    try:
        os.read(master, 4096)
    except OSError:
        time.sleep(1)' > "$out/pty" &
holder=$!
for _ in $(seq 50); do [ -s "$out/pty" ] && break; sleep 0.1; done
tty=$(head -1 "$out/pty")
[ -c "$tty" ] || fail "no pseudo-terminal for the unit's tty"

say "boot $root with systemd-nspawn (a writable layer in memory)"
cp /etc/resolv.conf "$out/resolv.conf"
systemd-nspawn --quiet -D "$root" --volatile=overlay --register=no --keep-unit --boot \
  --console=pipe -M kt-boot-check --bind-ro="$out/packages:/kt-packages" --bind="$out:/kt-out" \
  --bind-ro="$out/resolv.conf:/etc/resolv.conf" --bind="$tty:/dev/tty1" \
  > "$out/console.log" 2>&1 < /dev/null &
nspawn=$!
for _ in $(seq 100); do
  # The container's PID 1 (nspawn's other children come and go while it sets the root up).
  leader=$(pgrep -P "$nspawn" -x systemd | head -1 || true)
  [ -n "$leader" ] && break
  kill -0 "$nspawn" 2> /dev/null || fail "systemd-nspawn ended: $(cat "$out/console.log")"
  sleep 0.2
done
[ -n "$leader" ] || fail "the container did not start"
inside() { nsenter -t "$leader" -a /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
for _ in $(seq 60); do inside test -S /run/systemd/private 2> /dev/null && break; sleep 1; done
state=$(inside timeout 120 systemctl is-system-running --wait || true)
case $state in
  running) ;;
  degraded) say "the container's systemd is degraded: $(inside systemctl --failed --plain --no-legend | tr '\n' ';')" ;;
  *) fail "the container's systemd did not come up: $state" ;;
esac

say "install the packages with apt-get -y; the demo plant as the embedded database"
inside apt-get -y -o Dpkg::Use-Pty=0 install "/kt-packages/knit-terminal_${version}_amd64.deb" \
  "/kt-packages/knit-terminal-demo_${version}_amd64.deb" xvfb x11-apps netpbm < /dev/null > "$out/apt.log" 2>&1 ||
  fail "apt-get install: see $out/apt.log"
inside kt-demo-db /var/lib/knit-terminal/plant.db > /dev/null
inside chown knit-terminal:knit-terminal /var/lib/knit-terminal/plant.db
printf 'demo\n' | inside kxconf write --server sqlite --user demo --database plant.db > /dev/null
# The screen: Xvfb as a unit of the container's systemd (it goes with the container). The container
# shares this machine's network namespace, and with it the X servers' abstract sockets: a display
# number none of them has.
display=
for number in $(seq 20 99); do
  grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix || { display=:$number; break; }
done
[ -n "$display" ] || fail "no free X display number"
inside systemd-run --quiet --unit=kt-xvfb /usr/bin/Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp ||
  fail "Xvfb did not start"
for _ in $(seq 50); do inside test -S "/tmp/.X11-unix/X${display#:}" && break; sleep 0.2; done
inside test -S "/tmp/.X11-unix/X${display#:}" ||
  fail "Xvfb did not open its display: $(inside systemctl status --no-pager kt-xvfb)"
inside mkdir -p /etc/systemd/system/knit-terminal.service.d
printf '[Service]\nEnvironment=WLR_BACKENDS=x11 DISPLAY=%s WLR_RENDERER=pixman\n' "$display" |
  inside tee /etc/systemd/system/knit-terminal.service.d/screen.conf > /dev/null
inside systemctl daemon-reload

# Whether the unit's journal (from $1 on, further journalctl options after it) has a line matching
# $2. Read whole before matching: with pipefail, grep -q ending early would fail journalctl.
journal_has() {
  local since=$1 pattern=$2 lines
  shift 2
  lines=$(inside journalctl --no-pager -o cat -u knit-terminal --since "$since" "$@")
  grep -q -- "$pattern" <<< "$lines"
}

# Whether such a line comes within $3 seconds.
journal_waits() {
  for _ in $(seq "$3"); do
    journal_has "$1" "$2" && return 0
    sleep 1
  done
  return 1
}

# The terminal's process id once it runs and has opened its database (the operations log says so).
terminal_started() {
  local since=$1 pid
  for _ in $(seq 60); do
    pid=$(inside pgrep -x knit-terminal || true)
    if [ -n "$pid" ] && journal_has "$since" 'kt.db database connect ok'; then
      echo "$pid"
      return 0
    fi
    sleep 1
  done
  return 1
}

say "systemctl start knit-terminal"
since=$(inside date '+%Y-%m-%d %H:%M:%S')
inside systemctl start knit-terminal || fail "systemctl start knit-terminal"
pid=$(terminal_started "$since") || fail "the terminal did not start: $(inside systemctl status --no-pager knit-terminal)"
for program in knit-terminal cage; do
  user=$(inside ps -o user= -C "$program" | sort -u | tr -d ' \n')
  [ "$user" = knit-terminal ] || fail "$program runs as '$user', not as the kiosk user"
done
status=$(inside cat "/proc/$pid/status")
for wanted in 'NoNewPrivs:	1' 'CapEff:	0000000000000000' 'CapBnd:	0000000000000000' 'Umask:	0027'; do
  grep -qF "$wanted" <<< "$status" || fail "the terminal's process lacks '$wanted'"
done
grep -qw dialout <<< "$(inside id -nG knit-terminal)" || fail "the kiosk user is not in dialout"
sleep 2  # the first frame
inside sh -c "xwd -root -silent -display $display | xwdtopnm 2> /dev/null | pnmtopng > /kt-out/screen.png" ||
  fail "xwd could not take the screen"
# A frame of one colour is a few kilobytes; the terminal's home screen is far more.
[ "$(stat -c %s "$out/screen.png")" -gt 20000 ] || fail "the screenshot is empty: $out/screen.png"
say "the terminal runs as knit-terminal under cage (process $pid); its screen: $out/screen.png"

say "systemctl status shows the terminal's status line; journalctl -t knit-terminal its lines"
for _ in $(seq 20); do
  unit=$(inside systemctl status --no-pager knit-terminal || true)
  grep -q 'Status: "database online' <<< "$unit" && break
  sleep 1
done
grep -q 'Status: "database online, rolls waiting 0, labels to replace 0, scale ' <<< "$unit" ||
  fail "systemctl status has no status line of the terminal: $unit"
say "$(grep -o 'Status: .*' <<< "$unit")"
tagged=$(inside journalctl --no-pager -o cat -t knit-terminal)
grep -q 'kt.db database connect ok' <<< "$tagged" ||
  fail "journalctl -t knit-terminal does not have the terminal's lines"

# The site check, run as the kiosk user inside the running service's own mount namespace: the
# sandbox (ProtectSystem=strict) leaves the state folder's database writable.
check=$(inside nsenter -t "$pid" -m setpriv --reuid=knit-terminal --regid=knit-terminal \
  --init-groups env STATE_DIRECTORY=/var/lib/knit-terminal QT_QPA_PLATFORM=offscreen \
  knit-terminal --check 2>&1 || true)
grep -q '^OK   database file: /var/lib/knit-terminal/plant.db, can be written$' <<< "$check" ||
  fail "the kiosk user's check in the service's sandbox: $check"

say "a crash: the service records status 139 and starts the terminal again"
since=$(inside date '+%Y-%m-%d %H:%M:%S')
inside kill -SEGV "$pid"
again=$(terminal_started "$since") || fail "the terminal was not started again after the crash"
[ "$again" != "$pid" ] || fail "the crashed terminal is still process $pid"
journal_has "$since" 'status=139' ||
  fail "the service did not record the crash's status 139"

say "a frozen window (SIGSTOP): the watchdog (WatchdogSec=60) has the terminal started again"
since=$(inside date '+%Y-%m-%d %H:%M:%S')
inside kill -STOP "$again"
journal_waits "$since" 'Watchdog timeout' 120 ||
  fail "the frozen terminal was not found out by the watchdog within 120 s"
thawed=$(terminal_started "$since") || fail "the terminal was not started again after the watchdog"
[ "$thawed" != "$again" ] || fail "the frozen terminal is still process $again"
say "the watchdog restarted the frozen terminal (process $again, now $thawed)"
# The next step reads the journal from the next second on: the restart's own lines stay behind.
sleep 1

# The terminal's own lines at error level: none on a sound start and after a crash.
errors=$(inside journalctl --no-pager -o cat -p err -u knit-terminal | grep ' kt\.' || true)
[ -z "$errors" ] || fail "the terminal logged errors: $errors"

say "a start-up failure under --kiosk, kiosk_retry_s=100: its box outlives the start timeout (90 s)"
say "and the watchdog (60 s), then the terminal ends by itself with status 1 and comes back"
inside mv /var/lib/knit-terminal/plant.db /var/lib/knit-terminal/plant.db.away
printf '[terminal]\nkiosk_retry_s=100\n' | inside tee /etc/knit-terminal/terminal.ini.d/90-boot-check.ini > /dev/null
since=$(inside date '+%Y-%m-%d %H:%M:%S')
begun=$(date +%s)
# The failure is reported as the service's status with READY=1 before the box: the start returns.
inside systemctl restart knit-terminal || fail "systemctl restart did not return once the failure box showed"
failed_pid=$(inside systemctl show -p MainPID --value knit-terminal)
status_text=$(inside systemctl show -p StatusText --value knit-terminal)
grep -q '^start-up failure, restarting in 100 s: ' <<< "$status_text" ||
  fail "the service's status does not name the start-up failure: $status_text"
say "systemctl status: $status_text"
sleep 2  # the box's first frame
inside sh -c "xwd -root -silent -display $display | xwdtopnm 2> /dev/null | pnmtopng > /kt-out/failure.png" ||
  fail "xwd could not take the screen"
say "the failure box on the screen: $out/failure.png"
sleep $((95 - ($(date +%s) - begun)))
[ "$(inside systemctl show -p MainPID --value knit-terminal)" = "$failed_pid" ] &&
  [ "$(inside systemctl show -p ActiveState --value knit-terminal)" = active ] ||
  fail "the failure box did not outlive the start timeout and the watchdog: $(inside systemctl status --no-pager knit-terminal)"
# The database back while the box still shows: the start that follows it finds it.
inside mv /var/lib/knit-terminal/plant.db.away /var/lib/knit-terminal/plant.db
inside rm /etc/knit-terminal/terminal.ini.d/90-boot-check.ini
journal_waits "$since" 'Scheduled restart job' 30 || fail "the failed start did not end by itself and restart"
journal_has "$since" 'status=1/FAILURE' ||
  fail "the failed start did not end with status 1"
journal_has "$since" 'Watchdog timeout\|timed out' && fail "the failure box was ended by systemd"
# The journal files the lost database as an error (journalctl -p err).
journal_has "$since" 'kt.db error: database connect failed' -p err || fail "the failed connection is not an error in the journal"
terminal_started "$since" > /dev/null || fail "the terminal did not come back once its database was there"

rating=$(inside systemd-analyze security --no-pager knit-terminal.service |
  sed -n 's/.*Overall exposure level for knit-terminal.service: \([0-9.]*\).*/\1/p')
[ -n "$rating" ] && awk -v r="$rating" 'BEGIN { exit !(r <= 5.0) }' ||
  fail "systemd-analyze security rates the running unit '$rating'"
say "systemd-analyze security rates the running unit $rating"

say "systemctl stop: the terminal ends cleanly, with status 0, within 2 s"
since=$(inside date '+%Y-%m-%d %H:%M:%S')
begun=$(date +%s%N)
inside systemctl stop knit-terminal
took=$((($(date +%s%N) - begun) / 1000000))
journal_has "$since" 'terminal stop ok signal=SIGTERM' || fail "the terminal did not log a clean stop"
journal_has "$since" 'SIGKILL' && fail "the stop needed SIGKILL"
result=$(inside systemctl show -p Result --value knit-terminal)
main_status=$(inside systemctl show -p ExecMainStatus --value knit-terminal)
[ "$result" = success ] && [ "$main_status" = 0 ] ||
  fail "the stop ended with result '$result', status '$main_status'"
[ "$took" -le 2000 ] || fail "the stop took $took ms"
say "systemctl stop took $took ms; result $result, status $main_status"

inside journalctl --no-pager -u knit-terminal > "$out/journal.txt" 2>&1
say "all passed"
