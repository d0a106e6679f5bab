/*
 * Showing and hiding both find their view through ShowTip's top-most screen. They reach the same
 * view only while the same screen stays on top.
 */
#include "shell/ReqHUD.h"

#include "platform/ui/views/Label.h"
#include "platform/ui/views/ProgressHUD.h"
#include "shell/ShowTip.h"
#include "shell/Style.h"

std::shared_ptr<ui::ProgressHUD> ReqHUD::showWithMsg(const std::string& text) {
    auto hud = ui::ProgressHUD::showHUDAddedTo(appRootView(), true);
    if (hud) {
        hud->label()->setText(text);
        hud->label()->setFont(Style::hudFont());
    }
    return hud;
}

void ReqHUD::hide() {
    ui::ProgressHUD::hideHUDForView(appRootView(), true);
}

std::shared_ptr<ui::View> ReqHUD::appRootView() {
    auto top = ShowTip::appRootViewController();
    // Without a key window the view is null.
    return top ? top->view() : nullptr;
}
