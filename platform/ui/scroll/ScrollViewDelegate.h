#pragma once

namespace ui {

class ScrollView;

// What a scroll view tells its delegate; every method is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // The content offset changed: by a drag, a deceleration, a frame of an animation, the wheel or
    // a set. A change of the content size or the frame alone does not count.
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // The finger lifted; willDecelerate says whether the content keeps moving.
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    // An animated setContentOffset reached its offset.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

} // namespace ui
