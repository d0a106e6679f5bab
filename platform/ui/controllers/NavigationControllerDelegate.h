#pragma once

namespace ui {

class NavigationController;
class ViewController;

// Hears a navigation controller show a controller: will-show as its view is put in place (before
// a push, a pop or an interactive pop slides it in), did-show once it is shown. Both are
// optional.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;

    virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {
    }
    virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
};

} // namespace ui
