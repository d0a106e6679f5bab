#pragma once

#include <memory>

class QRVSmartBtn;

// Receives the taps of a detail-page three-button row.
class ThreeBtnViewClickDelegate {
public:
    virtual ~ThreeBtnViewClickDelegate() = default;

    // The tapped button; its tag is 0, 1 or 2 from left to right.
    virtual void threeBtnViewClickBtn(const std::shared_ptr<QRVSmartBtn>& btn) = 0;
};
