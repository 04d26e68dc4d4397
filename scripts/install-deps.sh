#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need (the package test lints the
# .debs, so lintian is among them); with --package-check also what `make package-check` needs.
# Idempotent: apt-get runs only when a package is missing, and `apt-get update` only then too.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev
  libqt6sql6-odbc libqt6sql6-sqlite unixodbc-dev unixodbc tdsodbc libsqliteodbc
  libzint-dev libxlsxwriter-dev fonts-nanum libcups2-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils zbar-tools sqlite3 libsqlite3-dev cups-client python3-openpyxl
  qt6-qpa-plugins tigervnc-standalone-server
  qt6-translations-l10n  # Qt's own buttons and dialogs in Korean (qtbase_ko.qm)
  clang-format  # the format check of CI (make format-check)
  libsystemd-dev  # sd_notify: the kiosk service's status line and watchdog
  prometheus  # promtool checks the metrics file the terminal writes for node-exporter
  locales  # the ko_KR source a test makes a Korean locale from (the log stays English in it)
  systemd dpkg-dev  # systemd-analyze checks the kiosk service; dpkg-shlibdeps the package
  lintian binutils  # the package test: lintian on both .debs, readelf on the programs
  # The kiosk under its real compositor: cage on its X11 back end inside Xvfb, driven by xdotool
  # and captured with xwd (tests/gui/test_kiosk_compositor.cpp); the terminal speaks Wayland there.
  cage xwayland xvfb xdotool x11-apps qt6-wayland
)
if [ "${1:-}" = "--package-check" ]; then
  # The throw-away Debian root; systemd-nspawn to boot it and pgrep to find its init (BOOT=1).
  packages+=(debootstrap systemd-container procps)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
