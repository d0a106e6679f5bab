/*
 * Creates a fixed set of banner pages up front and lends them out by rotating the list, so the
 * page handed out longest ago comes first.
 */
#include "shell/widgets/LMBannerPool.h"

#include "shell/Style.h"

#include <algorithm>

std::shared_ptr<LMBannerPool> LMBannerPool::init() {
    auto pool = std::make_shared<LMBannerPool>(foundation::Passkey<LMBannerPool>());
    pool->doInit();
    return pool;
}

std::shared_ptr<LMBannerPool> LMBannerPool::initWithSize(int size) {
    auto pool = std::make_shared<LMBannerPool>(foundation::Passkey<LMBannerPool>());
    // Only the upper bound is applied: 10 becomes 5. A zero or negative size makes doInit add
    // nothing, and every dequeue then gives null.
    pool->setPoolSize(std::min(size, kMaxPoolSize));
    pool->doInit();
    return pool;
}

void LMBannerPool::doInit() {
    for (int i = 0; i < poolSize_; ++i) {
        auto banner = std::make_shared<LMBannerVC>();
        banner->view()->setBackgroundColor(Style::bannerPage);
        banners_.push_back(std::move(banner));
    }
}

std::shared_ptr<LMBannerVC> LMBannerPool::dequeueBannerExclude(
    const std::vector<std::shared_ptr<ui::ViewController>>& excluded) {
    // Finds the first page, in list order, whose address matches none of the excluded controllers.
    auto it = std::find_if(banners_.begin(), banners_.end(), [&](const auto& banner) {
        return std::none_of(excluded.begin(), excluded.end(),
                            [&](const auto& vc) { return vc == banner; });
    });
    if (it == banners_.end()) {
        return nullptr;
    }
    auto banner = *it;
    // The page moves to the back: with A B C D E and A excluded, B is returned and the order
    // becomes A C D E B.
    banners_.erase(it);
    banners_.push_back(banner);
    return banner;
}
