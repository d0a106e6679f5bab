/*
 * Exercises images::ImageCache as a store bounded by total cost, where each picture costs 4 bytes
 * per pixel. Storing a key or looking it up marks it most recently used, and going past the limit
 * drops the least recently used keys first. The tests also cover replacing a key, clearing it with
 * null, a picture larger than the limit, and lowering the limit afterwards.
 */
#include "platform/images/ImageCache.h"

#include "platform/ui/views/Image.h"

#include <gtest/gtest.h>

namespace {

// A picture of `pixels` pixels: 4 bytes each.
std::shared_ptr<ui::Image> picture(int pixels) {
    return ui::Image::withColor(foundation::Color::rgb(1, 2, 3), {static_cast<double>(pixels), 1});
}

TEST(ImageCacheTest, DropsTheLeastRecentlyUsedPastTheBound) {
    images::ImageCache cache(40);
    auto a = picture(4);
    cache.store("a", a);
    cache.store("b", picture(4));
    EXPECT_EQ(cache.imageForKey("a"), a);
    // a and b cost 16 each, so with c (12) the total would be 44, over 40; the lookup of a made b
    // the oldest, so b goes and 16 + 12 = 28 remains.
    cache.store("c", picture(3));
    EXPECT_EQ(cache.cost(), 28u);
    EXPECT_EQ(cache.imageForKey("b"), nullptr);
    EXPECT_EQ(cache.imageForKey("a"), a);
    EXPECT_NE(cache.imageForKey("c"), nullptr);
    EXPECT_EQ(cache.imageForKey("missing"), nullptr);
}

TEST(ImageCacheTest, ReplacingAKeyCountsOnlyTheNewPicture) {
    images::ImageCache cache(100);
    cache.store("a", picture(10));
    auto smaller = picture(5);
    cache.store("a", smaller);
    // Five pixels cost 20; the ten-pixel picture's 40 is taken off rather than added to.
    EXPECT_EQ(cache.cost(), 20u);
    EXPECT_EQ(cache.imageForKey("a"), smaller);
    cache.store("a", nullptr);
    EXPECT_EQ(cache.cost(), 0u);
    EXPECT_EQ(cache.imageForKey("a"), nullptr);
}

TEST(ImageCacheTest, APictureOverTheBoundIsNotKept) {
    images::ImageCache cache(40);
    auto kept = picture(10);
    cache.store("kept", kept);
    // Eleven pixels cost 44, more than the whole limit of 40, so the store keeps nothing.
    cache.store("big", picture(11));
    EXPECT_EQ(cache.imageForKey("big"), nullptr);
    EXPECT_EQ(cache.imageForKey("kept"), kept) << "nothing is dropped for it";
    cache.store("kept", picture(11));
    EXPECT_EQ(cache.imageForKey("kept"), nullptr) << "the older picture under its key is gone";
    EXPECT_EQ(cache.cost(), 0u);
}

TEST(ImageCacheTest, ALowerBoundDropsTheOldestAtOnce) {
    images::ImageCache cache(100);
    for (const char* key : {"a", "b", "c", "d"}) {
        cache.store(key, picture(5));
    }
    cache.imageForKey("a");
    // Four pictures of 20 make 80; touching a leaves b and c as the oldest, and dropping those two
    // reaches exactly 40.
    cache.setLimit(40);
    EXPECT_EQ(cache.limit(), 40u);
    EXPECT_EQ(cache.cost(), 40u);
    for (const auto& [key, kept] : std::vector<std::pair<const char*, bool>>{
             {"a", true}, {"b", false}, {"c", false}, {"d", true}}) {
        EXPECT_EQ(cache.imageForKey(key) != nullptr, kept) << key;
    }
}

} // namespace
