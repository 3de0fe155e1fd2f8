#!/usr/bin/env bash
# Sets up and builds, prepares the data folder (a demo store on first run) and starts the program.
# The data folder is $MENDRO_DADOS, by default $HOME/Mendro.
set -euo pipefail
uso() { echo "uso: scripts/run.sh   (the data folder is \$MENDRO_DADOS, by default \$HOME/Mendro; no arguments)"; }
case "${1-}" in
  --help|-h) uso; exit 0 ;;
  "") ;;
  *) echo "scripts/run.sh: argumento desconhecido: $1" >&2; uso >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
bash scripts/setup.sh
DADOS="${MENDRO_DADOS:-$HOME/Mendro}"
build/bin/mendro-setup "$DADOS"
export MENDRO_DADOS="$DADOS"
# The counter terminal's fiscal printer is the simulator; its paper roll is $DADOS/ecf-sim/bematech-bobina.txt.
export MENDRO_ECF_SIM_DIR="${MENDRO_ECF_SIM_DIR:-$DADOS/ecf-sim}"
mkdir -p "$MENDRO_ECF_SIM_DIR"
# The demo micro terminal (PDV 4) is the simulator too; what it sold waits in $DADOS/microterminal/.
export MENDRO_MICROTERMINAL_DIR="${MENDRO_MICROTERMINAL_DIR:-$DADOS/microterminal}"
# Terminal 1's scale is simulated as well; the weight it shows, in grams, is $DADOS/balanca/PcScale.txt.
# The head office's stand-in listens on 127.0.0.1:7420 while the program runs; what it receives
# lands in $DADOS/matriz/. The store sends to it once synchronised: build/bin/mendro-setup --sincronismo 7420.
# It hands out the update files of $DADOS/matriz-tabelas (build/bin/mendro-setup --atualizacao-tabelas).
build/bin/matriz-sim --porta 7420 --pasta "$DADOS/matriz" --tabelas "$DADOS/matriz-tabelas" --usuario DEMO --senha demo >/dev/null 2>&1 &
PIDS=$!
# The head office's web service of the goals panel ("Operacional" > "Acompanhamento de Meta"):
# its stand-in on 127.0.0.1:7430 answers the demo store's goal pages.
build/bin/ruze-sim --porta 7430 --pasta "$DADOS/ruze" >/dev/null 2>&1 &
PIDS="$PIDS $!"
# The store's e-mail account (the NF-e sent to the customer) reaches the e-mail stand-in on
# 127.0.0.1:7450; every message it takes is kept whole in $DADOS/email/.
build/bin/smtp-sim --porta 7450 --pasta "$DADOS/email" >/dev/null 2>&1 &
PIDS="$PIDS $!"
# The tax authority's reception service of the legal XML files (mendro-setup --fisco points the store
# at it): its stand-in on 127.0.0.1:7460 keeps what it received in $DADOS/fisco-sim/.
build/bin/fisco-sim --porta 7460 --pasta "$DADOS/fisco-sim" >/dev/null 2>&1 &
PIDS="$PIDS $!"
# The discount club's meal-ticket service (payment method 5 "Ticket Refeição"): its stand-in on
# 127.0.0.1:8089 serves the service description the demo store points at.
build/bin/validacao-ticket --porta 8089 >/dev/null 2>&1 &
PIDS="$PIDS $!"
# A demo whose terminal issues NFC-e (mendro-setup --nfce) talks to the fiscal middleware's stand-in:
# started here on the port the setup chose, its requests kept in $DADOS/qfx-sim/registro.txt.
if [ -f "$DADOS/qfx-sim.porta" ]; then
  mkdir -p "$DADOS/qfx-sim"
  build/bin/qfx-sim --porta "$(cat "$DADOS/qfx-sim.porta")" --comportamento "$DADOS/qfx-sim/comportamento.txt" \
    --registro "$DADOS/qfx-sim/registro.txt" >"$DADOS/qfx-sim/saida.txt" 2>&1 &
  PIDS="$PIDS $!"
fi
# A demo with the loyalty programme (mendro-setup --fidelidade) sends its sales to the loyalty
# service's stand-in: started here on the port the setup chose; its accruals in $DADOS/fidelidade-sim/registro.txt.
if [ -f "$DADOS/fidelidade-sim.porta" ]; then
  mkdir -p "$DADOS/fidelidade-sim"
  build/bin/fidelidade-sim --porta "$(cat "$DADOS/fidelidade-sim.porta")" --pasta "$DADOS/fidelidade-sim" \
    >"$DADOS/fidelidade-sim/saida.txt" 2>&1 &
  PIDS="$PIDS $!"
fi
# A demo that takes online orders (mendro-setup --pedidos-online) talks to the online-ordering
# platform's stand-in: started here on the port the setup chose (7440) with two sample orders; what
# the store sends back (order statuses, the order number of the day) lands in $DADOS/zuntfood-sim/registro.txt.
if [ -f "$DADOS/zuntfood-sim.porta" ]; then
  mkdir -p "$DADOS/zuntfood-sim"
  build/bin/zuntfood-sim --porta "$(cat "$DADOS/zuntfood-sim.porta")" --pasta "$DADOS/zuntfood-sim" --demo \
    >"$DADOS/zuntfood-sim/saida.txt" 2>&1 &
  PIDS="$PIDS $!"
fi
# The tab cards' turnstile database (mendro-setup --catraca) is the ODBC data source CATRACA of the
# data folder's odbc.ini.
if [ -f "$DADOS/odbc.ini" ]; then
  export ODBCINI="$DADOS/odbc.ini"
fi
trap 'kill $PIDS 2>/dev/null || true' EXIT
build/bin/mendro "$@"
