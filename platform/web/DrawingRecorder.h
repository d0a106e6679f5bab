#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/web/AreaIndex.h"

#include <functional>
#include <memory>
#include <vector>

namespace litehtml {
class element;
}

namespace ui {
class Canvas;
}

namespace web {

// A part of a page's drawing: each call with the box it draws in and the clips around it, so that
// drawing an area costs what lies in that area, not the part; and the boxes of the links drawn.
class DrawingRecorder {
public:
    // Draws on the canvas; `shown` is the part of the page being drawn.
    using Call = std::function<void(ui::Canvas& canvas, foundation::Rect shown)>;

    // Keeps the calls that draw in `area`.
    explicit DrawingRecorder(foundation::Rect area) : area_(area) {}

    // Keeps what the calls draw from (the page's container) while the drawing lives.
    void keep(std::shared_ptr<const void> owner) { owner_ = std::move(owner); }
    // The calls added until the matching popClip draw inside `rect`, its corners rounded by
    // `radius`.
    void pushClip(foundation::Rect rect, double radius);
    void popClip();
    // A call that draws nothing outside `box`; left out if that is outside the area.
    void add(foundation::Rect box, Call call);
    // A box of a link with an address, drawn after those of the links around it; left out if
    // it is outside the area.
    void addLink(foundation::Rect box, std::shared_ptr<litehtml::element> link);
    // The recording is complete: its lists keep no room to grow.
    void end();
    // Draws the calls whose boxes meet `area`, in the order they were added, each inside its
    // clips; answers how many it drew.
    std::size_t draw(ui::Canvas& canvas, foundation::Rect area) const;
    std::size_t calls() const { return calls_.size(); }
    // How many calls draw in `area`, counted up to `most`.
    std::size_t calls(foundation::Rect area, std::size_t most) const {
        return index_.count(area, most);
    }
    // The innermost link under a point, or null.
    std::shared_ptr<litehtml::element> linkAt(foundation::Point point) const;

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

    foundation::Rect area_;
    std::shared_ptr<const void> owner_;
    std::vector<Clip> clips_;
    std::vector<Recorded> calls_;
    AreaIndex index_;
    int clip_ = -1;
    // Link n's box is box n of linkBoxes_.
    std::vector<std::shared_ptr<litehtml::element>> links_;
    AreaIndex linkBoxes_;
};

} // namespace web
