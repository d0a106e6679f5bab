#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "shell/widgets/AlertCardView.h"

#include <memory>
#include <optional>
#include <string>

// A modal alert card of fixed size with a bold title, a text, one or two coloured buttons and a
// close button, dropped in over a dimmed backdrop on the top-most screen.
class LMAlertView : public AlertCardView {
public:
    // Builds the card; without a left title it has only the right button, centred.
    static std::shared_ptr<LMAlertView>
    initWithTitle(const std::string& title, const std::string& contentText,
                  const std::optional<std::string>& leftButtonTitle,
                  const std::string& rightButtonTitle);
    explicit LMAlertView(foundation::Passkey<LMAlertView>) {}
    std::string className() const override { return "LMAlertView"; }

    // The card's size in points.
    static double alertWidth() { return 245; }
    static double alertHeight() { return 160; }

    std::shared_ptr<ui::Label> alertTitleLabel() const { return alertTitleLabel_; }
    std::shared_ptr<ui::Label> alertContentLabel() const { return alertContentLabel_; }
    // Null on a one-button card.
    std::shared_ptr<ui::Button> leftBtn() const { return leftBtn_; }
    std::shared_ptr<ui::Button> rightBtn() const { return rightBtn_; }

    // Presses the close button.
    bool performEscape() override;

protected:
    ui::Size alertSize() const override { return {alertWidth(), alertHeight()}; }

private:
    void addSubViews(const std::string& title, const std::string& contentText,
                     const std::optional<std::string>& leftButtonTitle,
                     const std::string& rightButtonTitle);
    std::shared_ptr<ui::Button> makeButton(const std::string& title, ui::Color color,
                                           Action action);

    std::shared_ptr<ui::Label> alertTitleLabel_;
    std::shared_ptr<ui::Label> alertContentLabel_;
    std::shared_ptr<ui::Button> leftBtn_;
    std::shared_ptr<ui::Button> rightBtn_;
    std::shared_ptr<ui::Button> closeBtn_;
};
