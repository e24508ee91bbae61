// Arithmetic faults. C++ does not trap them, so the evaluator and the unit
// conversions detect them and raise these, with the platform's messages.
#pragma once

#include <stdexcept>
#include <string>

namespace vessaro {

class EMathError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class EZeroDivide : public EMathError
{
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError
{
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

class EInvalidOp : public EMathError
{
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

} // namespace vessaro
