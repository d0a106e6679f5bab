#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <string>

namespace foundation {
class Timer;
}

namespace ui {

class ActivityIndicatorView;
class Label;
class ViewAnimation;

enum class ProgressHUDMode {
    Indeterminate, // a spinner above the label
    Text,          // the label only
};

// An overlay laid over a view: a rounded bezel with a spinner and a message at its centre,
// shown and hidden with a fade on the main run loop's clock.
//
// The overlay covers its view and, while user interaction is enabled, takes every touch on it;
// with interaction off, touches pass through to the views below. It starts hidden. The fade
// changes the bezel and its content, so the overlay's own alpha stays the caller's.
class ProgressHUD : public View {
public:
    static constexpr double kAnimationDuration = 0.3;
    // Space kept between the bezel and the overlay's edges: it bounds the bezel's width.
    static constexpr double kOuterMargin = 20;
    // Space between the spinner and the label.
    static constexpr double kSpacing = 4;

    // A hidden overlay with that frame; showAnimated shows it.
    static std::shared_ptr<ProgressHUD> create(Rect frame);
    ProgressHUD(foundation::Passkey<ProgressHUD>, Rect frame);
    ~ProgressHUD() override;
    std::string className() const override { return "ProgressHUD"; }

    // Adds a new overlay covering the view and shows it; that overlay is removed from the view
    // when hidden. Null without a view.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<View>& view,
                                                       bool animated);
    // Adds a text-only overlay to the view that lets touches through, shows it, and hides and
    // removes it after `seconds`: a short tip. Null without a view.
    static std::shared_ptr<ProgressHUD> showTextAddedTo(const std::shared_ptr<View>& view,
                                                        const std::string& text, double seconds);
    // Hides, and removes, the overlay added last to the view that is not already hiding;
    // false if there is none.
    static bool hideHUDForView(const std::shared_ptr<View>& view, bool animated);

    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode mode);
    // The message: several lines, centred; black at alpha 0.7 by default.
    std::shared_ptr<Label> label() const { return label_; }
    // The box behind the content: grey 204 at alpha 0.6, corner radius 5 by default.
    std::shared_ptr<View> bezelView() const { return bezel_; }
    // The spinner of the indeterminate mode; it takes the label's colour when laid out.
    std::shared_ptr<ActivityIndicatorView> indicator() const { return indicator_; }
    // Space around the content inside the bezel.
    double margin() const { return margin_; }
    void setMargin(double margin);
    // How far the bezel's centre is moved from the overlay's centre.
    Point offset() const { return offset_; }
    void setOffset(Point offset);
    bool removeFromSuperViewOnHide() const { return removeFromSuperViewOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeFromSuperViewOnHide_ = remove; }

    // Shows the overlay, fading the bezel in when animated; cancels a pending timed hide.
    void showAnimated(bool animated);
    // Fades the bezel out when animated, then hides the overlay (and removes it if asked to).
    void hideAnimated(bool animated);
    // The same after `delay` seconds on the run loop's clock.
    void hideAnimated(bool animated, double delay);

    // The overlay keeps the touches it takes from the views it covers.
    void touchesBegan(Touch& touch) override;
    void touchesMoved(Touch& touch) override;
    void touchesEnded(Touch& touch) override;
    void touchesCancelled(Touch& touch) override;

protected:
    void boundsSizeDidChange() override;

private:
    class ContentView;

    void layoutContent();
    // Moves the content's alpha to `target`, then runs `then` unless a later fade took over.
    void fade(double target, bool animated, std::function<void(ProgressHUD&)> then);
    void done();
    void cancelHideTimer();

    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    double margin_ = 20;
    Point offset_;
    bool removeFromSuperViewOnHide_ = false;
    bool hiding_ = false;
    // Full size, under the overlay's alpha: what the fades change.
    std::shared_ptr<View> content_;
    std::shared_ptr<View> bezel_;
    std::shared_ptr<ActivityIndicatorView> indicator_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<ViewAnimation> fadeAnimation_;
    unsigned fadeGeneration_ = 0;
    std::shared_ptr<foundation::Timer> hideTimer_;
};

} // namespace ui
