#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"

#include <QColor>
#include <QImage>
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
            row = c.blue() == 255 && c.red() > 150 && c.red() < 230 && c.green() > c.red();
        }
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
    view->setSelectedRange({1, 5});
    render::Renderer renderer;
    QImage image = renderer.render(*window, 2);
    EXPECT_EQ(highlightedBands(image), 2) << "the first two lines, apart by the line spacing";
    view->setSelectedRange({0, 11});
    image = renderer.render(*window, 2);
    EXPECT_EQ(highlightedBands(image), 3);
    window->endEditing(true);
    ui::Application::shared().resetForTesting();
}

} // namespace
