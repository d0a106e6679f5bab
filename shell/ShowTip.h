#pragma once

#include "platform/ui/controllers/ViewController.h"

#include <memory>
#include <string>

// Short-lived text tips over the whole interface, the network-error tips, and which screen is on
// top.
class ShowTip {
public:
    // A tip a third of the screen below the centre; touches pass through; hides after 1.5 s.
    static void showTipsWithMsg(const std::string& text);
    // A white-on-black tip in the centre; touches pass through; hides after 2 s.
    static void showTipsWithStr(const std::string& text);
    // The lower-third tip with the network-error text for a URL-loading error code.
    static void alertErrorMessageWithCode(long code);
    // The key window's root controller, then whatever it presents, as far as that goes.
    static std::shared_ptr<ui::ViewController> appRootViewController();
};
