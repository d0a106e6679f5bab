#pragma once

#include "platform/ui/controllers/TabBarController.h"
#include "tests/account/LoginFixture.h"

#include <memory>

namespace accounttest {

// The launched application with a screen of the settings tree pushed on the Mine tab, as the
// settings list pushes it.
class SettingsFixture : public LoginFixture {
protected:
    template <class Screen> std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen) {
        auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
        tabs->setSelectedIndex(4);
        settle();
        mineNav()->pushViewController(screen, true);
        settle();
        return screen;
    }
    template <class Screen> std::shared_ptr<Screen> open() {
        return open(std::make_shared<Screen>());
    }
    // The screen on top of the Mine tab's stack, as the given class, or null.
    template <class Screen> std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(mineNav()->topViewController());
    }
    ui::Rect frameInWindow(const std::shared_ptr<ui::View>& view) const {
        return view->convertRectToView(view->bounds(), nullptr);
    }
};

} // namespace accounttest
