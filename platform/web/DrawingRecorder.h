#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/web/AreaIndex.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Canvas;
}

namespace web {

// A page's drawing, recorded once a layout: each call with the box it draws in and the clips
// around it, so that drawing a part of the page costs what lies in that part, not the page.
class DrawingRecorder {
public:
    // Draws on the canvas; `shown` is the part of the page being drawn.
    using Call = std::function<void(ui::Canvas& canvas, foundation::Rect shown)>;

    // Keeps what the calls draw from (the page's container) while the drawing lives.
    void keep(std::shared_ptr<const void> owner) { owner_ = std::move(owner); }
    // The calls added until the matching popClip draw inside `rect`, its corners rounded by
    // `radius`.
    void pushClip(foundation::Rect rect, double radius);
    void popClip();
    // A call that draws nothing outside `box`.
    void add(foundation::Rect box, Call call);
    // The recording is complete: its lists keep no room to grow.
    void end();
    // Draws the calls whose boxes meet `area`, in the order they were added, each inside its
    // clips; answers how many it drew.
    std::size_t draw(ui::Canvas& canvas, foundation::Rect area) const;
    bool empty() const { return calls_.empty(); }

private:
    struct Clip {
        int parent;
        foundation::Rect rect;
        double radius;
        // The clip with its parents'.
        foundation::Rect box;
    };
    struct Recorded {
        int clip;
        Call call;
    };

    // The clips from the outermost to `clip`.
    std::vector<int> chain(int clip) const;

    std::shared_ptr<const void> owner_;
    std::vector<Clip> clips_;
    std::vector<Recorded> calls_;
    AreaIndex index_;
    int clip_ = -1;
};

} // namespace web
