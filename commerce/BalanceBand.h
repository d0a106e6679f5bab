#pragma once

#include "platform/ui/views/Label.h"

#include <memory>

// The dark band at the top of the money screens (wallet, withdrawal, order details), and the
// balance on it.
class BalanceBand {
public:
    // Grey 85; 113 sp high, given by the screen.
    static std::shared_ptr<ui::View> band();
    // "¥ 150.00" in the money colour at 35 sp.
    static std::shared_ptr<ui::Label> balanceLabel();
    // The balance centred on the band's height, 62 sp in from its left.
    static void placeBalance(const std::shared_ptr<ui::Label>& label,
                             const std::shared_ptr<ui::View>& band);
};
