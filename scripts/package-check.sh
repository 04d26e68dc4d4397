#!/usr/bin/env bash
# `make package-check`: a plant's rollout of the package, played in a throw-away Debian 12 root.
#
# debootstrap makes a minimal bookworm root (kept in BUILD/package-check/root between runs; remove
# it to start afresh), and every step runs in it with chroot, as a fleet tool would run it:
#   1. install the older package (and the demo tools) with apt-get -y, Depends from the mirror;
#   2. the site's work: enable the service, edit terminal.ini, add a drop-in;
#   3. upgrade to a newer package whose example terminal.ini changed, with apt-get -y, stdin closed
#      and no terminal (as unattended-upgrades does): it must end with status 0 and keep the
#      edit; a running kiosk is restarted, an enabled one that is stopped (the exit panel's code)
#      stays stopped, through an upgrade and through a reinstall;
#   4. the embedded database and the roll journal in the state folder: the kiosk user's --check
#      names the database and may write it, and counts a roll waiting and a label to replace in
#      the journal;
#   5. remove (the service is stopped) and purge: nothing of the package is left but its user,
#      the roll journal while a roll waits in it and the embedded database, each named on
#      standard error; purge's count of the journal's rolls is in the terminal's own words (those
#      of --check in step 4: the program is gone when purge runs, so its maintainer script spells
#      the count itself, and the two are held side by side here rather than against a copy).
# A second round starts from a package of the older layout, whose terminal.ini was a conffile.
#
# systemd does not run in a chroot. The maintainer scripts talk to it through deb-systemd-helper
# and deb-systemd-invoke; for steps 3 and 5 a stand-in `systemctl` (first on dpkg's PATH) answers
# that the service is enabled, and running or stopped as the step sets it, follows start, stop,
# restart and try-restart as systemd would and records what it is asked and what the kiosk did,
# so the check shows what deb-systemd-invoke would have done. Enable links are made by the real
# systemctl, which works offline in a chroot.
#
# The newer package is the built one repacked under a higher version with a changed example
# (dpkg-deb -R / -b): the programs are the same, what dpkg sees is a new version.
#
# Needs root, debootstrap and the network (the mirror: KT_DEBIAN_MIRROR, default deb.debian.org).
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=$build/package-check
root=${KT_CHECK_ROOT:-$work/root}
mirror=${KT_DEBIAN_MIRROR:-http://deb.debian.org/debian}
version=$(sed -n 's/^project(knit-terminal VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
newer=$version.1
older_layout=${version}~old

say() { echo "package-check: $*" >&2; }
fail() { echo "package-check: FAILED: $*" >&2; exit 1; }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 "$@"; }

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot)"
deb=$build/knit-terminal_${version}_amd64.deb
demo=$build/knit-terminal-demo_${version}_amd64.deb
[ -f "$deb" ] && [ -f "$demo" ] || fail "no $deb or $demo: run make package first"

mkdir -p "$work"
if [ ! -f "$root/.kt-bootstrapped" ]; then
  say "debootstrap bookworm into $root (once; a few minutes)"
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" > "$work/debootstrap.log" 2>&1 ||
    fail "debootstrap failed: see $work/debootstrap.log"
  touch "$root/.kt-bootstrapped"
fi

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2> /dev/null || true; done
}
trap cleanup EXIT
for fs in proc sys dev dev/pts; do
  mountpoint -q "$root/$fs" && continue
  mount --bind "/$fs" "$root/$fs"
  mounted+=("$root/$fs")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"

# --- the packages the check installs -------------------------------------------------------------
pkgdir=$root/tmp/kt-packages
rm -rf "$pkgdir" "$work/repack"
mkdir -p "$pkgdir" "$work/repack"
cp "$deb" "$demo" "$pkgdir/"

# repack SRC VERSION OUT [EDIT-COMMAND]: SRC under another version, EDIT-COMMAND run in its tree.
repack() {
  local src=$1 ver=$2 out=$3 edit=${4:-}
  local tree=$work/repack/$(basename "$out" .deb)
  dpkg-deb -R "$src" "$tree"
  sed -i "s/^Version: .*/Version: $ver/" "$tree/DEBIAN/control"
  [ -n "$edit" ] && (cd "$tree" && eval "$edit")
  dpkg-deb --root-owner-group -Zxz -b "$tree" "$out" > /dev/null
}
# The newer version: its example gains a line and a changed comment, as a new release's would.
repack "$deb" "$newer" "$pkgdir/knit-terminal_${newer}_amd64.deb" \
  "sed -i '1s/.*/; Site settings of knit-terminal on this PC (example of the newer release)./' usr/share/knit-terminal/terminal.ini && printf '\n; kiosk_retry_s=30\n' >> usr/share/knit-terminal/terminal.ini"
repack "$demo" "$newer" "$pkgdir/knit-terminal-demo_${newer}_amd64.deb"
# The older layout: terminal.ini shipped in /etc as a conffile, as the first release did.
repack "$deb" "$older_layout" "$pkgdir/knit-terminal_${older_layout}_amd64.deb" \
  "mkdir -p etc/knit-terminal && cp usr/share/knit-terminal/terminal.ini etc/knit-terminal/ && echo /etc/knit-terminal/terminal.ini >> DEBIAN/conffiles"

# --- the stand-in systemctl -------------------------------------------------------------------
systemctl_log=/var/log/kt-systemctl.log
kiosk_state=/var/lib/kt-systemctl-kiosk
# fake_systemd_on running|stopped: the kiosk, enabled, in that state; the log starts empty.
fake_systemd_on() {
  mkdir -p "$root/run/systemd/system" "$root/usr/local/sbin"
  cat > "$root/usr/local/sbin/systemctl" << 'SH'
#!/bin/sh
# Stand-in for systemctl in the check's chroot: records the call; the kiosk is enabled, and runs
# or not as /var/lib/kt-systemctl-kiosk says. What the kiosk did goes to the log as "kiosk ...".
log=/var/log/kt-systemctl.log
state=/var/lib/kt-systemctl-kiosk
echo "systemctl $*" >> $log
for arg in "$@"; do
  case $arg in
    is-enabled) echo enabled; exit 0 ;;
    is-active) [ "$(cat $state)" = running ]; exit ;;
    start) [ "$(cat $state)" = running ] || echo "kiosk started" >> $log; echo running > $state; exit 0 ;;
    restart) echo "kiosk restarted" >> $log; echo running > $state; exit 0 ;;
    try-restart) [ "$(cat $state)" = running ] && echo "kiosk restarted" >> $log; exit 0 ;;
    stop) [ "$(cat $state)" = running ] && echo "kiosk stopped" >> $log; echo stopped > $state; exit 0 ;;
  esac
done
exit 0
SH
  chmod 0755 "$root/usr/local/sbin/systemctl"
  echo "$1" > "$root$kiosk_state"
  : > "$root$systemctl_log"
}
fake_systemd_off() { rm -rf "$root/run/systemd/system" "$root/usr/local/sbin/systemctl" "$root$kiosk_state"; }

# What deb-systemd-invoke had the kiosk do, on one line.
kiosk_calls() { grep 'knit-terminal\|^kiosk' "$root$systemctl_log" | grep -v is- | tr '\n' ';'; }

# The kiosk after an upgrade or reinstall ($2) that found it $1 (running or stopped): a running
# one restarted once, a stopped one still stopped and never started.
kiosk_followed() {
  local was=$1 what=$2
  if [ "$was" = running ]; then
    [ "$(grep -c '^kiosk restarted$' "$root$systemctl_log")" = 1 ] ||
      fail "$what did not restart the running kiosk once: $(kiosk_calls)"
  else
    grep -q '^kiosk \(started\|restarted\)$' "$root$systemctl_log" &&
      fail "$what started the stopped kiosk: $(kiosk_calls)"
    [ "$(cat "$root$kiosk_state")" = stopped ] || fail "$what: the kiosk is $(cat "$root$kiosk_state")"
  fi
  say "$what, the kiosk $was: deb-systemd-invoke would have run: $(kiosk_calls)"
}

# apt-get as a fleet tool runs it: -y, stdin closed, no controlling terminal.
unattended_apt() {
  # apt hands dpkg a PATH of its own (DPkg::Path); the stand-in systemctl must come first in it.
  in_root setsid apt-get -y -o Dpkg::Use-Pty=0 \
    -o DPkg::Path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    "$@" < /dev/null > "$work/apt.log" 2>&1
}

purge_everything() {
  fake_systemd_off
  in_root apt-get -y purge knit-terminal knit-terminal-demo < /dev/null > /dev/null 2>&1 || true
  # What purge keeps of an earlier run (a journal, a database) would be found by this one.
  rm -rf "$root/var/lib/knit-terminal"
  in_root userdel knit-terminal 2> /dev/null || true
  in_root groupdel knit-terminal 2> /dev/null || true
}

# Files and links of the package that may exist at $1 (a label for the messages).
leftovers() {
  local found=()
  for path in /etc/knit-terminal /var/lib/knit-terminal /usr/share/knit-terminal \
    /usr/share/doc/knit-terminal /usr/share/doc/knit-terminal-demo /usr/libexec/knit-terminal \
    /usr/bin/knit-terminal /usr/bin/kxconf /usr/bin/kt-demo-db /lib/systemd/system/knit-terminal.service \
    /etc/systemd/system/knit-terminal.service /etc/systemd/system/graphical.target.wants/knit-terminal.service \
    /etc/xdg/autostart/knit-terminal.desktop /etc/pam.d/knit-terminal; do
    if [ -e "$root$path" ] || [ -L "$root$path" ]; then found+=("$path"); fi
  done
  while IFS= read -r state; do found+=("${state#"$root"}"); done < <(
    find "$root/var/lib/systemd/deb-systemd-helper-enabled" "$root/var/lib/systemd/deb-systemd-helper-masked" \
      -name '*knit-terminal*' 2> /dev/null)
  printf '%s\n' "${found[@]}"
}

# One rollout from the package $1 (file name in $pkgdir) to the newer one, with the kiosk $3
# (running or stopped) when the upgrade comes.
rollout() {
  local first=$1 label=$2 kiosk=$3
  say "[$label] install $first with apt-get -y"
  purge_everything
  unattended_apt install "/tmp/kt-packages/$first" "/tmp/kt-packages/knit-terminal-demo_${version}_amd64.deb" ||
    fail "[$label] installing $first: see $work/apt.log"
  [ -f "$root/etc/knit-terminal/terminal.ini" ] || fail "[$label] no /etc/knit-terminal/terminal.ini after install"
  in_root id -nG knit-terminal | grep -qw dialout || fail "[$label] knit-terminal is not in dialout"

  say "[$label] the site's work: enable the service, edit terminal.ini, add a drop-in"
  in_root systemctl enable knit-terminal.service > /dev/null 2>&1 || fail "[$label] systemctl enable"
  [ -L "$root/etc/systemd/system/graphical.target.wants/knit-terminal.service" ] || fail "[$label] no enable link"
  sed -i 's/^exit_code=.*/exit_code=5555/; s/^;\s*exit_code=.*/exit_code=5555/' "$root/etc/knit-terminal/terminal.ini"
  grep -q '^exit_code=5555$' "$root/etc/knit-terminal/terminal.ini" || echo 'exit_code=5555' >> "$root/etc/knit-terminal/terminal.ini"
  printf '; edited on site\n' >> "$root/etc/knit-terminal/terminal.ini"
  printf '[terminal]\nclose_ip_min=150\n' > "$root/etc/knit-terminal/terminal.ini.d/10-fleet.ini"
  local edited
  edited=$(sha256sum < "$root/etc/knit-terminal/terminal.ini")

  say "[$label] upgrade to $newer with apt-get -y, stdin closed, no terminal, the kiosk $kiosk"
  fake_systemd_on "$kiosk"
  unattended_apt install "/tmp/kt-packages/knit-terminal_${newer}_amd64.deb" \
    "/tmp/kt-packages/knit-terminal-demo_${newer}_amd64.deb" || {
    cat "$work/apt.log" >&2
    fail "[$label] the unattended upgrade failed"
  }
  grep -i 'conffile' "$work/apt.log" && fail "[$label] dpkg spoke of a conffile"
  [ "$(in_root dpkg-query -W -f='${Version} ${Status}' knit-terminal)" = "$newer install ok installed" ] ||
    fail "[$label] knit-terminal is not $newer, installed"
  [ "$(sha256sum < "$root/etc/knit-terminal/terminal.ini")" = "$edited" ] || fail "[$label] the site's terminal.ini changed"
  grep -q 'example of the newer release' "$root/usr/share/knit-terminal/terminal.ini" || fail "[$label] the newer example is not installed"
  kiosk_followed "$kiosk" "[$label] the upgrade"
  local settings
  settings=$(in_root env KT_CONFIG_DIR=/etc/knit-terminal QT_QPA_PLATFORM=offscreen knit-terminal --check 2>&1 || true)
  echo "$settings" | grep -q 'site settings: /etc/knit-terminal/terminal.ini, /etc/knit-terminal/terminal.ini.d/10-fleet.ini' ||
    fail "[$label] --check does not read the site's file and drop-in: $settings"
}

rollout "knit-terminal_${version}_amd64.deb" "from $version" running

say "[reinstall] apt-get -y install --reinstall with the kiosk enabled but stopped"
fake_systemd_on stopped
unattended_apt install --reinstall "/tmp/kt-packages/knit-terminal_${newer}_amd64.deb" ||
  fail "[reinstall] see $work/apt.log"
kiosk_followed stopped "[reinstall] the reinstall"
fake_systemd_on running

# The site check as the kiosk user, as the service would run it.
kiosk_check() {
  in_root setpriv --reuid=knit-terminal --regid=knit-terminal --init-groups \
    env STATE_DIRECTORY=/var/lib/knit-terminal QT_QPA_PLATFORM=offscreen HOME=/var/lib/knit-terminal \
    knit-terminal --check 2>&1 || true
}
state=/var/lib/knit-terminal
say "[embedded] the kiosk user writes the embedded database in the state folder"
in_root kt-demo-db $state/plant.db > /dev/null
in_root chown knit-terminal:knit-terminal $state/plant.db
printf 'demo\n' | in_root kxconf write --server sqlite --user demo --database plant.db > /dev/null
# The roll journal on, as an empty file: the terminal (here its --check) makes its tables.
printf '[offline]\njournal = on\n' > "$root/etc/knit-terminal/terminal.ini.d/20-journal.ini"
in_root install -o knit-terminal -g knit-terminal -m 0640 /dev/null $state/roll-journal.db
check=$(kiosk_check)
echo "$check" | grep -q "^OK   database file: $state/plant.db, can be written$" ||
  fail "the kiosk user's check: $check"
echo "$check" | grep -q '^OK   table MK_DAYMAKE' || fail "the kiosk user's check: $check"
echo "$check" | grep -q 'warning: run as root' && fail "the kiosk user's check took itself for root"
echo "$check" | grep -q "^OK   roll journal: $state/roll-journal.db: writable, 0 rolls waiting$" ||
  fail "the kiosk user's check of an empty journal: $check"

say "[journal] a roll waiting and a label to replace: the terminal's count of them"
in_root sqlite3 $state/roll-journal.db \
  "INSERT INTO KT_JOURNAL_ROLL (STATE, KEPT_AT, ROLL_NUM) VALUES ('waiting', '2024-03-01 06:00:00', 'A-03-24030105');
   INSERT INTO KT_JOURNAL_ROLL (STATE, KEPT_AT, ROLL_NUM, SENT_ROLL_NUM)
     VALUES ('sent', '2024-03-01 06:10:00', 'A-03-24030106', 'A-03-24030107');"
check=$(kiosk_check)
counted=$(echo "$check" | sed -n "s|^OK   roll journal: $state/roll-journal.db: writable, ||p")
case $counted in
  *' waiting, '*' to replace') ;;
  *) fail "the kiosk user's check does not count the journal's roll and label: $check" ;;
esac
say "[journal] --check counts: $counted"
plant_rolls=$(in_root sqlite3 -readonly $state/plant.db 'SELECT COUNT(*) FROM MK_DAYMAKE')
[ "${plant_rolls:-0}" -gt 0 ] || fail "the embedded database has no rolls"
# Labels the terminal printed to PDF there: the package's, gone with the purge.
in_root install -d -o knit-terminal -g knit-terminal $state/labels
in_root install -o knit-terminal -g knit-terminal -m 0640 /dev/null $state/labels/A-03-24030105.pdf

say "[remove] apt-get -y remove: the service is stopped"
: > "$root$systemctl_log"
unattended_apt remove knit-terminal knit-terminal-demo || fail "remove: see $work/apt.log"
grep -q 'stop knit-terminal.service' "$root$systemctl_log" || fail "remove did not stop the service: $(cat "$root$systemctl_log")"
say "[purge] apt-get -y purge with a roll waiting in the journal and the plant's embedded database:"
say "[purge] both stay, and purge says so"
unattended_apt purge knit-terminal knit-terminal-demo || fail "purge: see $work/apt.log"
[ -f "$root$state/roll-journal.db" ] || fail "purge deleted a journal with a roll waiting"
[ "$(in_root sqlite3 -readonly $state/plant.db 'SELECT COUNT(*) FROM MK_DAYMAKE' 2> /dev/null)" = "$plant_rolls" ] ||
  fail "purge did not keep the embedded database with its $plant_rolls rolls"
# Each with its -wal and -shm, which SQLite may leave beside a database in WAL mode.
[ "$(ls -A "$root$state" | grep -v -- '-\(wal\|shm\)$' | tr '\n' ' ')" = "plant.db roll-journal.db " ] ||
  fail "purge left other than the journal and the database: $(ls -A "$root$state")"
grep -q "^knit-terminal: $state/roll-journal.db kept: $counted; " "$work/apt.log" ||
  fail "purge did not say that it kept the journal with $counted: see $work/apt.log"
grep -q "^knit-terminal: $state/plant.db kept: " "$work/apt.log" ||
  fail "purge did not say that it kept the embedded database: see $work/apt.log"
grep "^knit-terminal: $state/.* kept:" "$work/apt.log" | while IFS= read -r line; do say "[purge] $line"; done
# The rolls booked by hand and the data moved, the site removes them itself.
rm -rf "${root:?}$state"
say "[purge] nothing of the package is left but its user"
left=$(leftovers)
[ -z "$left" ] || fail "left after purge: $left"
in_root getent passwd knit-terminal > /dev/null || fail "the system user went with the package"

rollout "knit-terminal_${older_layout}_amd64.deb" "from the conffile layout" stopped
purge_everything
[ -z "$(leftovers)" ] || fail "left after purge: $(leftovers)"

say "all passed"
