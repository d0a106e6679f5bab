/*
 * Keeps a frame per scale that persists between checks and is repainted only where views marked,
 * then compares it with a full render made afresh. The constructor lays the window out, drops the
 * pending marks and paints both kept frames whole. check lays the window out and turns each mark
 * into a pixel rectangle. It repaints that region of each kept frame, then reports any scale whose
 * frame differs, with the differing pixels' bounding box and the marks.
 */
#include "tests/support/PartialRepaint.h"

#include "platform/ui/views/Window.h"

#include <QRegion>
#include <sstream>

namespace testsupport {

// Two entries, one at scale 1 and one at scale 2.
PartialRepaint::PartialRepaint(ui::Window& window) : window_(window), kept_(2) {
    kept_[0].scale = 1;
    kept_[1].scale = 2;
    window_.layoutIfNeeded();
    // Marks made before this point are dropped because the first frames are painted whole.
    window_.takeNeedsDisplayRects();
    for (Kept& kept : kept_) {
        kept.renderer.render(window_, kept.scale);
    }
}

::testing::AssertionResult PartialRepaint::check() {
    window_.layoutIfNeeded();
    const std::vector<foundation::Rect> marks = window_.takeNeedsDisplayRects();
    std::ostringstream out;
    for (Kept& kept : kept_) {
        const double s = kept.scale;
        QRegion area;
        for (const foundation::Rect& r : marks) {
            // Rounds outward to whole pixels: a mark at (0.5, 0, 1 x 1) points covers pixels (0,
            // 0, 2 x 1) at scale 1.
            area += QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s).toAlignedRect();
        }
        const QImage& frame = kept.renderer.renderArea(window_, s, area);
        const QImage full = kept.full.render(window_, s);
        if (frame == full) {
            continue;
        }
        // Grows to the bounding box of the differing pixels, reported below in points by dividing
        // by the scale.
        QRect wrong;
        int count = 0;
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                if (frame.pixel(x, y) != full.pixel(x, y)) {
                    wrong |= QRect(x, y, 1, 1);
                    ++count;
                }
            }
        }
        out << "at scale " << s << ", " << count << " pixels differ from a full render in ("
            << wrong.x() / s << ", " << wrong.y() / s << ", " << wrong.width() / s << " x "
            << wrong.height() / s << ") points; marked:";
        for (const foundation::Rect& r : marks) {
            out << " (" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height()
                << ")";
        }
        if (marks.empty()) {
            out << " nothing";
        }
        out << "\n";
        // The next check starts from what a full render shows.
        kept.renderer.render(window_, s);
    }
    // Anything written means at least one scale failed, and every failing scale is in the message.
    if (out.tellp() > 0) {
        return ::testing::AssertionFailure() << out.str();
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
