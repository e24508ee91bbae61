#!/usr/bin/env bash
# Writes the example projects with vessaro-cli (run from anywhere; needs a built tree).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${VESSARO_CLI:-$here/../build/src/cli/vessaro-cli}
cd "$here"

"$cli" new temperature -o nitrogen-bottle-heating.Vessaro \
  --set "en_teBeginningTemperature=60 F" --set "en_teFinalTemperature=140 F" \
  --set "en_teKnownPressure=2,000 psia"

"$cli" new existing -o existing-10-gallon.Vessaro \
  --set "enExistingVol=10 gal" --set "enExistingActTime=5 sec" --set "enExistingDwellTime=60 sec" \
  --set "enAuxPowerMaxPress=3,000 psig" --set "enAuxPowerMinPress=2,200 psig" \
  --set "rbxAuxPowerUseBladderPrecharge=1"

"$cli" new supplemental -o press-supplemental-pump.Vessaro \
  --set "rbCylinderDimensions=1" --set "enBoreDiameter=8 in" --set "enRodDiameter=3 in" \
  --set "enStrokeLength=24 in" --set "cbIncludeExtend=1" \
  --set "enActuationTime=4 sec" --set "enDwellTime=20 sec" \
  --set "enPumpFlowActual=40 gpm" --set "enPumpFlowMaxPress=3,000 psig" --set "enPumpFlowMinPress=2,200 psig" \
  --set "enPumpFlowAmbientTemp=100 F"

"$cli" new multiple -o clamp-circuit.Vessaro \
  --set "enMultPumpDwellTime=30 sec" --set "enPumpFlowActual=8 gpm" \
  --set "enPumpFlowMaxPress=2,500 psig" --set "enPumpFlowMinPress=1,800 psig" \
  --actuator "Clamp;bore=4 in;rod=1.75 in" \
  --actuator "Feed;flow=12 gpm" \
  --actuator "Eject;volume=0.5 gal" \
  --event "Clamp;Close;start=0 sec;duration=2 sec;stroke=6 in;extend;pump" \
  --event "Feed;Advance;start=1 sec;duration=8 sec" \
  --event "Eject;Push;start=8 sec;duration=1.5 sec" \
  --event "Clamp;Open;start=10 sec;duration=2 sec;stroke=6 in;retract;pump"

"$cli" new auxpower -o emergency-valve-close.Vessaro \
  --set "enActuatorVolume=2 gal" --set "enActuationTime=3 sec" --set "enDwellTime=120 sec" \
  --set "enAuxPowerMaxPress=3,000 psig" --set "enAuxPowerMinPress=1,800 psig"

"$cli" new pulse -o pump-pulse-damper.Vessaro \
  --set "enPulseSystemPres=2,500 psig" --set "enPulseMaxShock=2,600 psig" \
  --set "enPulseNoOfPistons=3" --set "rbPulseCalculateDisplacement=1" \
  --set "enPulseFlowRate=20 gpm" --set "enPulsePumpRPM=1,800"

"$cli" new shock -o water-hammer-2-inch-pipe.Vessaro \
  --set "enShockSystemPressure=2,000 psig" --set "enMaxAllowableShock=2,100 psig" \
  --set "cbShockFluid=Hydraulic Oil" --set "enShockFluidRate=60 gpm" \
  --set "enShockTubeLength=150 ft" --set "pbShockPipeSize=2 in|80"

# The worked example of the design checks: the checks' inputs are appended as their own section.
"$cli" new auxpower -o bladder-design-checks.Vessaro \
  --set "enActuatorVolume=10 L" --set "enAuxPowerMaxPress=200 barg" --set "enAuxPowerMinPress=100 barg" \
  --set "enAuxPowerAmbientTemp=20 C" --set "rbxAuxPowerUseBladderPrecharge=1" \
  --set "enResultsPrechargePres=0 barg" --set "enResultsAccumulatorCapacity=0 L"
printf '[DesignChecks]\r\nType=Bladder\r\nTemperatureUnit=C\r\nMinTemperatureK=263.15\r\nMaxTemperatureK=333.15\r\n' \
  >> bladder-design-checks.Vessaro
