#pragma once

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Control.h"
#include "platform/ui/views/ModalView.h"

#include <cstdint>
#include <functional>
#include <memory>

// A modal alert card dropped in over a dimmed backdrop on the top-most screen, with a left and a
// right way out; subclasses give its size and contents, and the control the back keys press.
class AlertCardView : public ui::View, public ui::ModalView {
public:
    using Block = std::function<void()>;

    // The key window's root controller, then whatever it presents, as far as that goes.
    static std::shared_ptr<ui::ViewController> appRootViewController();

    // The dimmed backdrop while the card is shown, else null.
    std::shared_ptr<ui::View> backImageView() const { return backImageView_; }
    // Whether the last button pressed was the left one; the card then falls turning left.
    bool leftLeave() const { return leftLeave_; }

    // Run after the left button, after the right button, and on every dismissal.
    void setLeftBlock(Block block) { leftBlock_ = std::move(block); }
    void setRightBlock(Block block) { rightBlock_ = std::move(block); }
    void setDismissBlock(Block block) { dismissBlock_ = std::move(block); }

    // Drops the card in from above the top-most screen over a new (or its current) backdrop.
    void show();
    // Starts the fall, then runs the dismiss block.
    void dismissAlert();
    void leftBtnClicked(ui::Control& sender);
    void rightBtnClicked(ui::Control& sender);

    // Takes the backdrop away and lets the card fall out below the top-most screen; the card
    // leaves its superview when the fall ends.
    void removeFromSuperview();
    void willMoveToSuperview(ui::View* newSuperview) override;
    void didMoveToSuperview() override;

protected:
    // A button's action: leftBtnClicked or rightBtnClicked.
    using Action = void (AlertCardView::*)(ui::Control&);

    virtual ui::Size alertSize() const = 0;
    // Runs when show() has placed the card above the screen, before it is added.
    virtual void willShow() {}

private:
    // Puts the backdrop on top of the top-most screen's view and tilts the card; the drop
    // itself starts once the card is in place.
    void prepareEntry();
    void playEntry();
    // Dismisses the card falling to the given side, then runs the button's block.
    void leave(bool left, const Block& block);

    std::shared_ptr<ui::View> backImageView_;
    Block leftBlock_;
    Block rightBlock_;
    Block dismissBlock_;
    bool leftLeave_ = false;
    bool entryPending_ = false;
    // Counts entries, so that a fall overtaken by a new show does not take the card away.
    std::uint64_t entries_ = 0;
};
