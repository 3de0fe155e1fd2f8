#!/usr/bin/env bash
# Sets up and builds, prepares the data folder (a demo store on first run) and starts the program.
# The data folder is $MENDRO_DADOS, by default $HOME/Mendro.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
DADOS="${MENDRO_DADOS:-$HOME/Mendro}"
build/bin/mendro-setup "$DADOS"
export MENDRO_DADOS="$DADOS"
exec build/bin/mendro "$@"
