#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
case "${1-}" in
  --help|-h) echo "uso: scripts/test.sh [ctest options...]   (sets up, builds and runs the tests; the options go to ctest)"; exit 0 ;;
esac
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
