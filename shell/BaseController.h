#pragma once

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"

class QRVNavRightBtnView;
namespace ui {
class GestureRecognizer;
}

// Base of the tab roots and of every pushed screen: the content container, the navigation bar's
// look, the hidden logo button and right button row, and the keyboard hooks.
class BaseController : public ui::ViewController {
public:
    ~BaseController() override;

    // The container every screen fills; grey 238.
    std::shared_ptr<ui::View> mainView();
    void setMainView(std::shared_ptr<ui::View> view) { mainView_ = std::move(view); }
    // The logo at the left of the navigation bar; hidden, runs leftClicks.
    std::shared_ptr<ui::Button> baseLeftBtn();
    void setBaseLeftBtn(std::shared_ptr<ui::Button> button) { baseLeftBtn_ = std::move(button); }
    // The buttons at the right of the navigation bar; hidden.
    std::shared_ptr<QRVNavRightBtnView> rightBtnView();
    void setRightBtnView(std::shared_ptr<QRVNavRightBtnView> view);

    // Pins mainView to the screen's view, above the tab bar when there is one.
    void addViewConstraints();
    // The first image view no taller than 1 pt under a view, depth first.
    static std::shared_ptr<ui::ImageView>
    findHairlineImageViewUnder(const std::shared_ptr<ui::View>& view);
    // Closes the keyboard.
    void tipInView();

    // Hooks for the screens.
    virtual void layoutConstraints() {}
    virtual void bindReactive() {}
    virtual void leftClicks() {}
    virtual void keyboardDisplayWithPointY(double /*pointY*/, double /*duration*/) {}
    virtual void keyboardDismissWithDuration(double /*duration*/) {}

protected:
    void viewDidLoad() override;

    // The navigation bar's height now, 0 outside a navigation controller.
    double navigationBarHeight() const;
    // Adds a view to the navigation bar; it is taken off again when this screen goes.
    void addToNavigationBar(const std::shared_ptr<ui::View>& view);
    // Pushes the screen, animated, on this screen's navigation stack; outside one it does nothing.
    void push(std::shared_ptr<ui::ViewController> controller);

private:
    // Whether the tap falls in the view being edited, which a tap leaves editing: a second and
    // third click there select a word and the line.
    bool isInEditedView(const ui::GestureRecognizer& tap);

    std::shared_ptr<ui::View> mainView_;
    std::shared_ptr<ui::Button> baseLeftBtn_;
    std::shared_ptr<QRVNavRightBtnView> rightBtnView_;
    std::vector<std::weak_ptr<ui::View>> barViews_;
};
