#pragma once

#include "platform/ui/controllers/ViewController.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Button;
class Label;

enum class AlertActionStyle { Default, Cancel, Destructive };

// The system alert: a title, a message and buttons on a card over the dimmed screen.
// A tap on a button dismisses the alert, then runs the button's handler.
class AlertController : public ViewController {
public:
    struct Action {
        std::string title;
        AlertActionStyle style;
        std::function<void()> handler;
    };

    AlertController(std::string title, std::string message);

    const std::string& message() const { return message_; }
    // Two actions sit side by side, more are stacked; a cancel action comes first.
    void addAction(std::string title, AlertActionStyle style, std::function<void()> handler = {});
    const std::vector<Action>& actions() const { return actions_; }
    // The card and the buttons, once the view is loaded.
    std::shared_ptr<View> card() const { return card_; }
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

    // Taps the cancel action, if there is one.
    bool performEscape() override;

    static constexpr double kCardWidth = 270;
    static constexpr double kButtonHeight = 44;

protected:
    void viewDidLoad() override;

private:
    void tapped(std::size_t index);

    std::string message_;
    std::vector<Action> actions_;
    std::shared_ptr<View> card_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

} // namespace ui
