/*
 * Helpers shared by the layout builder tests. They provide a view whose intrinsic size a test can
 * set and change, and a view that counts its layout passes. `addChild` makes a view and attaches
 * it to a parent in one step. `hasFrame` checks a frame within a tight tolerance and prints both
 * frames when the check fails.
 */
#pragma once

#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace builder_test {

using layout::ConstraintMaker;
using ui::Rect;
using ui::Size;
using ui::View;

// A view whose intrinsic size the test sets, as a label's follows its text.
class SizedView : public View {
public:
    // By default both axes report `noIntrinsicMetric`, so the view has no intrinsic size until one
    // is given.
    explicit SizedView(Size size = {View::noIntrinsicMetric, View::noIntrinsicMetric})
        : size_(size) {}
    std::string className() const override { return "SizedView"; }
    Size intrinsicContentSize() const override { return size_; }
    // The view must be invalidated, or the next layout pass would keep solving with the old size.
    void setIntrinsicSize(Size size) {
        size_ = size;
        invalidateIntrinsicContentSize();
    }

private:
    Size size_;
};

// Counts its layoutSubviews and runs onLayout in it.
class CountingView : public View {
public:
    std::string className() const override { return "CountingView"; }
    void layoutSubviews() override {
        ++layouts;
        if (onLayout) {
            onLayout(*this);
        }
    }
    int layouts = 0;
    std::function<void(CountingView&)> onLayout;
};

// Constructs a T from the forwarded arguments, for example a Rect frame or an intrinsic Size, and
// adds it as a subview of the parent before returning it.
template <class T = View, class... Args>
std::shared_ptr<T> addChild(const std::shared_ptr<View>& parent, Args&&... args) {
    auto child = std::make_shared<T>(std::forward<Args>(args)...);
    parent->addSubview(child);
    return child;
}

inline std::string str(Rect r) {
    std::ostringstream out;
    out << "{" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << "}";
    return out.str();
}

// Adds the absolute differences of x, y, width and height, so any single component off by 1e-9 or
// more fails. The failure message names the view's class and both frames.
inline testing::AssertionResult hasFrame(const View& view, Rect expected) {
    const Rect f = view.frame();
    const double error = std::abs(f.x() - expected.x()) + std::abs(f.y() - expected.y()) +
                         std::abs(f.width() - expected.width()) +
                         std::abs(f.height() - expected.height());
    if (error < 1e-9) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << view.className() << " frame " << str(f) << ", expected " << str(expected);
}

} // namespace builder_test
