#!/usr/bin/env bash
# Times `vessaro-cli calc --json` over many generated projects of every mode, in one process.
# usage: bench/calc-throughput.sh [COUNT] (default 1400)
# VESSARO_CLI overrides the program; VESSARO_BENCH_DIR=DIR keeps the projects; VESSARO_BENCH_OUT=FILE keeps the JSON output (to compare builds).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${VESSARO_CLI:-$here/../build/src/cli/vessaro-cli}
count=${1:-1400}
if [ -n "${VESSARO_BENCH_DIR:-}" ]; then # keeps the projects there (for profiling)
  dir=$VESSARO_BENCH_DIR
  mkdir -p "$dir"
else
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
fi
RANDOM=4242 # the same projects on every run (values are drawn in this shell, never in a subshell)

make_project() { # make_project INDEX
  local f="$dir/p$1.Vessaro"
  case $(($1 % 7)) in
  0) "$cli" new temperature -o "$f" --set "en_teBeginningTemperature=$((20 + RANDOM % 71)) F" \
       --set "en_teFinalTemperature=$((100 + RANDOM % 101)) F" --set "en_teKnownPressure=$((500 + RANDOM % 2501)) psia" ;;
  1) "$cli" new existing -o "$f" --set "enExistingVol=$((1 + RANDOM % 30)) gal" --set "enExistingActTime=$((1 + RANDOM % 20)) sec" \
       --set "enAuxPowerMaxPress=$((2800 + RANDOM % 701)) psig" --set "enAuxPowerMinPress=$((1500 + RANDOM % 1001)) psig" ;;
  2) "$cli" new supplemental -o "$f" --set "enActuatorVolume=$((1 + RANDOM % 20)) gal" --set "enActuationTime=$((2 + RANDOM % 9)) sec" \
       --set "enPumpFlowMaxPress=$((2800 + RANDOM % 701)) psig" --set "enPumpFlowMinPress=$((1500 + RANDOM % 1001)) psig" ;;
  3) "$cli" new multiple -o "$f" --set "enPumpFlowActual=$((2 + RANDOM % 9)) gpm" \
       --actuator "Clamp;flow=$((8 + RANDOM % 23)) gpm" --actuator "Feed;volume=$((1 + RANDOM % 5)) gal" \
       --event "Clamp;Close;start=0 sec;duration=$((1 + RANDOM % 5)) sec;pump" \
       --event "Feed;Advance;start=$((1 + RANDOM % 6)) sec;duration=$((2 + RANDOM % 7)) sec" ;;
  4) "$cli" new auxpower -o "$f" --set "enActuatorVolume=$((1 + RANDOM % 10)) gal" --set "enActuationTime=$((1 + RANDOM % 10)) sec" \
       --set "enAuxPowerMaxPress=$((2800 + RANDOM % 701)) psig" --set "enAuxPowerMinPress=$((1200 + RANDOM % 1301)) psig" ;;
  5) "$cli" new pulse -o "$f" --set "enPulseSystemPres=$((1500 + RANDOM % 1001)) psig" --set "enPulseMaxShock=$((2600 + RANDOM % 401)) psig" \
       --set "enPulseNoOfPistons=$((1 + RANDOM % 9))" --set "rbPulseCalculateDisplacement=1" \
       --set "enPulseFlowRate=$((5 + RANDOM % 36)) gpm" --set "enPulsePumpRPM=$((900 + RANDOM % 2701))" ;;
  6) "$cli" new shock -o "$f" --set "enShockSystemPressure=$((1000 + RANDOM % 1001)) psig" \
       --set "enMaxAllowableShock=$((2100 + RANDOM % 501)) psig" --set "cbShockFluid=Hydraulic Oil" \
       --set "enShockFluidRate=$((20 + RANDOM % 101)) gpm" --set "enShockTubeLength=$((20 + RANDOM % 281)) ft" \
       --set "pbShockPipeSize=2 in|80" ;;
  esac >/dev/null
}

for ((i = 0; i < count; i++)); do make_project "$i"; done
status=0
TIMEFORMAT='%R %U %S'
{ time "$cli" calc "$dir"/*.Vessaro --json >"$dir/out.json" 2>"$dir/err.txt" || status=$?; } 2>"$dir/time.txt"
[ -n "${VESSARO_BENCH_OUT:-}" ] && sed "s|$dir/||" "$dir/out.json" >"$VESSARO_BENCH_OUT"
lines=$(wc -l <"$dir/out.json")
calculated=$(grep -c '"ok": true' "$dir/out.json" || true)
# CPU time (user + system) is what one core spends; wall time also counts waiting for a busy machine.
read -r wall user sys <"$dir/time.txt"
awk -v n="$lines" -v ok="$calculated" -v w="$wall" -v u="$user" -v s="$sys" -v st="$status" 'BEGIN {
  c = u + s
  printf "%d projects (%d calculated, exit status %d): wall %.2f s, %.0f projects/s; CPU %.2f s, %.0f projects/s\n",
         n, ok, st, w, n / w, c, n / c }'
