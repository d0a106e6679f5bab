/*
 * Renders a text view in a window and checks its selection highlight and its partial repaints. The
 * first test counts bands of consecutive highlighted pixel rows to tell how many lines a selection
 * covers. The second keeps one renderer alive, moves the caret or selection, repaints only the
 * rectangles the window marked, and requires the result to equal a full frame from a new renderer.
 */
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QRegion>
#include <gtest/gtest.h>

namespace {

// Rows of pixels holding the selection's highlight, counted in runs of consecutive rows.
int highlightedBands(const QImage& image) {
    int bands = 0;
    bool previous = false;
    for (int y = 0; y < image.height(); ++y) {
        bool row = false;
        for (int x = 0; x < image.width() && !row; ++x) {
            QColor c = image.pixelColor(x, y);
            // The same colour test as the text field's selection: blue 255, red between 150 and
            // 230, green above red.
            row = c.blue() == 255 && c.red() > 150 && c.red() < 230 && c.green() > c.red();
        }
        // A band is counted where a highlighted row follows an unhighlighted one; rows 10 to 30
        // and 40 to 60 give 2.
        bands += row && !previous;
        previous = row;
    }
    return bands;
}

TEST(TextViewRenderTest, DrawsTheLinesInViewWithASelectionAcrossThem) {
    ui::Application::shared().resetForTesting();
    auto window = std::make_shared<ui::Window>(foundation::Rect{0, 0, 200, 200});
    window->setBackgroundColor(foundation::Color::white());
    auto view = std::make_shared<ui::TextView>(foundation::Rect{0, 0, 200, 200});
    view->setFont(ui::Font::systemFont(17));
    view->setLineSpacing(6);
    view->setText("第一行\n第二行\n第三行");
    window->addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    // Starting at 1 and spanning 5 covers the end of the first line, its newline and the start of
    // the second, two lines.
    view->setSelectedRange({1, 5});
    render::Renderer renderer;
    QImage image = renderer.render(*window, 2);
    EXPECT_EQ(highlightedBands(image), 2) << "the first two lines, apart by the line spacing";
    // 3 + 1 + 3 + 1 + 3 = 11 characters: the whole text over all three lines.
    view->setSelectedRange({0, 11});
    image = renderer.render(*window, 2);
    EXPECT_EQ(highlightedBands(image), 3);
    window->endEditing(true);
    ui::Application::shared().resetForTesting();
}

// The window painted again only where a move of the caret or the selection marked shows what a
// whole new frame shows.
TEST(TextViewRenderTest, RepaintingWhatAMoveMarkedGivesTheWholeFrame) {
    constexpr double scale = 2;
    ui::Application::shared().resetForTesting();
    auto window = std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    window->setBackgroundColor(foundation::Color::white());
    auto view = std::make_shared<ui::TextView>(foundation::Rect{20, 100, 300, 200});
    view->setFont(ui::Font::systemFont(17));
    view->setText("今天 coffee 不错\nWi-Fi 很快，OK\n我们 7:30 出发\n公园 metro 站");
    window->addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    view->setSelectedRange({0, 0});
    render::Renderer kept;
    kept.render(*window, scale);
    // Discards the marks left by the first full render, so each move's area holds only what that
    // move marked.
    window->takeNeedsDisplayRects();
    struct Move {
        const char* name;
        ui::TextCommand command;
        bool extend;
    };
    using C = ui::TextCommand;
    const Move moves[] = {
        {"a word", C::WordRight, false},           {"a character", C::Right, false},
        {"to the line's end", C::LineEnd, false},  {"onto the next line", C::WordRight, false},
        {"a line down", C::Down, false},           {"a word selected", C::WordRight, true},
        {"a line more selected", C::Down, true},   {"let go", C::Left, false},
        {"to the end", C::DocumentEnd, false},     {"a word back", C::WordLeft, false},
        {"to the start", C::DocumentStart, false},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        view->performCommand(move.command, move.extend);
        // Layout runs before the marks are taken so that rectangles it marks are included too.
        window->layoutIfNeeded();
        QRegion area;
        for (const foundation::Rect& r : window->takeNeedsDisplayRects()) {
            // toAlignedRect rounds outward, so a fractional edge in points still covers every
            // pixel it touches.
            area += QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale)
                        .toAlignedRect();
        }
        const QImage repainted = kept.renderArea(*window, scale, area);
        EXPECT_EQ(repainted, render::Renderer().render(*window, scale));
    }
    window->endEditing(true);
    ui::Application::shared().resetForTesting();
}

} // namespace
