#!/usr/bin/env bash
# Installs every Debian package the program, its tests and its benchmarks need.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-charts-dev libqt6opengl6-dev
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  unixodbc unixodbc-dev tdsodbc
  libxlsxwriter-dev libzip-dev
  fonts-noto-cjk
  qt6-translations-l10n  # Chinese texts for the file, print and message dialogs of Qt itself
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql libpq-dev
  libsqlite3-dev
  sqlite3  # the SQLite shell, run beside the program in the tests of one file shared by several programs
  poppler-utils
  clang libclang-rt-dev clang-format
)
if [ "${ZELVAN_WITH_OFFICE:-1}" = 1 ]; then
  # The export tests open the written workbooks and documents with a real office suite.
  packages+=(libreoffice-calc-nogui libreoffice-writer-nogui)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
