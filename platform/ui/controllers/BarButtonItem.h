#pragma once

#include "platform/ui/views/Image.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class Button;
class NavigationBar;

enum class BarButtonItemStyle { Plain, Done };

// A button on a navigation bar: an image, a title or a custom view, with an action.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    using Action = std::function<void()>;

    BarButtonItem(std::shared_ptr<Image> image, BarButtonItemStyle style, Action action);
    BarButtonItem(std::string title, BarButtonItemStyle style, Action action);
    explicit BarButtonItem(std::shared_ptr<View> customView);
    ~BarButtonItem();
    BarButtonItem(const BarButtonItem&) = delete;
    BarButtonItem& operator=(const BarButtonItem&) = delete;

    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style);
    const Action& action() const { return action_; }
    void setAction(Action action) { action_ = std::move(action); }
    // Off, the item's button is dimmed and takes no taps.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Colour of the title and of template images; unset, the bar's tint is used.
    std::optional<Color> tintColor() const { return tintColor_; }
    void setTintColor(Color color);

    // The view that shows the item on a bar: the custom view, else a button made on first
    // access (sized to its content, 44 pt tall) that runs the action when tapped.
    std::shared_ptr<View> view();

    static constexpr double kButtonHeight = 44;

private:
    friend class NavigationBar;
    // Colours the button with the item's tint, or else the bar's.
    void applyTint(Color barTint);
    void updateButton();
    void changed();

    std::shared_ptr<Image> image_;
    std::string title_;
    std::shared_ptr<View> customView_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    Action action_;
    bool enabled_ = true;
    std::optional<Color> tintColor_;
    std::optional<Color> barTint_;
    std::shared_ptr<Button> button_;
    std::weak_ptr<NavigationBar> bar_;
};

} // namespace ui
