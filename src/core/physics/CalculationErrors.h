// The failure of a sizing calculation that cannot produce a usable number
// (no convergence, or inputs for which the gas model has no finite answer).
#pragma once

#include <stdexcept>

namespace vessaro {

class ECalculationFailed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace vessaro
