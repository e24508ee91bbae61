// Per-control bit masks of reasons to stay hidden: a control is visible exactly
// while its mask is 0.
#pragma once

#include <cstdint>
#include <vector>

namespace vessaro {

class Control;

class TControlVisibilityMask
{
public:
    /** Position of the element, or -1. */
    int Find(const Control* Element) const;
    /** Appends the element with mask 0 and answers its position. */
    int Add(Control* Element);
    /** Hides the element and ORs Mask into its mask. */
    void Hide(Control* Element, std::uint32_t Mask);
    /** Mask 0 shows the element and clears its mask; otherwise clears those bits and shows
        the element when none is left. */
    void Show(Control* Element, std::uint32_t Mask);
    std::uint32_t MaskOf(const Control* Element) const;

private:
    int FindOrAdd(Control* Element);

    std::vector<Control*> Elements;
    std::vector<std::uint32_t> Masks;
};

} // namespace vessaro
