#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root or with sudo) and builds into build/.
set -euo pipefail
uso() { echo "uso: scripts/setup.sh   (installs the build's packages and builds into build/; no arguments)"; }
case "${1-}" in
  --help|-h) uso; exit 0 ;;
  "") ;;
  *) echo "scripts/setup.sh: argumento desconhecido: $1" >&2; uso >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  libgtest-dev libgmock-dev libssl-dev xauth xvfb qt6-translations-l10n
  libqrencode-dev zlib1g-dev libcurl4-openssl-dev python3-pyftpdlib
  libxmlsec1-dev xmlsec1 nlohmann-json3-dev libxcb1-dev
  libqt6sql6-odbc unixodbc odbcinst libsqliteodbc libsqlite3-dev)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Firebird server, for the test that runs several terminals against one store database. Its
# package starts a system service where it can; where it cannot be installed that test is skipped.
if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends firebird3.0-server \
    || echo "firebird3.0-server could not be installed: the several-terminal test will be skipped" >&2
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build -j"$(nproc)"
