#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/text/TextAttributes.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Button;
class ImageView;
class Label;
class NavigationItem;

// The bar at the top of a navigation stack: shows the top item's title and buttons, or a back
// button when the top item has no left items and there is an item below it.
//
// Subviews, in order: the background (reaching up over the status bar), the hairline along the
// bottom edge, and the content (title and item views). Views that screens add come after and
// stay, whatever is pushed or popped.
class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;
    static constexpr double kStatusBarHeight = 20;
    static constexpr double kItemMargin = 8;
    static constexpr double kItemSpacing = 8;

    // Bars are made here: the parts are added once the bar is owned.
    static std::shared_ptr<NavigationBar> create();
    explicit NavigationBar(foundation::Passkey<NavigationBar>) {}
    std::string className() const override { return "NavigationBar"; }

    const TextAttributes& titleTextAttributes() const { return titleTextAttributes_; }
    void setTitleTextAttributes(TextAttributes attributes);
    // Background colour.
    Color barTintColor() const { return barTintColor_; }
    void setBarTintColor(Color color);
    // Colour of the buttons.
    Color tintColor() const { return tintColor_; }
    void setTintColor(Color color);
    // A translucent bar lets the content start at the top of the screen, under the bar; an
    // opaque one puts it below the bar.
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    // The back button's image; without one the back button shows the previous item's title
    // ("Back" when that is empty).
    std::shared_ptr<Image> backIndicatorImage() const { return backIndicatorImage_; }
    void setBackIndicatorImage(std::shared_ptr<Image> image);

    // The stack's items, bottom first.
    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items);
    std::shared_ptr<NavigationItem> topItem() const;
    std::shared_ptr<NavigationItem> backItem() const;

    std::shared_ptr<View> backgroundView() const { return background_; }
    std::shared_ptr<ImageView> shadowImageView() const { return shadow_; }
    // Holds the title and the item views.
    std::shared_ptr<View> contentView() const { return content_; }
    std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
    // The back button while it shows, else null.
    std::shared_ptr<Button> backButton() const;

    void layoutSubviews() override;

protected:
    void boundsSizeDidChange() override;

private:
    friend class NavigationItem;
    friend class BarButtonItem;
    friend class NavigationController;

    // Rebuilds the content for the top item.
    void reload();
    void layoutContent();
    void itemDidChange(const NavigationItem& item);

    TextAttributes titleTextAttributes_;
    Color barTintColor_ = Color::grey(247);
    Color tintColor_ = Color::rgb(0, 122, 255);
    bool translucent_ = true;
    std::shared_ptr<Image> backIndicatorImage_;
    std::vector<std::shared_ptr<NavigationItem>> items_;

    std::shared_ptr<View> background_;
    std::shared_ptr<ImageView> shadow_;
    std::shared_ptr<View> content_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    std::vector<std::shared_ptr<View>> leftViews_;
    std::vector<std::shared_ptr<View>> rightViews_;
    std::shared_ptr<View> titleView_;
    // Set by the navigation controller: pops the stack.
    std::function<void()> backAction_;
};

} // namespace ui
