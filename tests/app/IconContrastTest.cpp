#include "platform/ui/views/Image.h"
#include "shell/Style.h"
#include "tests/support/Contrast.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using foundation::Color;

constexpr double kIcon = 3;
constexpr double kText = 4.5;
constexpr Color kWhite = Color::white();

// A named image and what it is placed on; none for a picture, whose glyph sits on the picture's
// own background.
struct Placed {
    const char* name;
    std::optional<Color> on;
    double least = kIcon;
};

const Placed kPlaced[] = {
    // The tab bar and the article and store pages' tool bar.
    {"button_home", Style::barBackground},
    {"button_find", Style::barBackground},
    {"button_friends", Style::barBackground},
    {"button_my", Style::barBackground},
    {"button_collection", Style::barBackground},
    {"button_share", Style::barBackground},
    // The navigation bar.
    {"button_top_back", Style::darkText},
    {"button_top_search", Style::darkText},
    {"button_top_increase", Style::darkText},
    {"back", Style::darkText},
    {"logo_top", Style::darkText, kText},
    // The Mine header, and the login screen and pay buttons on white.
    {"button_top_setup", Style::accent},
    {"tab_share_qq", Style::accent},
    {"tab_share_qq", kWhite},
    {"tab_share_wechat", Style::accent},
    {"tab_share_wechat", kWhite},
    {"tab_share_weibo", Style::accent},
    {"tab_share_weibo", kWhite},
    {"tab_login_default", Style::accent},
    {"tab_login_default", kWhite},
    // Rows of buttons, channels, grids and alerts on white.
    {"tab_text_reward", kWhite},
    {"tab_text_fabulous", kWhite},
    {"tab_text_recommend", kWhite},
    {"tab_recommend_praise", kWhite},
    {"btn_close_normal", kWhite},
    {"btn_close_selected", kWhite},
    {"tab_homepage_1", kWhite},
    {"tab_homepage_2", kWhite},
    {"tab_homepage_4", kWhite},
    {"tab_home_1", kWhite},
    {"tab_home_2", kWhite},
    {"tab_home_3", kWhite},
    {"tab_home_4", kWhite},
    {"tab_find_1", kWhite},
    {"tab_find_2", kWhite},
    {"tab_find_3", kWhite},
    {"tab_find_4", kWhite},
    {"tab_friend_follow", kWhite},
    {"tab_friend_fans", kWhite},
    {"tab_friend_recommend", kWhite},
    {"tab_friend_visitor", kWhite},
    {"tab_friend_celebrity", kWhite},
    {"tab_my_1", kWhite},
    {"tab_my_2", kWhite},
    {"tab_my_3", kWhite},
    {"tab_my_4", kWhite},
    {"tab_my_5", kWhite},
    {"tab_my_6", kWhite},
    {"tab_my_7", kWhite},
    {"tab_my_8", kWhite},
    {"tab_my_9", kWhite},
    {"tab_release_article", kWhite},
    {"tab_release_find", kWhite},
    {"tab_releasr_shop", kWhite},
    {"tab_release_commodity", kWhite},
    {"tab_release_service", kWhite},
    {"tab_release_say", kWhite},
    {"tab_pay_alipay", kWhite},
    {"button_close", kWhite},
    {"button_list_delet", kWhite},
    {"button_list_praise", kWhite},
    {"button_list_praise_selected", kWhite},
    {"button_list_comment", kWhite},
    {"button_list_share", kWhite},
    {"button_upload_more", kWhite},
    {"button_upload_cover", kWhite},
    // The delete badge on its own white disc.
    {"button_upload_delete", kWhite},
    // The publish screens' picture buttons and prompts.
    {"button_upload_picture", Style::photoGridBackground},
    {"button_upload_picture", Style::pageBackground},
    {"prompt_cover", kWhite, kText},
    {"prompt_picture", Style::photoGridBackground, kText},
    {"prompt_id", Style::pageBackground, kText},
    {"prompt_certificates", Style::pageBackground, kText},
    // Pictures.
    {"picture_enlarge_default", std::nullopt},
    {"picture_small_default", std::nullopt},
    {"banner_reward", std::nullopt},
    {"banner_a", std::nullopt},
    {"banner_b", std::nullopt},
    {"1", std::nullopt},
    {"2", std::nullopt},
    {"3", std::nullopt},
};

// Not measured: the tab bar's selected tabs and publish button are in the accent that Style gives
// them, and the video mark is drawn only over videos, which the photo grid never shows.
const char* const kNotMeasured[] = {"button_home_selected",    "button_find_selected",
                                    "button_friends_selected", "button_my_selected",
                                    "button_release",          "button_release_selected",
                                    "button_upload_video"};

Color opaqueColour(std::uint32_t argb) {
    return Color::rgb((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff);
}

// The highest contrast of the image's wholly opaque pixels against what it is placed on, or, on
// a picture, against its corner's colour.
double inkContrast(const ui::Image& image, std::optional<Color> on) {
    const auto& pixels = image.pixels().argb;
    if (pixels.empty()) {
        return 1;
    }
    const Color behind = on ? *on : opaqueColour(pixels.front());
    double best = 1;
    for (std::uint32_t argb : pixels) {
        if (argb >> 24 == 0xff) {
            best = std::max(best, testsupport::contrastRatio(opaqueColour(argb), behind));
        }
    }
    return best;
}

TEST(IconContrastTest, EachNamedImageStandsOutWhereItIsPlaced) {
    for (const Placed& placed : kPlaced) {
        SCOPED_TRACE(placed.name);
        auto image = ui::Image::named(placed.name);
        ASSERT_TRUE(image);
        EXPECT_GE(inkContrast(*image, placed.on), placed.least);
    }
}

TEST(IconContrastTest, EveryNamedImageIsPlacedInTheTable) {
    int images = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ui::Image::resourceDirectory())) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        ++images;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::ranges::any_of(kPlaced, [&](const Placed& p) { return p.name == name; }) ||
                    std::ranges::any_of(kNotMeasured, [&](const char* n) { return n == name; }));
    }
    EXPECT_GT(images, 0);
}

} // namespace
