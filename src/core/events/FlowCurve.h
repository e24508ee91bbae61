// The flow-demand curve of one cycle as a step curve, fed point by point to any sink
// (the graph model's AddVol). The caller clears the sink first.
#pragma once

#include <functional>

namespace vessaro {

class TVessaroActuatorList;

/** Receives one point: Time in s, Flow in m^3/s. */
using FlowCurveSink = std::function<void(double Time, double Flow)>;

/**
 * Starts at (0, 0), rises to the flow at time 0, and at every later transition adds a
 * vertical step from the flow before to the flow after; ends at the last transition
 * with the flow after it (0).
 */
void BuildFlowCurve(const TVessaroActuatorList& List, const FlowCurveSink& AddVol);

} // namespace vessaro
