/*
 * Builds the navigation bar and lays it out. create adds the background, hairline, content view
 * and title label only once the bar is held by a shared_ptr, since reload and setItems call
 * shared_from_this. Any change that affects the top item's display ends in reload. reload removes
 * the previous item views from the content, adds the top item's title, left items (or a back
 * button) and right items, and then calls layoutContent. layoutContent packs the left views from
 * the left, the right views from the right, and fits the title in the gap between them.
 */
#include "platform/ui/controllers/NavigationBar.h"

#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Screen.h"

#include <algorithm>

namespace ui {

namespace {

const Color kShadowColor = Color::grey(178);
constexpr double kShadowHeight = 0.5;

std::shared_ptr<Image> templateImage(const std::shared_ptr<Image>& image) {
    if (!image || image->renderingMode() != ImageRenderingMode::Automatic) {
        return image;
    }
    return image->withRenderingMode(ImageRenderingMode::AlwaysTemplate);
}

} // namespace

std::shared_ptr<NavigationBar> NavigationBar::create() {
    auto bar = std::make_shared<NavigationBar>(foundation::Passkey<NavigationBar>());
    bar->background_ = std::make_shared<View>();
    bar->background_->setBackgroundColor(bar->barTintColor_);
    bar->shadow_ = std::make_shared<ImageView>(Image::withColor(kShadowColor));
    bar->content_ = std::make_shared<View>();
    bar->titleLabel_ = std::make_shared<Label>();
    bar->titleLabel_->setTextAlignment(TextAlignment::Center);
    bar->addSubview(bar->background_);
    bar->addSubview(bar->shadow_);
    bar->addSubview(bar->content_);
    bar->content_->addSubview(bar->titleLabel_);
    // The bar sits just below the 20 pt status bar, is as wide as the screen and 44 pt tall;
    // reload with no items leaves an empty, styled title.
    bar->setFrame({0, kStatusBarHeight, Screen::main().bounds().width(), kHeight});
    bar->reload();
    return bar;
}

void NavigationBar::setTitleTextAttributes(TextAttributes attributes) {
    titleTextAttributes_ = std::move(attributes);
    reload();
}

void NavigationBar::setBarTintColor(Color color) {
    barTintColor_ = color;
    // Only the background takes this colour, so no reload is needed.
    background_->setBackgroundColor(color);
}

void NavigationBar::setTintColor(Color color) {
    tintColor_ = color;
    reload();
}

void NavigationBar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    // The navigation controller places its content again.
    if (auto parent = superview()) {
        parent->setNeedsLayout();
    }
}

void NavigationBar::setBackIndicatorImage(std::shared_ptr<Image> image) {
    backIndicatorImage_ = std::move(image);
    reload();
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items) {
    // Null entries are dropped, and each remaining item is pointed back at this bar before the
    // content is rebuilt.
    std::erase(items, nullptr);
    items_ = std::move(items);
    auto self = std::static_pointer_cast<NavigationBar>(shared_from_this());
    for (const auto& item : items_) {
        item->bar_ = self;
    }
    reload();
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const {
    return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    // With items [A, B, C], C is the top item and B is the back item.
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

std::shared_ptr<Button> NavigationBar::backButton() const {
    // backButton_ is kept between reloads, so it is reported only while it sits in the content
    // view.
    return backButton_ && backButton_->superview() == content_ ? backButton_ : nullptr;
}

void NavigationBar::itemDidChange(const NavigationItem& item) {
    // Only the top item and the back item are displayed (the back item's title labels the back
    // button), so changes to any other item skip the rebuild.
    if (&item == topItem().get() || &item == backItem().get()) {
        reload();
    }
}

void NavigationBar::reload() {
    // Only views still inside the content are removed, so a view that was moved elsewhere is left
    // alone; both lists are cleared either way.
    for (auto* views : {&leftViews_, &rightViews_}) {
        for (const auto& view : *views) {
            if (view->superview() == content_) {
                view->removeFromSuperview();
            }
        }
        views->clear();
    }
    if (titleView_ && titleView_->superview() == content_) {
        titleView_->removeFromSuperview();
    }
    titleView_ = nullptr;

    auto top = topItem();
    titleLabel_->setText(top ? top->title() : std::string());
    titleLabel_->setFont(titleTextAttributes_.font.value_or(Font::boldSystemFont(17)));
    titleLabel_->setTextColor(titleTextAttributes_.foregroundColor.value_or(Color::black()));
    // The label is hidden when the top item brings its own title view; with no top item it stays
    // visible and empty.
    titleLabel_->setHidden(top && top->titleView());
    if (!top) {
        layoutContent();
        return;
    }
    if (top->titleView()) {
        titleView_ = top->titleView();
        content_->addSubview(titleView_);
    }
    std::weak_ptr<NavigationBar> weakSelf =
        std::static_pointer_cast<NavigationBar>(shared_from_this());
    // Links the item to this bar so its content changes call reload, pushes the bar tint into it,
    // and adds its view in list order.
    auto place = [&](const std::shared_ptr<BarButtonItem>& item,
                     std::vector<std::shared_ptr<View>>& views) {
        item->bar_ = weakSelf;
        item->applyTint(tintColor_);
        auto view = item->view();
        content_->addSubview(view);
        views.push_back(view);
    };
    for (const auto& item : top->leftBarButtonItems()) {
        place(item, leftViews_);
    }
    // The back button is shown only when there are no left items, an item lies below the top, and
    // the top item does not hide it.
    if (leftViews_.empty() && items_.size() > 1 && !top->hidesBackButton()) {
        if (!backButton_) {
            backButton_ = std::make_shared<Button>(ButtonType::Custom);
            // Made once and reused; the target holds the bar weakly because the bar owns the
            // button.
            backButton_->addTarget(
                [weakSelf](Control&) {
                    auto bar = weakSelf.lock();
                    if (bar && bar->backAction_) {
                        // backAction_ is copied before the call, in case the pop it triggers
                        // replaces it.
                        auto action = bar->backAction_;
                        action();
                    }
                },
                ControlEventTouchUpInside);
        }
        // A back item titled "Inbox" gives "Inbox"; an empty title gives "Back". With a back
        // indicator image the title is dropped and only the image shows.
        std::string backTitle = backItem()->title().empty() ? "Back" : backItem()->title();
        // An Automatic image becomes a template, so the image view's tint below colours it.
        backButton_->setImage(templateImage(backIndicatorImage_), ControlStateNormal);
        backButton_->setTitle(backIndicatorImage_ ? std::string() : backTitle, ControlStateNormal);
        backButton_->setTitleColor(tintColor_, ControlStateNormal);
        backButton_->imageView()->setTintColor(tintColor_);
        // The button is resized on every reload because its title can change.
        backButton_->setFrame(
            {0, 0, backButton_->intrinsicContentSize().width, BarButtonItem::kButtonHeight});
        content_->addSubview(backButton_);
        leftViews_.push_back(backButton_);
    }
    for (const auto& item : top->rightBarButtonItems()) {
        place(item, rightViews_);
    }
    layoutContent();
}

void NavigationBar::layoutContent() {
    const double width = bounds().width();
    // Left views run from the 8 pt margin, each centred vertically; a 60 pt back button spans x 8
    // to 68 and the next view starts at 76.
    double x = kItemMargin;
    for (const auto& view : leftViews_) {
        Size size = view->frame().size;
        view->setFrame({x, (kHeight - size.height) / 2, size.width, size.height});
        x += size.width + kItemSpacing;
    }
    double right = width - kItemMargin;
    // The first right item is placed rightmost. With a 320 pt bar, a 40 pt item spans x 272 to 312
    // and the next one ends at 264.
    for (const auto& view : rightViews_) {
        Size size = view->frame().size;
        right -= size.width;
        view->setFrame({right, (kHeight - size.height) / 2, size.width, size.height});
        right -= kItemSpacing;
    }
    // The title is centred on the bar when it fits between the items, else pushed aside.
    View& title = titleView_ ? *titleView_ : *titleLabel_;
    Size size = titleView_ ? titleView_->frame().size
                           : titleLabel_->sizeThatFits({std::max(right - x, 0.0), kHeight});
    // The title's width is clipped to the free gap between the last left view and the first right
    // view; an empty gap clamps to zero.
    double titleWidth = std::min(size.width, std::max(right - x, 0.0));
    double titleHeight = titleView_ ? size.height : std::min(size.height, kHeight);
    // The title is centred unless that would cross the right items, in which case it moves left to
    // end at the right edge of the gap; it never starts left of x. With a 320 pt bar, x = 76 and
    // right = 264, a 150 pt title is centred at 85, while a 180 pt title gives a centre of 70 and
    // is placed at 76.
    double titleX = std::max(x, std::min((width - titleWidth) / 2, right - titleWidth));
    title.setFrame({titleX, (kHeight - titleHeight) / 2, titleWidth, titleHeight});
}

void NavigationBar::layoutSubviews() {
    const double width = bounds().width();
    // The background reaches 20 pt above the bar's top, so it also fills the area behind the
    // status bar.
    background_->setFrame({0, -kStatusBarHeight, width, kStatusBarHeight + kHeight});
    // The hairline sits just below the bar's bottom edge, outside its bounds.
    shadow_->setFrame({0, kHeight, width, kShadowHeight});
    content_->setFrame({0, 0, width, kHeight});
    layoutContent();
}

void NavigationBar::boundsSizeDidChange() {
    // Guards against size changes that arrive before create has made the parts.
    if (content_) {
        layoutSubviews();
    }
}

} // namespace ui
