/*
 * Runs the alert card's time on screen. show places the card just above the top-most screen and
 * adds it; the hierarchy hooks then put the dimmed backdrop under it and tilt it, and it drops,
 * straightening, to the centre. Dismissal removes the backdrop at once and lets the card fall
 * below the bottom edge, turning toward the side that was pressed. The card is detached after the
 * fall unless a newer show began. The entries_ count and the entryPending_ flag tie these steps
 * together.
 */
#include "shell/widgets/AlertCardView.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "shell/ShowTip.h"

#include <numbers>

namespace {

// The drop and the fall both use this duration.
constexpr double kAnimationDuration = 0.35;
// About 9.1 degrees anticlockwise while dropping in, 12.2 degrees to one side while falling out.
constexpr double kEntryTurn = -1 / (2 * std::numbers::pi);
constexpr double kExitTurn = 2 / (3 * std::numbers::pi);

} // namespace

std::shared_ptr<ui::ViewController> AlertCardView::appRootViewController() {
    return ShowTip::appRootViewController();
}

void AlertCardView::show() {
    auto top = appRootViewController();
    if (!top) {
        return;
    }
    // The count is raised before anything else, so a fall still running from an earlier dismissal
    // sees a new count and leaves the card in place.
    ++entries_;
    auto rootView = top->view();
    double width = rootView->bounds().width();
    ui::Size size = alertSize();
    // The card is centred across and sits fully above the top edge with 30 points to spare; for
    // example, a root width of 375 and a 245 by 160 card give x 65 and y -190.
    setFrame({(width - size.width) / 2, -30 - size.height, size.width, size.height});
    willShow();
    auto self = shared_from_this();
    if (superview() == rootView) {
        // Already there: the hierarchy hooks do not run for a move to the top.
        prepareEntry();
        rootView->addSubview(self);
        playEntry();
        return;
    }
    // A first add runs willMoveToSuperview, which prepares the entry, and then didMoveToSuperview,
    // which plays it.
    rootView->addSubview(self);
}

void AlertCardView::willMoveToSuperview(ui::View* newSuperview) {
    // Only an add prepares the entry; a removal passes a null superview and goes straight to the
    // base class.
    if (newSuperview) {
        prepareEntry();
    }
    ui::View::willMoveToSuperview(newSuperview);
}

void AlertCardView::didMoveToSuperview() {
    ui::View::didMoveToSuperview();
    // entryPending_ limits the drop to moves that prepareEntry set up; prepareEntry does not set
    // it when no root controller was found.
    if (superview() && entryPending_) {
        playEntry();
    }
}

void AlertCardView::prepareEntry() {
    auto top = appRootViewController();
    if (!top) {
        return;
    }
    auto rootView = top->view();
    // There is one backdrop per showing: it is made here at the root view's bounds and released by
    // removeFromSuperview, so the next show makes a fresh one.
    if (!backImageView_) {
        backImageView_ = std::make_shared<ui::View>(rootView->bounds());
        backImageView_->setBackgroundColor(ui::Color::black());
        backImageView_->setAlpha(0.6);
    }
    // The backdrop is added before the card reaches the root view, so the card lands above it. In
    // show's already-present branch, the card is raised after this call for the same reason.
    rootView->addSubview(backImageView_);
    setTransform(ui::Transform::rotation(kEntryTurn));
    entryPending_ = true;
}

void AlertCardView::playEntry() {
    // The flag is cleared first so that a later move to a superview does not replay the drop.
    entryPending_ = false;
    // Undoes the disable set by a fall, for a card that is shown again.
    setUserInteractionEnabled(true);
    auto top = appRootViewController();
    if (!top) {
        return;
    }
    ui::Size bounds = top->view()->bounds().size;
    ui::Size size = alertSize();
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseIn;
    ui::animate(kAnimationDuration, options, [&] {
        setTransform(ui::Transform::identity());
        // The card ends centred; a 375 by 667 root and a 245 by 160 card end at x 65 and y 253.5.
        setFrame({(bounds.width - size.width) / 2, (bounds.height - size.height) / 2, size.width,
                  size.height});
    });
}

void AlertCardView::removeFromSuperview() {
    // The backdrop goes at once, without animation, before the fall starts.
    if (backImageView_) {
        backImageView_->removeFromSuperview();
        backImageView_.reset();
    }
    auto top = appRootViewController();
    if (!top) {
        // With no root controller there is no fall, and the card leaves at once.
        ui::View::removeFromSuperview();
        return;
    }
    ui::Size bounds = top->view()->bounds().size;
    ui::Size size = alertSize();
    // A falling card takes no more taps.
    setUserInteractionEnabled(false);
    auto weak = weakSelf<AlertCardView>();
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseOut;
    ui::animate(
        kAnimationDuration, options,
        [&] {
            // The card ends just below the bottom edge, turned left when leftLeave_ is set and
            // right otherwise.
            setFrame({(bounds.width - size.width) / 2, bounds.height, size.width, size.height});
            setTransform(ui::Transform::rotation(leftLeave_ ? -kExitTurn : kExitTurn));
        },
        [weak, entry = entries_](bool) {
            auto self = weak.lock();
            if (self && self->entries_ == entry) {
                self->ui::View::removeFromSuperview();
            }
        });
}

void AlertCardView::dismissAlert() {
    // Keeps the card alive through its removal and the dismiss block, even if either of them drops
    // the last other owner.
    auto keep = shared_from_this();
    removeFromSuperview();
    // Working on a copy lets the block replace or clear dismissBlock_ while it runs.
    if (auto block = dismissBlock_) {
        block();
    }
}

void AlertCardView::leftBtnClicked(ui::Control&) {
    leave(true, leftBlock_);
}

void AlertCardView::rightBtnClicked(ui::Control&) {
    leave(false, rightBlock_);
}

void AlertCardView::leave(bool left, const Block& block) {
    auto keep = shared_from_this();
    // Set before dismissing so the fall turns toward the pressed side.
    leftLeave_ = left;
    // As a result, the dismiss block runs before the button's own block.
    dismissAlert();
    // Read only now: the dismiss block may have replaced it.
    if (auto run = block) {
        run();
    }
}
