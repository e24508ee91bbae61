#include "events/EventTimeline.h"

#include <algorithm>
#include <cmath>

#include "events/ActuatorEvents.h"

namespace vessaro {

EventTimeline::EventTimeline(const TVessaroActuatorList& List)
{
    m_actuators.reserve(List.Actuators().size());
    for (const auto& act : List.Actuators()) {
        std::vector<Span>& spans = m_actuators.emplace_back();
        for (const auto& ev : act->Events()) {
            if (!ev->HasValidTiming())
                continue;
            spans.push_back({ev->Start_Time(), ev->End_Time(), ev->Flow_Rate(), ev->PumpOn});
            m_times.push_back(spans.back().Start);
            m_times.push_back(spans.back().End);
        }
    }
    std::sort(m_times.begin(), m_times.end());
    m_times.erase(std::unique(m_times.begin(), m_times.end()), m_times.end());
}

double EventTimeline::NextTransitionTime(double Now) const
{
    if (std::isnan(Now))
        return -1;
    const auto it = std::upper_bound(m_times.begin(), m_times.end(), Now);
    return it == m_times.end() ? -1 : *it;
}

double EventTimeline::FlowRate(double Now) const
{
    double sum = 0;
    for (const auto& spans : m_actuators) {
        double actuatorSum = 0;
        for (const Span& s : spans)
            if (s.Start <= Now && Now < s.End)
                actuatorSum += s.Flow;
        sum += actuatorSum;
    }
    return sum;
}

bool EventTimeline::PumpIsRunning(double Now) const
{
    for (const auto& spans : m_actuators)
        for (const Span& s : spans)
            if (s.Pump && s.Start <= Now && Now < s.End)
                return true;
    return false;
}

} // namespace vessaro
