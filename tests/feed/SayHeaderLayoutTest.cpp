/*
 * Checks the say-post header's height rule and layout against measured text. For each screen
 * width, kind of text and picture count, hightWithModel must equal the text's column height plus
 * k(138) of fixed parts plus the picture block. A header laid out at that height must place the
 * text, the picture grid and the button row without overlap. Further tests cover the icon row's
 * positions, the placeholder shown with no post, and rebinding, which must replace the previous
 * post's pictures and like image. unboundedText measures text with the header's font, spacing and
 * column width, so the expectations do not depend on the header itself.
 */
#include "feed/QRVSayModel.h"
#include "feed/QRVTestSayView.h"
#include "shell/Style.h"
#include "tests/feed/SayViewHost.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using feedtest::near;

const double kWidths[] = {375, 414};

// Returns text joined to itself the given number of times; a count of zero or less gives an empty
// string.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// Texts a post may carry: none, one short line, a line that fits the screen's width but not the
// text's narrower column, and one far past the cap.
struct Text {
    const char* name;
    std::string details;
    // pastCap marks text long enough that its height is expected to be held at k(192).
    bool pastCap;
};
const std::vector<Text> kTexts = {
    {"none", "", false},
    {"short", "今天天气很好", false},
    {"wider than its column", repeat("字", 22), false},
    {"long", repeat("这是这条说说的文字描述，可能会很多也可能就几个字。", 20), true},
};

// Picture counts and the block they take, in design points: rows of 98 with gaps of 5.
struct Pictures {
    std::size_t count;
    double block;
};
// Block heights follow rows of 98 with gaps of 5: 3 pictures take one row (98), 4 take two (98 + 5
// + 98 = 201) and 9 take three (304). Twelve are held to nine and still take 304, and a single
// picture is shown at 200.
const std::vector<Pictures> kPictures = {{0, 0}, {1, 200}, {3, 98}, {4, 201}, {9, 304}, {12, 304}};

std::shared_ptr<QRVSayModel> post(const std::string& details, std::size_t pictures) {
    auto model = std::make_shared<QRVSayModel>();
    model->setDetails_str(details);
    model->setLikes_str("button_list_praise");
    model->setImageArr(std::vector<std::shared_ptr<ui::Image>>(
        pictures, ui::Image::named("picture_small_default")));
    return model;
}

class SayHeaderLayoutTest : public feedtest::SayViewHost {
protected:
    // A label of the post's text style at the width the header draws it, tall enough for all.
    std::shared_ptr<ui::Label> unboundedText(const std::string& details) {
        auto label = std::make_shared<ui::Label>();
        label->setFont(Style::bodyFont());
        label->setNumberOfLines(0);
        label->setLineSpacing(k(7));
        label->setText(details);
        // A height of 10000 leaves room for every line, so the layout's size is the text's full
        // height in its column.
        label->setFrame({0, 0, ui::Screen::main().bounds().width() - k(71), 10000});
        return label;
    }
    // The height the text needs in its column, as the height rule keeps it.
    double textHeight(const Text& text) {
        // Empty text adds no height, and text past the cap is held at k(192).
        if (text.details.empty()) {
            return 0;
        }
        if (text.pastCap) {
            return k(192);
        }
        return unboundedText(text.details)->textLayout().size.height;
    }
    // Runs the check for every width, text and picture count.
    void eachCase(const std::function<void(double, const Text&, const Pictures&)>& check) {
        for (double width : kWidths) {
            useWidth(width);
            for (const auto& text : kTexts) {
                for (const auto& pictures : kPictures) {
                    SCOPED_TRACE(::testing::Message() << width << " " << text.name << " "
                                                      << pictures.count << " pictures");
                    // Two widths, four texts and six picture counts give 48 runs of the check.
                    check(width, text, pictures);
                }
            }
        }
    }
};

TEST_F(SayHeaderLayoutTest, HeightIsTheTextInItsColumnThePictureRowsAndTheFixedParts) {
    eachCase([&](double, const Text& text, const Pictures& pictures) {
        // At 375, with no text and 4 pictures, the expected height is 0 + 138 + 201 = 339.
        EXPECT_NEAR(QRVSayModel::hightWithModel(*post(text.details, pictures.count)),
                    textHeight(text) + k(138) + k(pictures.block), 1e-4);
    });
    for (double width : kWidths) {
        useWidth(width);
        auto twoLines = unboundedText(kTexts[2].details);
        auto oneLine = unboundedText(kTexts[1].details);
        // Twenty-two characters fit the screen's width but wrap in the narrower column, so two
        // lines here shows that the measurement uses the column width.
        EXPECT_EQ(twoLines->textLayout().lines.size(), 2u)
            << "the text is measured in the column it is drawn in, not across the screen";
        EXPECT_GT(textHeight(kTexts[2]), textHeight(kTexts[1]));
        EXPECT_EQ(oneLine->textLayout().lines.size(), 1u);
    }
}

TEST_F(SayHeaderLayoutTest, HeaderLaidOutAtItsHeightShowsTheTextAndEveryPictureAboveTheButtons) {
    eachCase([&](double width, const Text& text, const Pictures& pictures) {
        auto model = post(text.details, pictures.count);
        auto header = QRVTestSayView::initWithReuseIdentifier("header");
        header->setSayCellModel(model);
        const double height = QRVSayModel::hightWithModel(*model);
        // The header is placed at exactly the height the rule gives, so the button row must end
        // exactly at its bottom.
        place(header, height);

        auto details = inWindow(*header->detailsLab());
        EXPECT_TRUE(near(details.x(), k(59)));
        EXPECT_TRUE(near(details.y(), k(70)));
        EXPECT_TRUE(near(details.width(), width - k(71)));
        EXPECT_TRUE(near(header->detailsLab()->lineSpacing(), k(7)))
            << "binding keeps the line spacing the text was measured with";
        // Text past the cap is expected to be clipped, so the line count is compared only for text
        // within the cap.
        if (!text.pastCap) {
            EXPECT_EQ(header->detailsLab()->textLayout().lines.size(),
                      unboundedText(text.details)->textLayout().lines.size())
                << "no line of the text is cut off";
        }

        auto buttons = inWindow(*header->labAndBtnsView());
        EXPECT_NEAR(buttons.maxY(), height, 1e-4);
        EXPECT_NEAR(buttons.height(), k(50), 1e-4);
        // At most nine pictures are shown, so the 12-picture model lays out like the 9-picture
        // one.
        const std::size_t shown = std::min<std::size_t>(pictures.count, 9);
        if (shown == 0) {
            // With no pictures, the grid is taken out of the card and the buttons start 15 below
            // the text.
            EXPECT_FALSE(header->imagesView()->superview());
            EXPECT_NEAR(buttons.y(), details.maxY() + 15, 1e-4);
            return;
        }
        ASSERT_EQ(header->imagesView()->superview(), header->supBtn());
        auto block = inWindow(*header->imagesView());
        EXPECT_NEAR(block.x(), k(59), 1e-4);
        EXPECT_NEAR(block.y(), details.maxY() + k(18), 1e-4);
        EXPECT_NEAR(block.height(), k(pictures.block), 1e-4);
        // A lone picture is a k(200) square; otherwise the grid spans the text column.
        EXPECT_NEAR(block.width(), shown == 1 ? k(200) : width - k(71), 1e-4);
        EXPECT_NEAR(buttons.y(), block.maxY(), 1e-4);

        const auto& views = header->imagesView()->subviews();
        ASSERT_EQ(views.size(), shown);
        const double side = shown == 1 ? k(200) : k(98);
        for (std::size_t i = 0; i < shown; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(views[i]->tag(), static_cast<int>(i));
            auto frame = inWindow(*views[i]);
            // Pictures fill rows of three on a k(103) pitch (98 plus the gap of 5): picture 4 sits
            // one column and one row in, at k(103), k(103) from the block's corner.
            EXPECT_NEAR(frame.x(), block.x() + k(103) * static_cast<double>(i % 3), 1e-4);
            EXPECT_NEAR(frame.y(), block.y() + k(103) * static_cast<double>(i / 3), 1e-4);
            EXPECT_NEAR(frame.width(), side, 1e-4);
            EXPECT_NEAR(frame.height(), side, 1e-4);
            // Each picture must end above the top of the buttons.
            EXPECT_LE(frame.maxY(), buttons.y() + 1e-4) << "no picture over the buttons";
        }
    });
}

TEST_F(SayHeaderLayoutTest, IconButtonsSitAtTheRightOnAPitchOfFifty) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        auto header = QRVTestSayView::initWithReuseIdentifier();
        place(header, k(400));
        auto row = inWindow(*header->labAndBtnsView());
        const std::shared_ptr<ui::Button> order[] = {header->shareBtn(), header->commentBtn(),
                                                     header->likeBtn(), header->deleteBtn()};
        for (std::size_t i = 0; i < 4; ++i) {
            auto frame = inWindow(*order[i]);
            // From the right, share, comment, like and delete end k(12) from the edge and 50
            // design points apart: at 375 their right edges are 363, 313, 263 and 213.
            EXPECT_NEAR(frame.maxX(), width - k(12) - k(50) * static_cast<double>(i), 1e-4);
            EXPECT_NEAR(frame.width(), k(24), 1e-4);
            EXPECT_NEAR(frame.height(), k(24), 1e-4);
            EXPECT_NEAR(frame.midY(), row.midY(), 1e-4);
        }
        auto time = inWindow(*header->timesLab());
        EXPECT_NEAR(time.x(), k(59), 1e-4);
        EXPECT_NEAR(time.midY(), row.midY(), 1e-4);
        EXPECT_EQ(header->timesLab()->text(), "20分钟前");
        header->removeFromSuperview();
    }
}

TEST_F(SayHeaderLayoutTest, AnUnboundHeaderShowsThePlaceholder) {
    auto header = QRVTestSayView::initWithReuseIdentifier();
    place(header, k(400));
    const std::string sentence =
        "这是这条说说的文字描述，可能会很多也可能就几个字。还是让用户随便先发送一些东西吧，";
    // The placeholder is the sentence repeated eleven times.
    EXPECT_EQ(header->detailsLab()->text(), repeat(sentence, 11));
    EXPECT_EQ(header->likeBtn()->backgroundImageForState(ui::ControlStateNormal)->name(),
              "button_list_praise");
    EXPECT_FALSE(header->imagesView()->superview());
    EXPECT_FALSE(header->sayCellModel());
    EXPECT_NEAR(inWindow(*header->labAndBtnsView()).y(),
                inWindow(*header->detailsLab()).maxY() + 15, 1e-4);
    EXPECT_EQ(header->titleView()->titleLab()->text(), "这是发这条说说的用户的名称");
    EXPECT_EQ(header->titleView()->autographLab()->text(), "这是发这条说说的时间");
}

TEST_F(SayHeaderLayoutTest, EachBindingReplacesThePicturesAndTheLikeImageOfTheLast) {
    auto header = QRVTestSayView::initWithReuseIdentifier("header");
    place(header, k(700));
    auto liked = post("七张", 7);
    liked->setLikes_str("button_list_praise_selected");
    header->setSayCellModel(liked);
    // Lays out after binding so the frames reflect the new post before they are read.
    window->layoutIfNeeded();
    EXPECT_EQ(header->imagesView()->subviews().size(), 7u);
    // Seven pictures take three rows, which is k(304).
    EXPECT_NEAR(header->imagesView()->frame().height(), k(304), 1e-4);
    EXPECT_EQ(header->likeBtn()->backgroundImageForState(ui::ControlStateNormal)->name(),
              "button_list_praise_selected");

    // Rebinding to two pictures must leave only two of them, in one row of k(98), along with the
    // default like image.
    header->setSayCellModel(post("两张", 2));
    window->layoutIfNeeded();
    EXPECT_EQ(header->imagesView()->subviews().size(), 2u);
    EXPECT_NEAR(header->imagesView()->frame().height(), k(98), 1e-4);
    EXPECT_EQ(header->detailsLab()->text(), "两张");
    EXPECT_EQ(header->likeBtn()->backgroundImageForState(ui::ControlStateNormal)->name(),
              "button_list_praise");

    auto bare = post("", 0);
    // An empty like image name is expected to leave the like button with no image at all.
    bare->setLikes_str("");
    header->setSayCellModel(bare);
    window->layoutIfNeeded();
    EXPECT_FALSE(header->imagesView()->superview());
    // The grid must both leave the card and drop its old pictures.
    EXPECT_TRUE(header->imagesView()->subviews().empty());
    EXPECT_EQ(header->detailsLab()->text(), "");
    EXPECT_FALSE(header->likeBtn()->backgroundImageForState(ui::ControlStateNormal));
    EXPECT_NEAR(inWindow(*header->labAndBtnsView()).y(),
                inWindow(*header->detailsLab()).maxY() + 15, 1e-4);
}

} // namespace
