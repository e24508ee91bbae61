// The precharge choice of one page: the user's own precharge or a rule-of-thumb
// precharge for a piston or bladder accumulator, from the minimum system pressure.
// All pressures are gauge MKS values of "psig" fields. The controls are not owned.
#pragma once

namespace vessaro {

class CheckControl;
class EngrValue;

class TVessaroAccChoice
{
public:
    EngrValue* MinPress = nullptr;
    CheckControl* UseMyPrecharge = nullptr;
    EngrValue* MyPrecharge = nullptr;
    CheckControl* UsePiston = nullptr;
    EngrValue* PistonPrecharge = nullptr;
    CheckControl* UseBladder = nullptr;
    EngrValue* BladderPrecharge = nullptr;

    /** Refreshes the two recommendation fields. */
    void UpdateRuleOfThumb();
    /** The gauge precharge to use (Pa). */
    double GetPrecharge();
    /** Whether the precharge may be used; shows the error and may ask the user. */
    bool PrechargeIsOK();
};

} // namespace vessaro
