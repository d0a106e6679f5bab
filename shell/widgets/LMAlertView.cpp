/*
 * Builds the fixed 245 by 160 alert card with absolute frames: a title, wrapped text, and one or
 * two coloured buttons wired to the base card's left and right actions. A close button only
 * dismisses the card, and the back key is routed through that close button.
 */
#include "shell/widgets/LMAlertView.h"

#include "platform/ui/views/Image.h"
#include "shell/Style.h"

using ui::Color;

std::shared_ptr<LMAlertView>
LMAlertView::initWithTitle(const std::string& title, const std::string& contentText,
                           const std::optional<std::string>& leftButtonTitle,
                           const std::string& rightButtonTitle) {
    // The passkey argument is how this factory reaches the constructor before adding the views.
    auto alert = std::make_shared<LMAlertView>(foundation::Passkey<LMAlertView>());
    alert->addSubViews(title, contentText, leftButtonTitle, rightButtonTitle);
    return alert;
}

void LMAlertView::addSubViews(const std::string& title, const std::string& contentText,
                              const std::optional<std::string>& leftButtonTitle,
                              const std::string& rightButtonTitle) {
    setCornerRadius(5);
    setBackgroundColor(Color::white());

    // The title band runs from y 15 to y 40 across the full width.
    alertTitleLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 15, alertWidth(), 25});
    alertTitleLabel_->setFont(Style::alertTitleFont());
    alertTitleLabel_->setTextColor(Style::alertTitle);
    alertTitleLabel_->setTextAlignment(ui::TextAlignment::Center);
    alertTitleLabel_->setText(title);
    addSubview(alertTitleLabel_);

    // The text is inset 8 points on each side, so it is 229 wide; it may wrap to any number of
    // lines within a 60-point band that ends at y 100.
    alertContentLabel_ = std::make_shared<ui::Label>(ui::Rect{8, 40, alertWidth() - 16, 60});
    alertContentLabel_->setNumberOfLines(0);
    alertContentLabel_->setTextAlignment(ui::TextAlignment::Center);
    alertContentLabel_->setTextColor(Style::alertText);
    alertContentLabel_->setFont(Style::alertTextFont());
    alertContentLabel_->setText(contentText);
    addSubview(alertContentLabel_);

    // The buttons sit from y 110 to y 150, which leaves 10 points below them in the 160-point
    // card.
    constexpr double buttonY = 110;
    constexpr double buttonHeight = 40;
    rightBtn_ = makeButton(rightButtonTitle, Style::accent, &LMAlertView::rightBtnClicked);
    if (leftButtonTitle) {
        leftBtn_ = makeButton(*leftButtonTitle, Style::alertCancel, &LMAlertView::leftBtnClicked);
        // Two buttons of 107 points each, with 10.5 at each edge and a 10-point gap between them:
        // 10.5 + 107 + 10 + 107 + 10.5 = 245.
        leftBtn_->setFrame({10.5, buttonY, 107, buttonHeight});
        rightBtn_->setFrame({127.5, buttonY, 107, buttonHeight});
        addSubview(leftBtn_);
    } else {
        // Alone, the right button widens to 160 and is centred: (245 - 160) / 2 = 42.5.
        rightBtn_->setFrame({42.5, buttonY, 160, buttonHeight});
    }
    addSubview(rightBtn_);

    closeBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    // A 32-point square in the top-right corner.
    closeBtn_->setFrame({alertWidth() - 32, 0, 32, 32});
    closeBtn_->setImage(ui::Image::named("btn_close_normal.png"), ui::ControlStateNormal);
    closeBtn_->setImage(ui::Image::named("btn_close_selected.png"), ui::ControlStateHighlighted);
    // The close button calls dismissAlert directly, so neither button block runs, only the dismiss
    // block, and the fall turns to the side leftLeave_ last held.
    closeBtn_->addTarget(this, &AlertCardView::dismissAlert, ui::ControlEventTouchUpInside);
    addSubview(closeBtn_);
}

bool LMAlertView::performEscape() {
    // The back key acts exactly like a tap on the close button, and the method returns true in
    // every case.
    closeBtn_->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    return true;
}

std::shared_ptr<ui::Button> LMAlertView::makeButton(const std::string& title, Color color,
                                                    Action action) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    button->setBackgroundImage(ui::Image::withColor(color), ui::ControlStateNormal);
    button->setTitleColor(Color::white(), ui::ControlStateNormal);
    button->titleLabel()->setFont(Style::alertButtonFont());
    button->setTitle(title, ui::ControlStateNormal);
    button->setCornerRadius(3);
    // Clipping makes the solid-colour background follow the 3-point rounded corners.
    button->setClipsToBounds(true);
    // The action is leftBtnClicked or rightBtnClicked; each records its side and runs the matching
    // block after the dismissal.
    button->addTarget(this, action, ui::ControlEventTouchUpInside);
    return button;
}
