#include "shell/widgets/LMAlertView.h"

#include "platform/ui/views/Image.h"

using ui::Color;

std::shared_ptr<LMAlertView>
LMAlertView::initWithTitle(const std::string& title, const std::string& contentText,
                           const std::optional<std::string>& leftButtonTitle,
                           const std::string& rightButtonTitle) {
    auto alert = std::make_shared<LMAlertView>();
    alert->addSubViews(title, contentText, leftButtonTitle, rightButtonTitle);
    return alert;
}

void LMAlertView::addSubViews(const std::string& title, const std::string& contentText,
                              const std::optional<std::string>& leftButtonTitle,
                              const std::string& rightButtonTitle) {
    setCornerRadius(5);
    setBackgroundColor(Color::white());

    alertTitleLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 15, alertWidth(), 25});
    alertTitleLabel_->setFont(ui::Font::boldSystemFont(20));
    alertTitleLabel_->setTextColor(Color::rgb(56, 64, 71));
    alertTitleLabel_->setTextAlignment(ui::TextAlignment::Center);
    alertTitleLabel_->setText(title);
    addSubview(alertTitleLabel_);

    alertContentLabel_ = std::make_shared<ui::Label>(ui::Rect{8, 40, alertWidth() - 16, 60});
    alertContentLabel_->setNumberOfLines(0);
    alertContentLabel_->setTextAlignment(ui::TextAlignment::Center);
    alertContentLabel_->setTextColor(Color::grey(127));
    alertContentLabel_->setFont(ui::Font::systemFont(15));
    alertContentLabel_->setText(contentText);
    addSubview(alertContentLabel_);

    constexpr double buttonY = 110;
    constexpr double buttonHeight = 40;
    rightBtn_ =
        makeButton(rightButtonTitle, Color::rgb(0, 200, 232), &LMAlertView::rightBtnClicked);
    if (leftButtonTitle) {
        leftBtn_ = makeButton(*leftButtonTitle, Color::grey(200), &LMAlertView::leftBtnClicked);
        leftBtn_->setFrame({10.5, buttonY, 107, buttonHeight});
        rightBtn_->setFrame({127.5, buttonY, 107, buttonHeight});
        addSubview(leftBtn_);
    } else {
        rightBtn_->setFrame({42.5, buttonY, 160, buttonHeight});
    }
    addSubview(rightBtn_);

    closeBtn_ = ui::Button::create(ui::ButtonType::Custom);
    closeBtn_->setFrame({alertWidth() - 32, 0, 32, 32});
    closeBtn_->setImage(ui::Image::named("btn_close_normal.png"), ui::ControlStateNormal);
    closeBtn_->setImage(ui::Image::named("btn_close_selected.png"), ui::ControlStateHighlighted);
    addTapAction(*closeBtn_, [](AlertCardView& card, ui::Control&) { card.dismissAlert(); });
    addSubview(closeBtn_);
}

std::shared_ptr<ui::Button> LMAlertView::makeButton(const std::string& title, Color color,
                                                    Action action) {
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setBackgroundImage(ui::Image::withColor(color), ui::ControlStateNormal);
    button->setTitleColor(Color::white(), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::boldSystemFont(14));
    button->setTitle(title, ui::ControlStateNormal);
    button->setCornerRadius(3);
    button->setClipsToBounds(true);
    addTapAction(*button, std::move(action));
    return button;
}
