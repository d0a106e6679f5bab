#pragma once

#include "account/MineController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "tests/account/LoginFixture.h"

#include <memory>

namespace accounttest {

// The launched application showing the Mine tab.
class MineTabFixture : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        tabs()->setSelectedIndex(4);
        settle();
    }
    std::shared_ptr<ui::TabBarController> tabs() const {
        return std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    }
    std::shared_ptr<MineController> mine() const {
        return std::dynamic_pointer_cast<MineController>(mineNav()->viewControllers().front());
    }
    // Back to the Mine tab's root, which appears again.
    void backToMine() {
        mineNav()->popToRootViewControllerAnimated(true);
        settle();
    }
    // Leaves the Mine tab for Home and comes back, so that it appears again.
    void reappear() {
        tabs()->setSelectedIndex(0);
        settle();
        tabs()->setSelectedIndex(4);
        settle();
    }
    // A view's frame in the coordinates of the view's ancestor.
    static ui::Rect frameIn(const std::shared_ptr<ui::View>& view,
                            const std::shared_ptr<ui::View>& ancestor) {
        return view->convertRectToView(view->bounds(), ancestor.get());
    }
};

} // namespace accounttest
