#pragma once

#include "platform/foundation/Passkey.h"
#include "shell/widgets/LMBannerVC.h"

#include <memory>
#include <vector>

// The few pages a banner reuses, handed out least recently used first.
class LMBannerPool {
public:
    static constexpr int kMaxPoolSize = 5;

    // A pool of five pages.
    static std::shared_ptr<LMBannerPool> init();
    // A pool of size pages, at most five.
    static std::shared_ptr<LMBannerPool> initWithSize(int size);
    explicit LMBannerPool(foundation::Passkey<LMBannerPool>) {}

    // The first page not excluded, moved to the back; null when every page is excluded.
    std::shared_ptr<LMBannerVC>
    dequeueBannerExclude(const std::vector<std::shared_ptr<ui::ViewController>>& excluded);

    int poolSize() const { return poolSize_; }
    // Only stores the number: no page is added or removed.
    void setPoolSize(int size) { poolSize_ = size; }
    const std::vector<std::shared_ptr<LMBannerVC>>& banners() const { return banners_; }

private:
    // Fills the pool with poolSize loaded pages.
    void doInit();

    int poolSize_ = kMaxPoolSize;
    std::vector<std::shared_ptr<LMBannerVC>> banners_;
};
