/*
 * Both tip styles go through showTextTip, which puts a timed text overlay on the top-most screen's
 * view and sets the tip font. Each style then adjusts the look and position. Known error codes map
 * to fixed texts.
 */
#include "shell/ShowTip.h"

#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/ProgressHUD.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "shell/Style.h"

namespace {

// A text tip on the top-most screen's view, hidden after `seconds`; null without a key window.
std::shared_ptr<ui::ProgressHUD> showTextTip(const std::string& text, double seconds) {
    auto top = ShowTip::appRootViewController();
    auto hud = top ? ui::ProgressHUD::showTextAddedTo(top->view(), text, seconds) : nullptr;
    if (hud) {
        hud->label()->setFont(Style::tipFont());
    }
    return hud;
}

// -1002, -1021 and -1022 share one text. Any other code, such as -1200, gives the generic prefix
// followed by that number.
std::string networkErrorText(long code) {
    switch (code) {
    case -1009:
        return "无法连接到网络";
    case -1001:
        return "网络连接超时";
    case -1004:
        return "连接服务器失败";
    case -1011:
        return "内部服务器错误";
    case -1103:
        return "返回的数据过大";
    case -1007:
        return "重定向次数过多";
    case -1002:
    case -1021:
    case -1022:
        return "服务器重定向被拒绝";
    default:
        return "网络错误：" + std::to_string(code);
    }
}

} // namespace

void ShowTip::showTipsWithMsg(const std::string& text) {
    auto hud = showTextTip(text, 1.5);
    // Without a top-most screen no tip appears and the styling is skipped.
    if (!hud) {
        return;
    }
    hud->setAlpha(0.7);
    // The offset is a third of the main screen's height, about 270.7 points on an 812-point
    // screen.
    hud->setOffset({0, ui::Screen::main().bounds().height() / 3});
}

void ShowTip::showTipsWithStr(const std::string& text) {
    auto hud = showTextTip(text, 2.0);
    if (!hud) {
        return;
    }
    hud->label()->setTextColor(ui::Color::white());
    hud->setAlpha(1.0);
    hud->bezelView()->setBackgroundColor(ui::Color::black());
}

void ShowTip::alertErrorMessageWithCode(long code) {
    showTipsWithMsg(networkErrorText(code));
}

std::shared_ptr<ui::ViewController> ShowTip::appRootViewController() {
    auto window = ui::Application::shared().keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    // Following the presented chain to its end puts a tip over a modal screen, not beneath it.
    while (top && top->presentedViewController()) {
        top = top->presentedViewController();
    }
    return top;
}
