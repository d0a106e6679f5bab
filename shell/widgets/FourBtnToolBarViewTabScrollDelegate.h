#pragma once

#include "platform/foundation/Geometry.h"

// Hears every scroll of a four-channel bar's channel tables.
class FourBtnToolBarViewTabScrollDelegate {
public:
    virtual ~FourBtnToolBarViewTabScrollDelegate() = default;

    // The content offset of the table that scrolled.
    virtual void tableViewScroll(foundation::Point offset) = 0;
};
