#pragma once

#include "platform/ui/gestures/PanGestureRecognizer.h"

namespace ui {

enum RectEdge : unsigned {
    RectEdgeTop = 1,
    RectEdgeLeft = 2,
    RectEdgeBottom = 4,
    RectEdgeRight = 8
};

// A pan that must start near one edge of the screen.
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    using PanGestureRecognizer::PanGestureRecognizer;

    unsigned edges() const { return edges_; }
    void setEdges(unsigned edges) { edges_ = edges; }

protected:
    bool canBeginWithTranslation(foundation::Point start,
                                 foundation::Point translation) const override;

private:
    unsigned edges_ = RectEdgeLeft;
};

} // namespace ui
