/*
 * Keeps a page's drawing as parts in a map keyed by first band, each a DrawingRecorder covering
 * whole bands up to its end. The constructor calls container.newLayout, then record, which fills
 * only runs of bands no part holds, one document.draw per run between beginDrawing and endDrawing.
 * draw, calls and linkAt find parts by band with upper_bound, so parts never overlap and stay in
 * band order.
 */
#include "platform/web/PageRecording.h"

#include "platform/ui/views/Canvas.h"
#include "platform/web/DrawingRecorder.h"
#include "platform/web/WebDocumentContainer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <litehtml/litehtml.h>

namespace web {

namespace {

// Bands as far as litehtml's coordinates go.
constexpr std::int64_t kLastBand = INT_MAX / static_cast<std::int64_t>(PageRecording::kBand) - 1;

// Floors, so y = -1 falls in band -1 and y = 600 in band 2.
std::int64_t bandOf(double y) {
    return std::clamp(static_cast<std::int64_t>(std::floor(y / PageRecording::kBand)), -kLastBand,
                      kLastBand);
}

} // namespace

PageRecording::PageRecording(litehtml::document& document, WebDocumentContainer& container,
                             foundation::Rect near) {
    container.newLayout();
    record(document, container, near);
}

PageRecording::~PageRecording() = default;

void PageRecording::record(litehtml::document& document, WebDocumentContainer& container,
                           foundation::Rect area) {
    const std::int64_t last = bandOf(area.maxY());
    for (std::int64_t band = bandOf(area.minY()); band <= last;) {
        // The part holding the band, if one does.
        auto after = parts_.upper_bound(band);
        // Example: with a part at band 0 ending at 3 and bands 1 to 5 asked for, band 1 jumps to
        // 3, and bands 3 to 5 are then recorded as one part.
        if (after != parts_.begin() && std::prev(after)->second.end > band) {
            band = std::prev(after)->second.end;
            continue;
        }
        // The bands from here to the next part or the last, recorded in one walk of the page.
        const std::int64_t end =
            std::min(last + 1, after == parts_.end() ? last + 1 : after->first);
        const int top = static_cast<int>(band * kBand);
        const int bottom = static_cast<int>(end * kBand);
        // Wide enough to take the page's whole width; 2 * kFar is 2^30, still within int.
        constexpr int kFar = 1 << 29;
        const litehtml::position clip(-kFar, top, 2 * kFar, bottom - top);
        auto drawing = std::make_unique<DrawingRecorder>(foundation::Rect{
            -kFar, static_cast<double>(top), 2.0 * kFar, static_cast<double>(bottom - top)});
        container.beginDrawing(*drawing);
        document.draw(reinterpret_cast<litehtml::uint_ptr>(drawing.get()), 0, 0, &clip);
        container.endDrawing();
        parts_.emplace(band, Part{end, static_cast<double>(top), static_cast<double>(bottom),
                                  std::move(drawing)});
        band = end;
    }
}

template <typename Each> void PageRecording::eachPart(foundation::Rect area, Each each) const {
    if (area.isEmpty()) {
        return;
    }
    // Stepping back finds a part that starts above the area but reaches into it.
    auto part = parts_.upper_bound(bandOf(area.minY()));
    if (part != parts_.begin()) {
        --part;
    }
    for (; part != parts_.end() && part->second.top < area.maxY(); ++part) {
        const Part& p = part->second;
        if (p.bottom > area.minY()) {
            const double top = std::max(area.minY(), p.top);
            each(*p.drawing, foundation::Rect{area.x(), top, area.width(),
                                              std::min(area.maxY(), p.bottom) - top});
        }
    }
}

std::size_t PageRecording::draw(ui::Canvas& canvas, foundation::Rect area) const {
    std::size_t drawn = 0;
    eachPart(area, [&](const DrawingRecorder& drawing, foundation::Rect shown) {
        // What a part recorded past its bands is the next part's to draw.
        const bool within = shown.height() == area.height();
        if (!within) {
            canvas.save();
            canvas.clipToRect(shown);
        }
        drawn += drawing.draw(canvas, shown);
        if (!within) {
            canvas.restore();
        }
    });
    return drawn;
}

std::size_t PageRecording::calls(foundation::Rect area, std::size_t most) const {
    std::size_t calls = 0;
    eachPart(area, [&](const DrawingRecorder& drawing, foundation::Rect shown) {
        // Passes what is left of `most`, so the total stays within it.
        calls += drawing.calls(shown, most - calls);
    });
    return calls;
}

std::size_t PageRecording::calls() const {
    std::size_t calls = 0;
    for (const auto& [_, part] : parts_) {
        calls += part.drawing->calls();
    }
    return calls;
}

std::shared_ptr<litehtml::element> PageRecording::linkAt(foundation::Point point) const {
    auto part = parts_.upper_bound(bandOf(point.y));
    if (part == parts_.begin()) {
        return nullptr;
    }
    --part;
    // The part starting at or before the point's band holds the point only if it ends after that
    // band.
    return part->second.end > bandOf(point.y) ? part->second.drawing->linkAt(point) : nullptr;
}

} // namespace web
