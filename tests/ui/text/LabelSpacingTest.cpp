#include "platform/ui/views/Label.h"

#include <gtest/gtest.h>

namespace {

using foundation::Color;
using ui::Label;

// Line and letter spacing belong to the label, not to one text: a new text keeps them.
TEST(LabelSpacingTest, ANewTextKeepsTheSpacingAndIsMeasuredWithIt) {
    auto make = [](double lineSpacing, double kern) {
        auto label = std::make_shared<Label>(foundation::Rect{0, 0, 200, 10});
        label->setNumberOfLines(0);
        label->setFont(ui::Font::systemFont(15));
        label->setTextColor(Color::grey(85));
        label->setLineSpacing(lineSpacing);
        label->setKern(kern);
        label->setText("第一行\n第二行");
        label->sizeToFit();
        label->setText("一\n二\n三");
        label->sizeToFit();
        return label;
    };
    auto plain = make(0, 0);
    auto spaced = make(6, 2);
    EXPECT_EQ(spaced->lineSpacing(), 6);
    EXPECT_EQ(spaced->kern(), 2);
    EXPECT_EQ(spaced->font(), ui::Font::systemFont(15));
    EXPECT_EQ(spaced->textColor(), Color::grey(85));
    // Two gaps between three lines; sizes are rounded up to whole pixels.
    EXPECT_NEAR(spaced->frame().height(), plain->frame().height() + 12, 0.5);
    EXPECT_NEAR(spaced->frame().width(), plain->frame().width() + 2, 0.5);
    EXPECT_EQ(spaced->textLayout().lines.size(), 3u);
}

} // namespace
