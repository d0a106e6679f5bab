/*
 * Builds a modal alert: a centred card with a title, a message and one button per action, over a
 * dimmed full-screen view. Cancel actions are kept at the front of the list, which is where escape
 * and the button layout find them. Two actions sit side by side and any other number stack. A tap
 * dismisses the controller and runs that action's handler once the dismissal completes.
 */
#include "platform/ui/controllers/AlertController.h"

#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double kPadding = 16;
const Color kSeparator = Color::grey(200);
const Color kActionBlue = Color::rgb(0, 122, 255);
const Color kDestructiveRed = Color::rgb(255, 59, 48);

// A centred, wrapping label across the card's text column, its top at y.
std::shared_ptr<Label> textLabel(const std::string& text, Font font, double y) {
    const double width = AlertController::kCardWidth - 2 * kPadding;
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    // The height of 10000 leaves the label room to measure all of its wrapped lines.
    Size size = label->sizeThatFits({width, 10000});
    // Empty text gets zero height, so a missing title or message takes no space.
    label->setFrame({kPadding, y, width, text.empty() ? 0 : size.height});
    return label;
}

std::shared_ptr<View> line(Rect frame) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(kSeparator);
    return view;
}

} // namespace

AlertController::AlertController(std::string title, std::string message)
    : message_(std::move(message)) {
    setTitle(std::move(title));
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void AlertController::addAction(std::string title, AlertActionStyle style,
                                std::function<void()> handler) {
    Action action{std::move(title), style, std::move(handler)};
    if (style == AlertActionStyle::Cancel) {
        // A cancel action goes first: leftmost when side by side, topmost when stacked, and index
        // 0 for performEscape. A later cancel action goes before an earlier one.
        actions_.insert(actions_.begin(), std::move(action));
    } else {
        actions_.push_back(std::move(action));
    }
}

void AlertController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(Color::black().withAlpha(0.4));

    double y = 20;
    auto titleLabel = textLabel(title(), Font::boldSystemFont(17), y);
    y += titleLabel->frame().height();
    // The 4-point gap separates a title from a message only when both exist.
    if (!title().empty() && !message_.empty()) {
        y += 4;
    }
    auto messageLabel = textLabel(message_, Font::systemFont(13), y);
    y += messageLabel->frame().height() + 20;

    card_ = std::make_shared<View>();
    card_->setBackgroundColor(Color::grey(248));
    card_->setCornerRadius(13);
    card_->setClipsToBounds(true);
    card_->addSubview(titleLabel);
    card_->addSubview(messageLabel);

    // Exactly two actions share one row at half width each; any other count stacks full-width
    // rows.
    bool sideBySide = actions_.size() == 2;
    double buttonWidth = sideBySide ? kCardWidth / 2 : kCardWidth;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const Action& action = actions_[i];
        double x = sideBySide ? buttonWidth * static_cast<double>(i) : 0;
        double top = sideBySide ? y : y + kButtonHeight * static_cast<double>(i);
        card_->addSubview(line({x, top, buttonWidth, 0.5}));
        if (sideBySide && i == 1) {
            // A vertical hairline divides the two side-by-side buttons.
            card_->addSubview(line({x, top, 0.5, kButtonHeight}));
        }
        auto button = std::make_shared<Button>(ButtonType::System);
        button->setFrame({x, top, buttonWidth, kButtonHeight});
        button->setTitle(action.title, ControlStateNormal);
        button->setTitleColor(action.style == AlertActionStyle::Destructive ? kDestructiveRed
                                                                            : kActionBlue,
                              ControlStateNormal);
        button->titleLabel()->setFont(action.style == AlertActionStyle::Cancel
                                          ? Font::boldSystemFont(17)
                                          : Font::systemFont(17));
        button->addTarget(
            [weak = weakSelf<AlertController>(), i](Control&) {
                if (auto self = weak.lock()) {
                    self->tapped(i);
                }
            },
            ControlEventTouchUpInside);
        card_->addSubview(button);
        buttons_.push_back(button);
    }
    std::size_t rows = sideBySide ? 1 : actions_.size();
    // Example: a y of 100 with three stacked actions gives 100 + 3 × kButtonHeight.
    double height = y + kButtonHeight * static_cast<double>(rows);
    Rect bounds = root->bounds();
    card_->setFrame(
        {(bounds.width() - kCardWidth) / 2, (bounds.height() - height) / 2, kCardWidth, height});
    root->addSubview(card_);
}

bool AlertController::performEscape() {
    // Without a cancel action, escape is reported as unhandled, so the caller deals with it.
    if (actions_.empty() || actions_.front().style != AlertActionStyle::Cancel) {
        return false;
    }
    tapped(0);
    return true;
}

void AlertController::tapped(std::size_t index) {
    // The handler is copied and the controller kept alive so both last until the dismissal
    // completes, and the handler runs then.
    auto handler = actions_[index].handler;
    auto keep = shared_from_this();
    dismissViewController(true, [handler] {
        if (handler) {
            handler();
        }
    });
}

} // namespace ui
