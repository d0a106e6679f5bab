/*
 * Builds the home tab's page and its rolling banner, and turns banner data into pictures and tap
 * targets. The page and the banner are made on first use. viewDidLoad stacks them in mainView;
 * layoutConstraints pins the page and subscribes to the banner view's hidden signal. From then on,
 * placeViews lays out the banner and channel bar on each change, and fills a shown, empty banner
 * with bundle pictures. loadBannerImage filters JSON items through bannerLinks and falls back to
 * fixed pictures; both loaders leave alone a banner that already has pictures.
 */
#include "feed/HomeController.h"

#include "feed/QRVArticleDetailsVC.h"
#include "platform/images/ImageLoader.h"
#include "platform/net/Url.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/ViewSignals.h"
#include "shell/QRVWebController.h"
#include "shell/ScaledPoints.h"

#include <optional>
#include <vector>

namespace {

// Pictures shown when the data holds no usable banner item.
const char* const kFallbackPictures[] = {
    "https://picsum.photos/id/1018/750/398", "https://picsum.photos/id/1015/750/398",
    "https://picsum.photos/id/1016/750/398", "https://picsum.photos/id/1039/750/398",
    "https://picsum.photos/id/1043/750/398",
};

// A usable banner item: its picture and the page a tap opens, if any.
struct BannerLink {
    std::string imgPath;
    // Empty for an item that does not open, so a tap on its page does nothing.
    std::optional<std::string> url;
};

// Only a string that net::isWebAddress accepts counts; a missing key, a non-string value or a
// string that is not an address all give nothing.
std::optional<std::string> webAddressAt(const nlohmann::ordered_json& item, const char* key) {
    auto found = item.find(key);
    if (found == item.end() || !found->is_string() ||
        !net::isWebAddress(found->get<std::string>())) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

bool opens(const nlohmann::ordered_json& item) {
    auto found = item.find("IsOpen");
    if (found == item.end()) {
        return false;
    }
    // A boolean is taken as it stands; a number opens only when it equals 1. A string such as "1",
    // null and any other number do not open.
    return found->is_boolean() ? found->get<bool>() : found->is_number() && *found == 1;
}

// Pages keep the items' order. With a, c and u web addresses, [{ImgPath:a}, {ImgPath:b, IsOpen:1},
// {ImgPath:c, IsOpen:1, Url:u}] gives a with no link, drops b because it opens with no usable Url,
// and gives c linked to u.
std::vector<BannerLink> bannerLinks(const nlohmann::ordered_json& items) {
    std::vector<BannerLink> links;
    // Anything but an array, null included, gives no pages, which sends loadBannerImage to its
    // fallback pictures.
    if (!items.is_array()) {
        return links;
    }
    for (const auto& item : items) {
        if (!item.is_object()) {
            continue;
        }
        auto imgPath = webAddressAt(item, "ImgPath");
        if (!imgPath) {
            continue;
        }
        if (!opens(item)) {
            links.push_back({*imgPath, std::nullopt});
        } else if (auto url = webAddressAt(item, "Url")) {
            links.push_back({*imgPath, url});
        }
    }
    return links;
}

} // namespace

HomeController::HomeController() : QRVChannelTabController("首页") {}

std::shared_ptr<ui::ScrollView> HomeController::homeScrollView() {
    if (!homeScrollView_) {
        homeScrollView_ = makePage();
    }
    return homeScrollView_;
}

std::shared_ptr<LMRollingBannerVC> HomeController::rollingBanner() {
    if (!rollingBanner_) {
        rollingBanner_ = std::make_shared<LMRollingBannerVC>();
        rollingBanner_->setPlaceHolderImage(nullptr);
        rollingBanner_->setRollingInterval(5.0);
        rollingBanner_->view()->setBackgroundColor(ui::Color::white());
    }
    return rollingBanner_;
}

void HomeController::viewDidLoad() {
    QRVChannelTabController::viewDidLoad();
    setTitle("首页");
    mainView()->addSubview(homeScrollView());
    homeScrollView()->addSubview(rollingBanner()->view());
    homeScrollView()->addSubview(btnView());
    loadRightOrLeftView();
    layoutConstraints();
    initDataSource();
}

void HomeController::layoutConstraints() {
    auto container = mainView();
    homeScrollView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(container); });
    // The subscription holds the controller weakly, so the banner's signal keeps no controller
    // alive; it is torn down with disposables().
    reactive::hiddenSignal(rollingBanner()->view())
        .subscribe([weak = weakSelf<HomeController>()](bool hidden) {
            if (auto self = weak.lock()) {
                self->placeViews(hidden);
            }
        })
        .disposedBy(disposables());
}

void HomeController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath) {
    push(std::make_shared<QRVArticleDetailsVC>());
}

void HomeController::placeViews(bool bannerHidden) {
    auto page = homeScrollView();
    auto container = mainView();
    auto banner = rollingBanner()->view();
    // When the banner is hidden, only the bar moves up to the page's top; the banner's own
    // constraints stay as they were, and no pictures are loaded.
    if (bannerHidden) {
        btnView()->remakeConstraints([&](layout::ConstraintMaker& make) {
            make.top().equalTo(page);
            make.left().width().equalTo(container);
            make.bottom().equalTo(page);
        });
        return;
    }
    // remakeConstraints replaces the earlier placement instead of adding to it, so showing and
    // hiding the banner again and again does not pile up conflicting constraints.
    banner->remakeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(page);
        make.left().width().equalTo(container);
        make.height().equalTo(sp(199));
    });
    btnView()->remakeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(banner));
        make.left().width().equalTo(container);
        make.bottom().equalTo(page);
    });
    // This fills only an empty banner, so pictures already set by loadBannerImage stay.
    loadBannerViews();
}

void HomeController::loadRemoteImage(std::shared_ptr<ui::ImageView> imageView,
                                     const std::string& url,
                                     std::shared_ptr<ui::Image> placeHolder) {
    // A load still pending for this view is cancelled before the new one starts, so a reused page
    // view ends up with the latest address.
    auto& loader = images::ImageLoader::shared();
    loader.cancelImageLoad(imageView);
    loader.setImage(std::move(imageView), url, std::move(placeHolder),
                    images::ImageLoader::OptionProgressive);
}

void HomeController::loadBannerViews() {
    auto banner = rollingBanner();
    // The check comes before anything is set, so a second call neither replaces the pictures nor
    // adds another tap handler.
    if (!banner->rollingImages().empty()) {
        return;
    }
    // The function is static, so the block holds no pointer to the controller.
    banner->setRemoteImageLoadingBlock(&HomeController::loadRemoteImage);
    banner->setRollingImages({ui::Image::named("banner_a.png"), ui::Image::named("banner_b.png")});
    // The handler ignores the index, so a tap on a bundle picture opens nothing.
    banner->addBannerTapHandler([](int) {});
    banner->startRolling();
}

void HomeController::loadBannerImage(const nlohmann::ordered_json& items) {
    auto banner = rollingBanner();
    if (!banner->rollingImages().empty()) {
        return;
    }
    banner->setRemoteImageLoadingBlock(&HomeController::loadRemoteImage);
    auto links = bannerLinks(items);
    std::vector<LMBannerItem> pictures;
    for (const auto& link : links) {
        pictures.emplace_back(link.imgPath);
    }
    // The fallback is used only when no item survived. links then stays empty, so the tap handler
    // below returns for every index.
    if (links.empty()) {
        for (const char* url : kFallbackPictures) {
            pictures.emplace_back(std::string(url));
        }
    }
    banner->setRollingImages(std::move(pictures));
    // links is copied into the handler, which keeps each page matched by index to its address, and
    // the controller is held weakly. With two links, index 1 opens the second link's Url if it has
    // one, while index 2 or a negative index does nothing.
    banner->addBannerTapHandler([links, weak = weakSelf<HomeController>()](int index) {
        auto self = weak.lock();
        if (!self || index < 0 || static_cast<std::size_t>(index) >= links.size() ||
            !links[static_cast<std::size_t>(index)].url) {
            return;
        }
        // Each tap makes and pushes a new web screen.
        auto web = std::make_shared<QRVWebController>();
        web->setUrlStr(*links[static_cast<std::size_t>(index)].url);
        self->push(web);
    });
    banner->startRolling();
}
