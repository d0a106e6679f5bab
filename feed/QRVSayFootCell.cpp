/*
 * Builds the likers row: a full-size button holding a right-aligned count label, and round avatar
 * buttons laid left to right. setImageArr stores the names, sets the count from all of them and
 * rebuilds at most kMaxAvatars avatars. Calling it again replaces the avatars instead of adding to
 * them.
 */
#include "feed/QRVSayFootCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

constexpr std::size_t kMaxAvatars = 7;

std::string likersText(std::size_t count) {
    return std::to_string(count) + "人觉得赞";
}

} // namespace

QRVSayFootCell::QRVSayFootCell(foundation::Passkey<QRVSayFootCell>, ui::TableViewCellStyle style,
                               std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

std::shared_ptr<QRVSayFootCell> QRVSayFootCell::initWithStyle(ui::TableViewCellStyle style,
                                                              std::string reuseIdentifier) {
    auto cell = std::make_shared<QRVSayFootCell>(foundation::Passkey<QRVSayFootCell>{}, style,
                                                 std::move(reuseIdentifier));
    cell->contentView()->setBackgroundColor(ui::Color::white());
    cell->addSubviews();
    return cell;
}

std::shared_ptr<ui::Button> QRVSayFootCell::supBtn() {
    if (!supBtn_) {
        supBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    }
    return supBtn_;
}

std::shared_ptr<ui::Label> QRVSayFootCell::allUserLikeLab() {
    if (!allUserLikeLab_) {
        allUserLikeLab_ = std::make_shared<ui::Label>();
        allUserLikeLab_->setFont(Style::noteFont());
        allUserLikeLab_->setTextColor(Style::secondaryText);
        allUserLikeLab_->setTextAlignment(ui::TextAlignment::Right);
        // Shows the zero count until setImageArr supplies names.
        allUserLikeLab_->setText(likersText(0));
    }
    return allUserLikeLab_;
}

void QRVSayFootCell::addSubviews() {
    auto content = contentView();
    content->addSubview(supBtn());
    supBtn()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(content); });
    supBtn()->addSubview(allUserLikeLab());
    allUserLikeLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.right().equalTo(supBtn()).offset(-sp(14));
        make.centerY().equalTo(supBtn());
    });
}

void QRVSayFootCell::setImageArr(std::vector<std::string> names) {
    imageArr_ = std::move(names);
    icoStrMuArr_ = imageArr_;
    allUserLikeLab()->setText(likersText(imageArr_.size()));
    // The old avatars are taken out of the view and out of the list first, so each call shows only
    // the newest names.
    for (const auto& button : btnMuArr_) {
        button->removeFromSuperview();
    }
    btnMuArr_.clear();
    // The count covers every name, but only the first seven become avatars: ten names give
    // "10人觉得赞" and buttons tagged 0 through 6.
    for (std::size_t index = 0; index < std::min(imageArr_.size(), kMaxAvatars); ++index) {
        auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        button->setTag(static_cast<int>(index));
        button->setBackgroundImage(ui::Image::named(imageArr_[index]), ui::ControlStateNormal);
        btnMuArr_.push_back(button);
    }
    // The paddings are scaled here, and makeEqualWidthViews uses them without scaling again.
    makeEqualWidthViews(btnMuArr_, supBtn(), sp(59), sp(6));
}

void QRVSayFootCell::makeEqualWidthViews(const std::vector<std::shared_ptr<ui::Button>>& views,
                                         const std::shared_ptr<ui::View>& containerView,
                                         double LRpadding, double viewPadding) {
    std::shared_ptr<ui::View> previous;
    for (const auto& view : views) {
        containerView->addSubview(view);
        // A radius of 13 is half the 26-point side, which makes each avatar a circle.
        view->setCornerRadius(sp(13));
        view->setClipsToBounds(true);
        view->makeConstraints([&](layout::ConstraintMaker& make) {
            // Only the first avatar gets a fixed size and position. Each later one copies the
            // previous size and centre line and sits viewPadding after it, so seven avatars span
            // 59 + 7·26 + 6·6 = 277 points before scaling.
            if (!previous) {
                make.left().equalTo(containerView).offset(LRpadding);
                make.size().equalTo(ui::Size{sp(26), sp(26)});
                make.centerY().equalTo(containerView);
            } else {
                make.left().equalTo(layout::right(previous)).offset(viewPadding);
                make.size().equalTo(previous);
                make.centerY().equalTo(previous);
            }
        });
        previous = view;
    }
}
