/*
 * Keeps per-state maps of titles, title colours, images and background images, each falling back
 * to the normal state's entry. Setters store into a map and call updateContent, which pushes the
 * current state's title, colour and image into a lazily created label and image view and hides the
 * empty ones. stateDidChange does the same when the control's state changes. layoutSubviews places
 * the image and title side by side as one group inside the content insets, and draw paints the
 * background image itself. A highlighted state with no image of its own shows a dimmed copy of the
 * fallback image, cached for one source image.
 */
#include "platform/ui/views/Button.h"

#include "platform/ui/views/Canvas.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

#include <algorithm>

namespace ui {

namespace {

// Brightness of an image while its button is held down.
constexpr double highlightedBrightness = 2.0 / 3.0;
constexpr double defaultTitleSize = 15;

// The value set for the state, else the normal state's.
template <typename Value>
const Value* lookup(const std::map<unsigned, Value>& values, unsigned state) {
    // Only an exact match on the state counts. Any other state, combined or not, falls back
    // straight to the normal entry, and the result is null when that is missing too.
    auto it = values.find(state);
    if (it == values.end()) {
        it = values.find(ControlStateNormal);
    }
    return it == values.end() ? nullptr : &it->second;
}

} // namespace

Button::Button(ButtonType type) : type_(type) {}

void Button::setTitle(const std::string& title, unsigned state) {
    titles_[state] = title;
    // Creates the label on the first title, so there is something to show it in.
    titleLabel();
    updateContent();
    invalidateIntrinsicContentSize();
}

std::string Button::titleForState(unsigned state) const {
    const std::string* title = lookup(titles_, state);
    return title ? *title : std::string();
}

void Button::setTitleColor(Color color, unsigned state) {
    titleColors_[state] = color;
    updateContent();
}

Color Button::titleColorForState(unsigned state) const {
    if (const Color* color = lookup(titleColors_, state)) {
        return *color;
    }
    // Used when neither the state nor the normal state has a colour: blue for system buttons,
    // white otherwise.
    return type_ == ButtonType::System ? Color::rgb(0, 122, 255) : Color::white();
}

void Button::setImage(std::shared_ptr<Image> image, unsigned state) {
    // A null image removes the state's own entry, so that state falls back to the normal image
    // again.
    if (image) {
        images_[state] = std::move(image);
        imageView();
    } else {
        images_.erase(state);
    }
    updateContent();
    invalidateIntrinsicContentSize();
}

std::shared_ptr<Image> Button::imageForState(unsigned state) const {
    const std::shared_ptr<Image>* image = lookup(images_, state);
    return image ? *image : nullptr;
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, unsigned state) {
    if (image) {
        backgroundImages_[state] = std::move(image);
    } else {
        backgroundImages_.erase(state);
    }
    // The background is drawn by the button itself, so only a redraw is needed.
    setNeedsDisplay();
}

std::shared_ptr<Image> Button::backgroundImageForState(unsigned state) const {
    const std::shared_ptr<Image>* image = lookup(backgroundImages_, state);
    return image ? *image : nullptr;
}

std::string Button::currentTitle() const {
    return titleForState(state());
}

Color Button::currentTitleColor() const {
    return titleColorForState(state());
}

std::shared_ptr<Image> Button::currentImage() const {
    return imageForState(state());
}

std::shared_ptr<Image> Button::currentBackgroundImage() const {
    return backgroundImageForState(state());
}

std::shared_ptr<Label> Button::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<Label>();
        titleLabel_->setFont(Font::systemFont(defaultTitleSize));
        addSubview(titleLabel_);
        updateContent();
    }
    return titleLabel_;
}

std::shared_ptr<ImageView> Button::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        addSubview(imageView_);
        updateContent();
    }
    return imageView_;
}

void Button::setContentEdgeInsets(EdgeInsets insets) {
    contentEdgeInsets_ = insets;
    invalidateIntrinsicContentSize();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::stateDidChange() {
    updateContent();
}

void Button::updateContent() {
    if (titleLabel_) {
        titleLabel_->setText(currentTitle());
        titleLabel_->setTextColor(currentTitleColor());
        // The label is hidden while its title is empty, and layoutSubviews then gives it no width.
        titleLabel_->setHidden(titleLabel_->text().empty());
    }
    if (imageView_) {
        auto image = currentImage();
        // A highlighted state without an image of its own shows the normal image darker.
        bool dim =
            image && isHighlighted() && adjustsImageWhenHighlighted_ && !images_.contains(state());
        imageView_->setImage(dim ? dimmed(image) : image);
        imageView_->setHidden(!image);
    }
    setNeedsLayout();
}

std::shared_ptr<Image> Button::dimmed(const std::shared_ptr<Image>& image) {
    // The cache is keyed on the source through a weak pointer. A dimmed copy is rebuilt only when
    // a different image comes in, or when the last source has been freed.
    if (dimmedSource_.lock() != image) {
        auto pixels = std::make_shared<Image::Pixels>(image->pixels());
        for (std::uint32_t& p : pixels->argb) {
            auto channel = [&](int shift) {
                // Each colour channel is scaled by 2/3 and rounded, while alpha is kept: 255
                // becomes 170, and 128 becomes 85.
                auto c = static_cast<double>((p >> shift) & 0xff) * highlightedBrightness;
                return static_cast<std::uint32_t>(c + 0.5) << shift;
            };
            p = (p & 0xff000000u) | channel(16) | channel(8) | channel(0);
        }
        dimmedImage_ = std::make_shared<Image>(std::move(pixels), image->scale(), image->name());
        // Keeps the source's rendering mode, which the pixel copy alone would not carry.
        dimmedImage_ = dimmedImage_->withRenderingMode(image->renderingMode());
        dimmedSource_ = image;
    }
    return dimmedImage_;
}

Size Button::intrinsicContentSize() const {
    // The width adds the image and title and the height takes the taller of the two, plus the
    // content insets. For example, an image of 20×20 and a title of 50×18 give 70×20.
    Size image = currentImage() ? currentImage()->size() : Size{};
    Size title =
        titleLabel_ && !currentTitle().empty() ? titleLabel_->intrinsicContentSize() : Size{};
    const EdgeInsets& c = contentEdgeInsets_;
    return {image.width + title.width + c.left + c.right,
            std::max(image.height, title.height) + c.top + c.bottom};
}

void Button::layoutSubviews() {
    Rect content = bounds().inset(contentEdgeInsets_);
    bool hasImage = imageView_ && imageView_->image();
    bool hasTitle = titleLabel_ && !titleLabel_->text().empty();
    Size image = hasImage ? imageView_->image()->size() : Size{};
    Size title = hasTitle ? titleLabel_->intrinsicContentSize() : Size{};
    ContentHorizontalAlignment horizontal = contentHorizontalAlignment();
    ContentVerticalAlignment vertical = contentVerticalAlignment();

    // Image and title side by side, placed as one group; the title is cut to the room left.
    double titleRoom = std::max(0.0, content.width() - image.width - titleEdgeInsets_.left -
                                         titleEdgeInsets_.right);
    title.width = horizontal == ContentHorizontalAlignment::Fill ? titleRoom
                                                                 : std::min(title.width, titleRoom);
    double group = image.width + title.width;
    // Left and Fill start at the content's left edge.
    double x = content.x();
    if (horizontal == ContentHorizontalAlignment::Center) {
        x = content.midX() - group / 2;
    } else if (horizontal == ContentHorizontalAlignment::Right) {
        x = content.maxX() - group;
    }
    // Fill stretches the passed height to the content's height, changing the frame size used
    // below.
    auto top = [&](double& height) {
        switch (vertical) {
        case ContentVerticalAlignment::Top:
            return content.y();
        case ContentVerticalAlignment::Bottom:
            return content.maxY() - height;
        case ContentVerticalAlignment::Fill:
            height = content.height();
            return content.y();
        case ContentVerticalAlignment::Center:
            break;
        }
        return content.midY() - height / 2;
    };
    // Each part's insets move it: by half their difference when centred, else from its edge.
    auto shifted = [&](Rect r, const EdgeInsets& in) {
        // For example, a centred title with a left inset of 10 and a right inset of 4 moves right
        // by 3.
        double dx = horizontal == ContentHorizontalAlignment::Center  ? (in.left - in.right) / 2
                    : horizontal == ContentHorizontalAlignment::Right ? -in.right
                                                                      : in.left;
        double dy = vertical == ContentVerticalAlignment::Center   ? (in.top - in.bottom) / 2
                    : vertical == ContentVerticalAlignment::Bottom ? -in.bottom
                                                                   : in.top;
        return r.offsetBy(dx, dy);
    };
    if (imageView_) {
        double y = top(image.height);
        imageView_->setFrame(shifted({{x, y}, image}, imageEdgeInsets_));
    }
    if (titleLabel_) {
        double y = top(title.height);
        // The title starts right after the image's width.
        titleLabel_->setFrame(shifted({{x + image.width, y}, title}, titleEdgeInsets_));
    }
}

void Button::draw(Canvas& canvas) const {
    if (auto background = currentBackgroundImage()) {
        Size size = bounds().size;
        // The background is stretched over the whole bounds.
        canvas.drawImage(background, {0, 0, size.width, size.height}, std::nullopt);
    }
}

void Button::describe(std::string& out) const {
    if (std::string title = currentTitle(); !title.empty()) {
        out += ' ';
        appendQuoted(out, title);
    }
    // Appends the names of the current image and background image, when they have names.
    for (const auto& image : {currentImage(), currentBackgroundImage()}) {
        if (image && !image->name().empty()) {
            out += " " + image->name();
        }
    }
}

} // namespace ui
