#pragma once

namespace ui {

class TabBarController;
class ViewController;

// Answers a tab bar controller asks when the user taps a tab.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    // False leaves the selection as it is.
    virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
};

} // namespace ui
