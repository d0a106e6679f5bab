#pragma once

// Hears the publish menu's taps: the tag of the tapped entry, 111 to 116, or 117 for close.
class SharOrReleBtnsClickDelegate {
public:
    virtual ~SharOrReleBtnsClickDelegate() = default;
    virtual void btnsClick(int tag) = 0;
};
