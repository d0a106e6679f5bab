/*
 * Builds a heads-up overlay that covers a view's bounds with a faded content view holding a
 * rounded bezel, a spinner and a label. create wires the view tree and starts the overlay hidden.
 * Showing and hiding fade the content's alpha, and a finished hide hides the overlay, stops the
 * spinner and can remove it from its superview. layoutContent sizes the bezel around the spinner
 * and the wrapped label whenever the content view lays out. A generation counter lets only the
 * latest fade's completion act, and a timer drives delayed hides.
 */
#include "platform/ui/views/ProgressHUD.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Label.h"

#include <algorithm>
#include <utility>

namespace ui {

// Lays out the bezel, spinner and label whenever one of them asks, e.g. when the text changes.
class ProgressHUD::ContentView : public View {
public:
    using View::View;

    // Layout is handed to the owning HUD; when the superview is not a HUD, nothing happens.
    void layoutSubviews() override {
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(superview())) {
            hud->layoutContent();
        }
    }
};

ProgressHUD::ProgressHUD(foundation::Passkey<ProgressHUD>, Rect frame) : View(frame) {}

std::shared_ptr<ProgressHUD> ProgressHUD::create(Rect frame) {
    // The HUD is made with make_shared here, so weak_from_this and shared_from_this work in fade,
    // the delayed hide and done.
    auto hud = std::make_shared<ProgressHUD>(foundation::Passkey<ProgressHUD>(), frame);
    // The HUD starts hidden, with the content at alpha 0, until showAnimated fades it in.
    hud->setHidden(true);
    hud->content_ = std::make_shared<ContentView>(hud->bounds());
    hud->content_->setUserInteractionEnabled(false);
    hud->content_->setAlpha(0);
    hud->bezel_ = std::make_shared<View>();
    hud->bezel_->setBackgroundColor(Color::grey(204, 0.6));
    hud->bezel_->setCornerRadius(5);
    hud->indicator_ = std::make_shared<ActivityIndicatorView>();
    hud->label_ = std::make_shared<Label>();
    hud->label_->setFont(Font::boldSystemFont(16));
    hud->label_->setTextColor(Color::black().withAlpha(0.7));
    hud->label_->setTextAlignment(TextAlignment::Center);
    // With 0 lines, the label wraps onto as many lines as the text needs.
    hud->label_->setNumberOfLines(0);
    hud->addSubview(hud->content_);
    hud->content_->addSubview(hud->bezel_);
    hud->content_->addSubview(hud->indicator_);
    hud->content_->addSubview(hud->label_);
    return hud;
}

ProgressHUD::~ProgressHUD() {
    cancelHideTimer();
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<View>& view,
                                                         bool animated) {
    if (!view) {
        return nullptr;
    }
    auto hud = create(view->bounds());
    // A HUD shown this way removes itself from the view once it is hidden.
    hud->setRemoveFromSuperViewOnHide(true);
    view->addSubview(hud);
    hud->showAnimated(animated);
    return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::showTextAddedTo(const std::shared_ptr<View>& view,
                                                          const std::string& text, double seconds) {
    auto hud = showHUDAddedTo(view, true);
    if (!hud) {
        return nullptr;
    }
    hud->setMode(ProgressHUDMode::Text);
    hud->setUserInteractionEnabled(false);
    hud->setMargin(15);
    hud->label()->setFont(Font::systemFont(14));
    hud->label()->setText(text);
    // The text HUD fades out by itself after the given number of seconds.
    hud->hideAnimated(true, seconds);
    return hud;
}

bool ProgressHUD::hideHUDForView(const std::shared_ptr<View>& view, bool animated) {
    if (!view) {
        return false;
    }
    const auto& subviews = view->subviews();
    // Searches from the topmost subview down and hides only the first HUD that is neither hiding
    // nor hidden; returns false when there is none.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it);
        if (hud && !hud->hiding_ && !hud->isHidden()) {
            hud->setRemoveFromSuperViewOnHide(true);
            hud->hideAnimated(animated);
            return true;
        }
    }
    return false;
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
    if (mode == mode_) {
        return;
    }
    mode_ = mode;
    if (mode == ProgressHUDMode::Text) {
        // Text mode removes the spinner. Other modes put it back just above the bezel, so the
        // bezel stays behind it.
        indicator_->removeFromSuperview();
    } else {
        content_->insertSubviewAbove(indicator_, *bezel_);
    }
    content_->setNeedsLayout();
}

void ProgressHUD::setMargin(double margin) {
    margin_ = margin;
    content_->setNeedsLayout();
}

void ProgressHUD::setOffset(Point offset) {
    offset_ = offset;
    content_->setNeedsLayout();
}

void ProgressHUD::showAnimated(bool animated) {
    // Without this, a pending delayed hide would hide the HUD that was just shown.
    cancelHideTimer();
    hiding_ = false;
    setHidden(false);
    indicator_->startAnimating();
    fade(1, animated, nullptr);
}

void ProgressHUD::hideAnimated(bool animated) {
    cancelHideTimer();
    hiding_ = true;
    // hiding_ makes hideHUDForView skip this HUD. done runs only if this fade is still the latest
    // one when it ends.
    fade(0, animated, [](ProgressHUD& hud) { hud.done(); });
}

void ProgressHUD::hideAnimated(bool animated, double delay) {
    cancelHideTimer();
    // The timer holds only a weak reference, so it does nothing once the HUD is gone; the
    // destructor also cancels it.
    std::weak_ptr<View> weak = weak_from_this();
    hideTimer_ =
        foundation::Timer::scheduledTimer(delay, false, [weak, animated](foundation::Timer&) {
            if (auto view = weak.lock()) {
                static_cast<ProgressHUD&>(*view).hideAnimated(animated);
            }
        });
}

// With these empty bodies, touches delivered to the HUD do nothing.
void ProgressHUD::touchesBegan(Touch&) {}
void ProgressHUD::touchesMoved(Touch&) {}
void ProgressHUD::touchesEnded(Touch&) {}
void ProgressHUD::touchesCancelled(Touch&) {}

void ProgressHUD::boundsSizeDidChange() {
    // content_ is null until create has made it; after that, the content view follows the HUD's
    // bounds.
    if (content_) {
        content_->setFrame(bounds());
    }
}

void ProgressHUD::layoutContent() {
    Rect area = content_->bounds();
    bool spinning = mode_ == ProgressHUDMode::Indeterminate;
    // The label wraps within the area minus the outer margin and the bezel margin on each side,
    // and the width is never negative.
    double maxLabelWidth = std::max(0.0, area.width() - 2 * kOuterMargin - 2 * margin_);
    Size labelSize = label_->sizeThatFits({maxLabelWidth, 0});
    Size spinnerSize = spinning ? indicator_->intrinsicContentSize() : Size{};
    // Spacing only separates the spinner from a label that has some height.
    double spacing = spinning && labelSize.height > 0 ? kSpacing : 0;
    // With a 37×37 spinner, a 100×20 label and margin 20, the bezel is max(37, 100) + 40 = 140
    // wide and 37 + kSpacing + 20 + 40 high.
    Size bezelSize{std::max(spinnerSize.width, labelSize.width) + 2 * margin_,
                   spinnerSize.height + spacing + labelSize.height + 2 * margin_};
    // offset_ shifts the bezel's centre away from the middle of the area.
    Point centre{area.midX() + offset_.x, area.midY() + offset_.y};
    Rect bezel{centre.x - bezelSize.width / 2, centre.y - bezelSize.height / 2, bezelSize.width,
               bezelSize.height};
    bezel_->setFrame(bezel);
    double top = bezel.y() + margin_;
    if (spinning) {
        // The spinner takes the label's colour.
        indicator_->setColor(label_->textColor());
        indicator_->setFrame(
            {centre.x - spinnerSize.width / 2, top, spinnerSize.width, spinnerSize.height});
        top += spinnerSize.height + spacing;
    }
    label_->setFrame({centre.x - labelSize.width / 2, top, labelSize.width, labelSize.height});
}

void ProgressHUD::fade(double target, bool animated, std::function<void(ProgressHUD&)> then) {
    // Each fade bumps the generation. A completion from an older fade finds a different value and
    // returns, so an interrupted hide never calls done after a show.
    unsigned generation = ++fadeGeneration_;
    // The running animation is taken out. A fade without animation finishes it first, while an
    // animated fade lets the new animation take over.
    auto running = std::exchange(fadeAnimation_, nullptr);
    std::weak_ptr<View> weak = weak_from_this();
    auto completion = [weak, generation, then = std::move(then)](bool) {
        auto view = weak.lock();
        if (!view) {
            return;
        }
        auto& hud = static_cast<ProgressHUD&>(*view);
        if (hud.fadeGeneration_ != generation) {
            return;
        }
        hud.fadeAnimation_ = nullptr;
        // An animation holds the content at the frame it had when it began.
        hud.content_->setFrame(hud.bounds());
        if (then) {
            then(hud);
        }
    };
    // Without animation, the alpha jumps and the completion runs straight away, before fade
    // returns.
    if (!animated) {
        if (running) {
            running->finish();
        }
        content_->setAlpha(target);
        completion(true);
        return;
    }
    // A running fade hands the content over to this one.
    fadeAnimation_ = animate(
        kAnimationDuration, [&] { content_->setAlpha(target); }, completion);
}

void ProgressHUD::done() {
    // This reference keeps the HUD alive while removeFromSuperview runs, even if the superview
    // held the last other reference.
    auto keep = shared_from_this();
    setHidden(true);
    indicator_->stopAnimating();
    if (removeFromSuperViewOnHide_) {
        removeFromSuperview();
    }
}

void ProgressHUD::cancelHideTimer() {
    // Stops the scheduled hide and releases the timer; it does nothing when no hide is pending.
    if (hideTimer_) {
        hideTimer_->invalidate();
        hideTimer_ = nullptr;
    }
}

} // namespace ui
