#pragma once

#include "platform/render/Renderer.h"

#include <gtest/gtest.h>
#include <vector>

namespace ui {
class Window;
} // namespace ui

namespace testsupport {

// Frames of a window at scales 1 and 2 kept as the desktop window keeps its frame, painted again
// only where views marked, each compared with a full render of the same tree.
class PartialRepaint {
public:
    // Takes the marks so far and paints the first frames whole.
    explicit PartialRepaint(ui::Window& window);

    // Lays the window out, paints the kept frames again where views marked since the last check
    // and says where one differs from a full render.
    ::testing::AssertionResult check();

private:
    struct Kept {
        double scale;
        render::Renderer renderer;
        // Renders the whole tree afresh each time, in a buffer of its own.
        render::Renderer full;
    };

    ui::Window& window_;
    std::vector<Kept> kept_;
};

} // namespace testsupport
