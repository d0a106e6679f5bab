#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A modal alert card with an icon, a text and one or two white buttons on a light grey bar,
// dropped in over a dimmed backdrop on the top-most screen.
class QRVAlertView : public ui::View {
public:
    using Block = std::function<void()>;

    // Builds the card; without a left title its one button spans the bar.
    static std::shared_ptr<QRVAlertView>
    initWithContentText(const std::string& contentText,
                        const std::optional<std::string>& leftButtonTitle,
                        const std::string& rightButtonTitle);
    std::string className() const override { return "QRVAlertView"; }

    // The key window's root controller, then whatever it presents, as far as that goes.
    static std::shared_ptr<ui::ViewController> appRootViewController();

    const std::string& contentStr() const { return contentStr_; }
    const std::optional<std::string>& leftTitle() const { return leftTitle_; }
    const std::string& rigthTitle() const { return rigthTitle_; }

    // Created on first access.
    std::shared_ptr<ui::ImageView> topImageView();
    std::shared_ptr<ui::Label> alertContentLabel();
    // Its grey shows as thin lines above and between the buttons.
    std::shared_ptr<ui::View> btnBackGroundView();
    std::shared_ptr<ui::Button> leftBtn();
    std::shared_ptr<ui::Button> rightBtn();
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

private:
    void addSubViews();
    void supLayoutConstraints();
    std::shared_ptr<ui::Button> makeButton(const std::string& title, ui::Color titleColor,
                                           void (QRVAlertView::*action)(ui::Control&));
    // Puts the backdrop on top of the top-most screen's view and tilts the card; the drop
    // itself starts once the card is in place.
    void prepareEntry();
    void playEntry();
    ui::Size alertSize() const;

    std::string contentStr_;
    std::optional<std::string> leftTitle_;
    std::string rigthTitle_;
    std::shared_ptr<ui::ImageView> topImageView_;
    std::shared_ptr<ui::Label> alertContentLabel_;
    std::shared_ptr<ui::View> btnBackGroundView_;
    std::shared_ptr<ui::Button> leftBtn_;
    std::shared_ptr<ui::Button> rightBtn_;
    std::shared_ptr<ui::View> backImageView_;
    Block leftBlock_;
    Block rightBlock_;
    Block dismissBlock_;
    bool leftLeave_ = false;
    bool entryPending_ = false;
    // Counts entries, so that a fall overtaken by a new show does not take the card away.
    std::uint64_t entries_ = 0;
};
