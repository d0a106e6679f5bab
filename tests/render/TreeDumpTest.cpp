/*
 * Checks the text that render::dumpTree gives for a view tree: one line per view, indented two
 * spaces per level, with the view's kind, its frame and then any flags, text or image names. One
 * test builds a small nested screen and compares the dump line by line, and the other checks only
 * the first line of each button in a table.
 */
#include "platform/render/TreeDump.h"

#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

#include <gtest/gtest.h>

namespace {

TEST(TreeDumpTest, ListsOneIndentedLinePerView) {
    auto root = std::make_shared<ui::View>(foundation::Rect{0, 0, 375, 667});
    // The frame shows at most one decimal and no trailing zero: 64.25 prints as 64.3 and 0.55 as
    // 0.6, while 375 and 20.5 print unchanged.
    auto panel = std::make_shared<ui::View>(foundation::Rect{0, 64.25, 375, 0.55});
    panel->setHidden(true);
    panel->setAlpha(0.4);
    root->addSubview(panel);
    auto label = std::make_shared<ui::Label>(foundation::Rect{-12, 8, 100, 20.5});
    // Quotes and the line break come out escaped in the dump; the non-ASCII part stays as written.
    label->setText("标题 \"quoted\"\nnext");
    panel->addSubview(label);
    auto pixels = std::make_shared<ui::Image::Pixels>();
    pixels->width = pixels->height = 2;
    pixels->argb.assign(4, 0xff000000);
    // The ImageView made from this 2×2 image built with 2 takes the frame (0,0,1,1) and is listed
    // by the image's name.
    auto icon = std::make_shared<ui::Image>(pixels, 2, "tab_home");
    auto imageView = std::make_shared<ui::ImageView>(icon);
    root->addSubview(imageView);
    auto button = std::make_shared<ui::Button>();
    button->setFrame({10, 600, 80, 44});
    button->setTitle("OK", ui::ControlStateNormal);
    root->addSubview(button);
    root->addSubview(std::make_shared<ui::ImageView>());

    std::string dump = render::dumpTree(*root);
    std::string expected = "View (0,0,375,667)\n"
                           "  View (0,64.3,375,0.6) hidden alpha=0.4\n"
                           "    Label (-12,8,100,20.5) \"标题 \\\"quoted\\\"\\nnext\"\n"
                           "  ImageView (0,0,1,1) tab_home\n"
                           "  Button (10,600,80,44) \"OK\"\n";
    ASSERT_EQ(dump.substr(0, expected.size()), expected);
    // The button's title label follows it, one level deeper; the empty image view closes the list.
    std::string rest = dump.substr(expected.size());
    // rfind from position 0 matches only at the front, so the rest must begin with the title label
    // four spaces deep.
    EXPECT_EQ(rest.rfind("    Label (", 0), 0u) << rest;
    EXPECT_NE(rest.find("\"OK\"\n  ImageView ("), std::string::npos) << rest;
    // The last line ends at the frame, so the image view without an image adds no name.
    EXPECT_EQ(rest.substr(rest.size() - 2), ")\n");
}

// A button without a title is found by its image or, without one, by its background image.
TEST(TreeDumpTest, ButtonsShowTheirImageNames) {
    auto pixels = std::make_shared<ui::Image::Pixels>();
    pixels->width = pixels->height = 1;
    pixels->argb.assign(1, 0xff000000);
    auto named = [&](const char* name) { return std::make_shared<ui::Image>(pixels, 1, name); };
    struct Case {
        const char* image;
        const char* background;
        std::string line;
    };
    // With both images, the image's name comes before the background's; an empty background name
    // adds nothing after the frame.
    const Case cases[] = {
        {"back", nullptr, "Button (0,0,0,0) back"},
        {nullptr, "icon_wechat", "Button (0,0,0,0) icon_wechat"},
        {"back", "pill", "Button (0,0,0,0) back pill"},
        {nullptr, "", "Button (0,0,0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto button = std::make_shared<ui::Button>();
        if (c.image) {
            button->setImage(named(c.image), ui::ControlStateNormal);
        }
        if (c.background) {
            button->setBackgroundImage(named(c.background), ui::ControlStateNormal);
        }
        std::string dump = render::dumpTree(*button);
        // Only the button's own line is compared, so any subview lines after it don't matter.
        EXPECT_EQ(dump.substr(0, dump.find('\n')), c.line);
    }
}

} // namespace
