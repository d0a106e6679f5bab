#include "shell/ShowTip.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

std::shared_ptr<ui::ViewController> ShowTip::appRootViewController() {
    auto window = ui::Application::shared().keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    while (top && top->presentedViewController()) {
        top = top->presentedViewController();
    }
    return top;
}
