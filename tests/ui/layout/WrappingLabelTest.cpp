/*
 * Lays out a label of unlimited lines holding three long words, first 300 points wide and then
 * narrowed to 120. Each time it compares the frame with sizeThatFits at that width.
 */
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Label.h"

#include <gtest/gtest.h>

namespace {

// A wrapping label pinned to its container's sides takes the height its solved width needs.
TEST(WrappingLabelTest, HeightFollowsTheSolvedWidth) {
    auto container = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 600});
    auto label = std::make_shared<ui::Label>();
    label->setNumberOfLines(0);
    label->setText(std::string(40, 'x') + " " + std::string(40, 'y') + " " + std::string(40, 'z'));
    container->addSubview(label);
    label->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.left().right().top().equalTo(container); });
    container->layoutIfNeeded();
    double wide = label->frame().height();
    EXPECT_EQ(label->frame().width(), 300);
    // 10000 only bounds the height, so the measurement depends on the width. With no bottom
    // constraint, the label's height is expected to equal it.
    EXPECT_EQ(wide, label->sizeThatFits({300, 10000}).height);

    container->setFrame({0, 0, 120, 600});
    container->layoutIfNeeded();
    EXPECT_EQ(label->frame().width(), 120);
    EXPECT_EQ(label->frame().height(), label->sizeThatFits({120, 10000}).height);
    EXPECT_GT(label->frame().height(), wide);
}

} // namespace
