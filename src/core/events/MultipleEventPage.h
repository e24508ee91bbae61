// The derived values of the Multiple Events page, computed from the actuator list and
// the dwell time without knowing the page's fields.
#pragma once

namespace vessaro {

class TVessaroActuatorList;

struct MultipleEventPageValues
{
    double PumpOnTime = 0;     ///< s, time with a PumpOn event active (MultPumpOnTime)
    double ActuationTime = 0;  ///< s, time with some flow (MultActuationTime, enMultActuationTime)
    double TotalTime = 0;      ///< s, end of the latest event (MultTotalTime)
    double TotalCycleTime = 0; ///< s, TotalTime + dwell (enMultTotalCycleTime)
    double MinimumPump = 0;    ///< m^3/s, Volume() / (PumpOnTime + dwell) (enPumpFlowMinPump)
};

/**
 * GetTiming of the list plus the values derived from it with Dwell (s). The minimum pump
 * is 0 when PumpOnTime + Dwell is not greater than 0 (the dwell field never allows that).
 */
MultipleEventPageValues ComputeMultipleEventPage(const TVessaroActuatorList& List, double Dwell);

} // namespace vessaro
