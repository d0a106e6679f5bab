/*
 * Records drawing calls with their clip and bounding box while a page is drawn, then replays only
 * those meeting an area onto a canvas. pushClip() and popClip() build a tree of clips that is
 * never shrunk, so each call keeps the index of its clip; add() and addLink() store a box in an
 * AreaIndex and the call or link at the same number. end() must run before draw() or linkAt(), as
 * it sorts both indexes.
 */
#include "platform/web/DrawingRecorder.h"

#include "platform/ui/views/Canvas.h"

#include <algorithm>

namespace web {

void DrawingRecorder::pushClip(foundation::Rect rect, double radius) {
    // A clip's box is its rect cut by every enclosing clip; its radius is left out of the box.
    const foundation::Rect box = clip_ < 0 ? rect : clips_[clip_].box.intersection(rect);
    clips_.push_back({clip_, rect, radius, box});
    clip_ = static_cast<int>(clips_.size()) - 1;
}

void DrawingRecorder::popClip() {
    if (clip_ >= 0) {
        // A pop with no clip set is ignored; the popped entry stays for calls already recorded.
        clip_ = clips_[clip_].parent;
    }
}

void DrawingRecorder::add(foundation::Rect box, Call call) {
    if (clip_ >= 0) {
        box = box.intersection(clips_[clip_].box);
    }
    if (!box.intersects(area_)) {
        return;
    }
    // index_ and calls_ grow together, so an index number is a place in calls_.
    index_.add(box);
    calls_.push_back({clip_, std::move(call)});
}

void DrawingRecorder::addLink(foundation::Rect box, std::shared_ptr<litehtml::element> link) {
    if (box.intersects(area_)) {
        linkBoxes_.add(box);
        links_.push_back(std::move(link));
    }
}

void DrawingRecorder::end() {
    clips_.shrink_to_fit();
    calls_.shrink_to_fit();
    index_.sort();
    links_.shrink_to_fit();
    linkBoxes_.sort();
}

std::shared_ptr<litehtml::element> DrawingRecorder::linkAt(foundation::Point point) const {
    const auto found = linkBoxes_.find({point, {1, 1}});
    // The highest number is the link added last.
    return found.empty() ? nullptr : links_[found.back()];
}

std::vector<int> DrawingRecorder::chain(int clip) const {
    std::vector<int> clips;
    for (; clip >= 0; clip = clips_[clip].parent) {
        clips.push_back(clip);
    }
    std::reverse(clips.begin(), clips.end());
    return clips;
}

std::size_t DrawingRecorder::draw(ui::Canvas& canvas, foundation::Rect area) const {
    const auto found = index_.find(area);
    // The clips set on the canvas now, outermost first.
    std::vector<int> set;
    for (std::uint32_t number : found) {
        const Recorded& recorded = calls_[number];
        const std::vector<int> wanted = chain(recorded.clip);
        std::size_t same = 0;
        // Set [0,2] and wanted [0,3] share 1, so clip 2 is restored and clip 3 saved and set.
        while (same < set.size() && same < wanted.size() && set[same] == wanted[same]) {
            ++same;
        }
        for (; set.size() > same; set.pop_back()) {
            canvas.restore();
        }
        for (; set.size() < wanted.size(); set.push_back(wanted[set.size()])) {
            const Clip& clip = clips_[wanted[set.size()]];
            canvas.save();
            if (clip.radius > 0) {
                ui::Path path;
                path.addRoundedRect(clip.rect, clip.radius);
                canvas.clipToPath(path);
            } else {
                canvas.clipToRect(clip.rect);
            }
        }
        recorded.call(canvas, area);
    }
    // Each save is matched by a restore, leaving the canvas as it was given.
    for (; !set.empty(); set.pop_back()) {
        canvas.restore();
    }
    return found.size();
}

} // namespace web
