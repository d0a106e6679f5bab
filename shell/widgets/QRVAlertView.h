#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "shell/widgets/AlertCardView.h"

#include <memory>
#include <optional>
#include <string>

// A modal alert card with an icon, a text and one or two white buttons on a light grey bar,
// dropped in over a dimmed backdrop on the top-most screen.
class QRVAlertView : public AlertCardView {
public:
    // Builds the card; without a left title its one button spans the bar.
    static std::shared_ptr<QRVAlertView>
    initWithContentText(const std::string& contentText,
                        const std::optional<std::string>& leftButtonTitle,
                        const std::string& rightButtonTitle);
    explicit QRVAlertView(foundation::Passkey<QRVAlertView>) {}
    std::string className() const override { return "QRVAlertView"; }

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

    // Presses the left button, the cancel button of a two-button card; a one-button card stays.
    bool performEscape() override;

protected:
    ui::Size alertSize() const override;
    // Rounds the corners for the screen's current width.
    void willShow() override;

private:
    void addSubViews();
    void supLayoutConstraints();
    std::shared_ptr<ui::Button> makeButton(const std::string& title, ui::Color titleColor,
                                           Action action);

    std::string contentStr_;
    std::optional<std::string> leftTitle_;
    std::string rigthTitle_;
    std::shared_ptr<ui::ImageView> topImageView_;
    std::shared_ptr<ui::Label> alertContentLabel_;
    std::shared_ptr<ui::View> btnBackGroundView_;
    std::shared_ptr<ui::Button> leftBtn_;
    std::shared_ptr<ui::Button> rightBtn_;
};
