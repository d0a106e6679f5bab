#pragma once

#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/views/Label.h"
#include "shell/BaseController.h"

// Base of every pushed screen: hides the tab bar, a white back arrow that pops, swipe-back rules.
class XQNavController : public BaseController, public ui::GestureRecognizerDelegate {
public:
    XQNavController();

    std::shared_ptr<ui::BarButtonItem> leftReturnBtn();
    void setLeftReturnBtn(std::shared_ptr<ui::BarButtonItem> item) {
        leftReturnBtn_ = std::move(item);
    }
    // A hidden title label on the navigation bar.
    std::shared_ptr<ui::Label> Nav_TitleLab();
    void setNav_TitleLab(std::shared_ptr<ui::Label> label) { navTitleLab_ = std::move(label); }

    // Pops this screen on the next turn of the run loop.
    virtual void leftClick();
    bool isRootViewController() const;
    // The root of a presented stack, which the swipe cannot leave, goes back by its back arrow.
    bool performEscape() override;

    bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(ui::GestureRecognizer& recognizer,
                                                            ui::GestureRecognizer& other) override;
    bool shouldBeRequiredToFailByGestureRecognizer(ui::GestureRecognizer& recognizer,
                                                   ui::GestureRecognizer& other) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<ui::BarButtonItem> leftReturnBtn_;
    std::shared_ptr<ui::Label> navTitleLab_;
};
