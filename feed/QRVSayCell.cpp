/*
 * Builds and lays out the say-post row. initWithStyle runs the order the parts need: createView
 * puts each lazily made part in its place under the card, addAutoLayout chains them top to bottom
 * so the row sizes itself, and loadImageWithImageArr then fills the picture strip. Each getter
 * makes its view on first call and returns the same one afterwards, so createView and
 * addAutoLayout can call them as often as they like. A tap on the card runs toDetails, which
 * passes sayCellModel to the delegate if one is still alive.
 */
#include "feed/QRVSayCell.h"

#include "feed/SayPostParts.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

constexpr const char* kPlaceholderText =
    "这是这条说说的文字描述，可能会很多也可能就几个字。还是让用户随便先发送一些东西吧";
constexpr int kDefaultPictures = 3;

} // namespace

QRVSayCell::QRVSayCell(foundation::Passkey<QRVSayCell>, ui::TableViewCellStyle style,
                       std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

std::shared_ptr<QRVSayCell> QRVSayCell::initWithStyle(ui::TableViewCellStyle style,
                                                      std::string reuseIdentifier) {
    auto cell = std::make_shared<QRVSayCell>(foundation::Passkey<QRVSayCell>{}, style,
                                             std::move(reuseIdentifier));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->setBackgroundColor(Style::pageBackground);
    cell->setBackgroundColor(ui::Color::clear());
    // Views go into the hierarchy before any constraint is made against them. The pictures come
    // last because they are placed inside the strip that is already constrained.
    cell->createView();
    cell->addAutoLayout();
    cell->bindReactive();
    // The same default image three times gives three equal-width picture views.
    cell->loadImageWithImageArr(std::vector<std::shared_ptr<ui::Image>>(
        kDefaultPictures, ui::Image::named("picture_small_default")));
    return cell;
}

std::shared_ptr<ui::Button> QRVSayCell::supBtn() {
    if (!supBtn_) {
        supBtn_ = SayPostParts::makeCard();
        // The target is added only in the first-build branch, so repeated calls to supBtn never
        // register toDetails twice.
        supBtn_->addTarget(this, &QRVSayCell::toDetails, ui::ControlEventTouchUpInside);
    }
    return supBtn_;
}

std::shared_ptr<QRVTitleAndIcoView> QRVSayCell::titleView() {
    if (!titleView_) {
        titleView_ = SayPostParts::makeTitleView();
    }
    return titleView_;
}

std::shared_ptr<ui::Label> QRVSayCell::detailsLab() {
    if (!detailsLab_) {
        detailsLab_ = SayPostParts::makeDetailsLab(kPlaceholderText);
    }
    return detailsLab_;
}

std::shared_ptr<ui::View> QRVSayCell::imagesView() {
    if (!imagesView_) {
        imagesView_ = SayPostParts::makeWhiteView();
    }
    return imagesView_;
}

std::shared_ptr<ui::View> QRVSayCell::labAndBtnsView() {
    if (!labAndBtnsView_) {
        labAndBtnsView_ = SayPostParts::makeWhiteView();
    }
    return labAndBtnsView_;
}

std::shared_ptr<ui::View> QRVSayCell::likesView() {
    if (!likesView_) {
        likesView_ = std::make_shared<ui::View>();
        likesView_->setBackgroundColor(Style::moneyText);
    }
    return likesView_;
}

std::shared_ptr<ui::Label> QRVSayCell::timesLab() {
    if (!timesLab_) {
        timesLab_ = SayPostParts::makeTimesLab();
    }
    return timesLab_;
}

std::shared_ptr<ui::Button> QRVSayCell::deleteBtn() {
    if (!deleteBtn_) {
        deleteBtn_ = SayPostParts::makeIconButton("button_list_delet");
    }
    return deleteBtn_;
}

std::shared_ptr<ui::Button> QRVSayCell::likeBtn() {
    if (!likeBtn_) {
        likeBtn_ = SayPostParts::makeIconButton("button_list_praise");
    }
    return likeBtn_;
}

std::shared_ptr<ui::Button> QRVSayCell::commentBtn() {
    if (!commentBtn_) {
        commentBtn_ = SayPostParts::makeIconButton("button_list_comment");
    }
    return commentBtn_;
}

std::shared_ptr<ui::Button> QRVSayCell::shareBtn() {
    if (!shareBtn_) {
        shareBtn_ = SayPostParts::makeIconButton("button_list_share");
    }
    return shareBtn_;
}

void QRVSayCell::createView() {
    contentView()->addSubview(supBtn());
    // The five parts stack inside the card, and the time label and the four icon buttons sit
    // inside the button row.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             titleView(), detailsLab(), imagesView(), labAndBtnsView(), likesView()}) {
        supBtn()->addSubview(view);
    }
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             timesLab(), deleteBtn(), likeBtn(), commentBtn(), shareBtn()}) {
        labAndBtnsView()->addSubview(view);
    }
}

void QRVSayCell::addAutoLayout() {
    auto content = contentView();
    // The card fills the row but stops 10 points above its bottom, so the content view's page
    // background shows as a gap between posts.
    supBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(content);
        make.bottom().equalTo(content).offset(-sp(10));
    });
    titleView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(supBtn());
        make.height().equalTo(sp(70));
    });
    // detailsLab has no height constraint, so its text sets its height. The vertical chain is 70
    // title + text + 18 gap + 88 pictures + 50 button row + 55 likes + the 10-point gap: a
    // 40-point text gives a 331-point row before scaling.
    detailsLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(supBtn()).offset(sp(59));
        make.right().equalTo(supBtn()).offset(-sp(12));
        make.top().equalTo(layout::bottom(titleView()));
    });
    imagesView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(supBtn()).offset(sp(59));
        make.right().equalTo(supBtn()).offset(-sp(12));
        make.top().equalTo(layout::bottom(detailsLab())).offset(sp(18));
        make.height().equalTo(sp(88));
    });
    labAndBtnsView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().equalTo(supBtn());
        make.top().equalTo(layout::bottom(imagesView()));
        make.height().equalTo(sp(50));
    });
    likesView()->makeConstraints([&](layout::ConstraintMaker& make) {
        // Tying the likes band's bottom to the card closes the chain, so the card's height, and
        // with it the row's, comes from its parts.
        make.left().right().bottom().equalTo(supBtn());
        make.top().equalTo(layout::bottom(labAndBtnsView()));
        make.height().equalTo(sp(55));
    });
    SayPostParts::layoutButtonRow(labAndBtnsView(), timesLab(), deleteBtn(), likeBtn(),
                                  commentBtn(), shareBtn());
}

void QRVSayCell::setSayCellModel(const std::shared_ptr<QRVSayModel>& /*model*/) {}

void QRVSayCell::loadImageWithImageArr(const std::vector<std::shared_ptr<ui::Image>>& images) {
    // makePictureViews gets the image count as its second argument, and the views it returns then
    // share the strip's width.
    makeEqualWidthViews(SayPostParts::makePictureViews(images, images.size()), imagesView(), 0, 5);
}

void QRVSayCell::makeEqualWidthViews(const std::vector<std::shared_ptr<ui::View>>& views,
                                     const std::shared_ptr<ui::View>& containerView,
                                     double LRpadding, double viewPadding) {
    // Holds the last placed view. With empty input it stays null and nothing is added.
    std::shared_ptr<ui::View> previous;
    for (const auto& view : views) {
        containerView->addSubview(view);
        view->makeConstraints([&](layout::ConstraintMaker& make) {
            make.top().bottom().equalTo(containerView);
            if (previous) {
                make.left().equalTo(layout::right(previous)).offset(sp(viewPadding));
                // Matching the previous view's width makes every view as wide as the first. For
                // three views in a strip W wide with 0 padding and sp(5) apart, 3w + 2·sp(5) = W;
                // in a 300-point strip with 5-point gaps each is about 96.7 points.
                make.width().equalTo(previous);
            } else {
                make.left().equalTo(containerView).offset(sp(LRpadding));
            }
        });
        previous = view;
    }
    // Pinning only the last view's right edge to the container is what fixes the shared width.
    // Without it the views would be equal but their common width would be left open.
    if (previous) {
        previous->makeConstraints(
            [&](layout::ConstraintMaker& make) { make.right().equalTo(containerView); });
    }
}

void QRVSayCell::toDetails() {
    // delegate() locks a weak reference, so a tap is dropped once the delegate is gone.
    if (auto target = delegate()) {
        target->clickSayCellWithId(sayCellModel_);
    }
}
