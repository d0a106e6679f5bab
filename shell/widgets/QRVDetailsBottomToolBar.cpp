/*
 * Builds the bottom bar of the detail pages in one of two layouts. Articles get a wide comment
 * pill on the left and icons counted from the right edge. Stores get icons from the left, with a
 * comment button and an orange phone button on the right. Both factories share makeBar and then
 * lay out their variant once; icon taps reach the delegate with the button, whose tag is its
 * position among the image names.
 */
#include "shell/widgets/QRVDetailsBottomToolBar.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UIImageColor.h"

namespace {

// Borders are hairlines on every screen width.
constexpr double kBorderWidth = 0.5;

} // namespace

std::shared_ptr<QRVDetailsBottomToolBar> QRVDetailsBottomToolBar::makeBar() {
    auto bar =
        std::make_shared<QRVDetailsBottomToolBar>(foundation::Passkey<QRVDetailsBottomToolBar>());
    bar->setBackgroundColor(Style::barBackground);
    return bar;
}

std::shared_ptr<QRVDetailsBottomToolBar>
QRVDetailsBottomToolBar::initDetailsForArticleWithBtnImageStrArray(
    const std::vector<std::string>& imageNames) {
    auto bar = makeBar();
    bar->layoutConstraintsForArticleWithImageStrArry(imageNames);
    return bar;
}

std::shared_ptr<QRVDetailsBottomToolBar>
QRVDetailsBottomToolBar::initDetailsForStoreWithBtnImageStrArray(
    const std::vector<std::string>& imageNames) {
    auto bar = makeBar();
    bar->layoutConstraintsForStoreWithImageStrArry(imageNames);
    return bar;
}

std::shared_ptr<ui::Button> QRVDetailsBottomToolBar::makeCommentBtn() {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    auto white = UIImageColor::imageWithColor(ui::Color::white());
    // The same white image is used for normal and highlighted, so pressing does not change the
    // pill's background.
    button->setBackgroundImage(white, ui::ControlStateNormal);
    button->setBackgroundImage(white, ui::ControlStateHighlighted);
    button->setCornerRadius(sp(15));
    button->setClipsToBounds(true);
    button->setBorderWidth(kBorderWidth);
    button->setBorderColor(Style::lineGrey);
    button->setTitle("写评论", ui::ControlStateNormal);
    button->setTitleColor(Style::disabledGrey, ui::ControlStateNormal);
    button->titleLabel()->setFont(Style::bodyFont());
    return button;
}

std::shared_ptr<ui::Button> QRVDetailsBottomToolBar::articleCommentBtn() {
    if (!articleCommentBtn_) {
        articleCommentBtn_ = makeCommentBtn();
        articleCommentBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
        // The article pill is 166 sp wide, so its title sits left with a 15 sp inset; the store
        // button keeps the default alignment.
        articleCommentBtn_->setTitleEdgeInsets({0, sp(15), 0, 0});
    }
    return articleCommentBtn_;
}

std::shared_ptr<ui::Button> QRVDetailsBottomToolBar::storeCommentBtn() {
    if (!storeCommentBtn_) {
        storeCommentBtn_ = makeCommentBtn();
    }
    return storeCommentBtn_;
}

std::shared_ptr<ui::Button> QRVDetailsBottomToolBar::storePhoneBtn() {
    if (!storePhoneBtn_) {
        storePhoneBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        storePhoneBtn_->setBackgroundImage(UIImageColor::imageWithColor(Style::orange),
                                           ui::ControlStateNormal);
        storePhoneBtn_->setCornerRadius(sp(15));
        storePhoneBtn_->setClipsToBounds(true);
    }
    return storePhoneBtn_;
}

std::shared_ptr<ui::Label> QRVDetailsBottomToolBar::badgeNumLab() {
    if (!badgeNumLab_) {
        badgeNumLab_ = std::make_shared<ui::Label>();
        badgeNumLab_->setText("99+");
        badgeNumLab_->setTextAlignment(ui::TextAlignment::Center);
        badgeNumLab_->setTextColor(ui::Color::white());
        badgeNumLab_->setFont(Style::badgeFont());
        badgeNumLab_->setBackgroundColor(Style::badge);
        badgeNumLab_->setCornerRadius(sp(6.5));
        badgeNumLab_->setClipsToBounds(true);
    }
    return badgeNumLab_;
}

void QRVDetailsBottomToolBar::choiceToolBarBtn(ui::Button& sender) {
    if (auto receiver = delegate()) {
        // The receiver tells icons apart by the button's tag, which is its index in the image
        // names.
        receiver->bottomToolBarClickBtn(sender.sharedSelf<ui::Button>());
    }
}

void QRVDetailsBottomToolBar::addIconBtns(const std::vector<std::string>& imageNames,
                                          Variant variant, std::size_t badgeIndex) {
    auto self = shared_from_this();
    for (std::size_t i = 0; i < imageNames.size(); ++i) {
        auto icon = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        icon->setTag(static_cast<int>(i));
        icon->setBackgroundColor(Style::barBackground);
        icon->setBackgroundImage(ui::Image::named(imageNames[i]), ui::ControlStateNormal);
        icon->addTarget(this, &QRVDetailsBottomToolBar::choiceToolBarBtn,
                        ui::ControlEventTouchUpInside);
        addSubview(icon);

        // Icons are 23 sp wide on a 37 sp pitch, leaving 14 sp between them: i = 0, 1 and 2 give
        // insets of 21, 58 and 95 sp from the anchoring edge.
        double inset = sp(21 + 37 * static_cast<double>(i));
        icon->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(ui::Size{sp(23), sp(23)});
            make.centerY().equalTo(self);
            // Article icons count from the right edge, so index 0 is rightmost; store icons count
            // from the left, so index 0 is leftmost.
            if (variant == Variant::Article) {
                make.right().equalTo(self).offset(-inset);
            } else {
                make.left().equalTo(self).offset(inset);
            }
        });
        // badgeNumLab returns one shared label, so only one icon per bar carries it.
        if (i == badgeIndex) {
            icon->addSubview(badgeNumLab());
            badgeNumLab()->makeConstraints([&](layout::ConstraintMaker& make) {
                make.size().equalTo(ui::Size{sp(20), sp(13)});
                make.top().equalTo(icon);
                // The badge centre sits 10 sp right of the icon's centre. On a 23 sp icon that is
                // 21.5 sp, so the 20 sp badge spans 11.5 to 31.5 sp and overhangs the right edge
                // by 8.5 sp.
                make.centerX().equalTo(icon).offset(sp(10));
            });
        }
    }
}

void QRVDetailsBottomToolBar::layoutConstraintsForArticleWithImageStrArry(
    const std::vector<std::string>& imageNames) {
    addSubview(articleCommentBtn());
    if (!imageNames.empty()) {
        // In this variant the last index is the leftmost icon, as index 0 is on the store bar, so
        // both bars badge their leftmost icon. With no names, no icons or badge are added.
        addIconBtns(imageNames, Variant::Article, imageNames.size() - 1);
    }
    auto self = shared_from_this();
    // On a 375 sp bar the pill spans 18 to 184 sp; with three icons, the leftmost starts 118 sp
    // from the right, at 257 sp.
    articleCommentBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(166), sp(30)});
        make.left().equalTo(self).offset(sp(18));
        make.centerY().equalTo(self);
    });
}

void QRVDetailsBottomToolBar::layoutConstraintsForStoreWithImageStrArry(
    const std::vector<std::string>& imageNames) {
    addSubview(storeCommentBtn());
    addSubview(storePhoneBtn());
    if (!imageNames.empty()) {
        addIconBtns(imageNames, Variant::Store, 0);
    }
    auto self = shared_from_this();
    // The phone button is pinned 14 sp from the right, and the comment button copies its 76 × 30
    // size 14 sp to its left. On a 375 sp bar they span 285 to 361 sp and 195 to 271 sp.
    storePhoneBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(76), sp(30)});
        make.right().equalTo(self).offset(-sp(14));
        make.centerY().equalTo(self);
    });
    storeCommentBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.width().height().centerY().equalTo(storePhoneBtn());
        make.right().equalTo(layout::left(storePhoneBtn())).offset(-sp(14));
    });
}
