// A snapshot of the actuator list's timeline for the walks over a whole cycle. It gives
// the same answers as the list's GetNextTransitionTime, GetFlowRate and PumpIsRunning
// (flows summed in the same order), but each flow is computed once and the transition
// times are sorted once, so a walk stays fast even for long lists from hand-edited files.
// Only events with valid timing (finite 0 <= start < end) are taken.
#pragma once

#include <vector>

namespace vessaro {

class TVessaroActuatorList;

class EventTimeline
{
public:
    /** Takes the list's events as they are now; later changes to the list are not seen. */
    explicit EventTimeline(const TVessaroActuatorList& List);

    /** Smallest transition time strictly greater than Now, -1 when none. */
    double NextTransitionTime(double Now) const;
    /** Sum of the flows (m^3/s) of the events active at Now. */
    double FlowRate(double Now) const;
    /** Whether an event with the pump on is active at Now. */
    bool PumpIsRunning(double Now) const;

private:
    struct Span
    {
        double Start;
        double End;
        double Flow;
        bool Pump;
    };

    std::vector<std::vector<Span>> m_actuators; ///< valid events per actuator, in list order
    std::vector<double> m_times;                ///< distinct transition times, ascending
};

} // namespace vessaro
