/*
 * Builds the post header for the test screen: a card holding the author header, the text, an
 * optional picture grid and the button row. initWithReuseIdentifier creates and lays out the parts
 * once. setSayCellModel then sets the text, the like image and the pictures, adds or drops the
 * grid, and puts the button row under whichever of text or pictures comes last. Card taps and like
 * taps go to the delegate through toDetails and tipTestSayViewLike.
 */
#include "feed/QRVTestSayView.h"

#include "feed/SayPostParts.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/scroll/TableView.h"
#include "shell/ScaledPoints.h"

namespace {

constexpr const char* kReuseIdentifier = "header";
constexpr const char* kPlaceholderSentence =
    "这是这条说说的文字描述，可能会很多也可能就几个字。还是让用户随便先发送一些东西吧，";
constexpr int kPlaceholderRepeats = 11;
constexpr double kSinglePicture = 200;
constexpr double kGridPicture = 98;
// One grid cell's side plus the 5-point gap between cells.
constexpr double kGridPitch = 98 + 5;

std::string placeholderText() {
    std::string text;
    for (int i = 0; i < kPlaceholderRepeats; ++i) {
        text += kPlaceholderSentence;
    }
    return text;
}

} // namespace

QRVTestSayView::QRVTestSayView(foundation::Passkey<QRVTestSayView>, std::string reuseIdentifier)
    : ui::TableViewHeaderFooterView(std::move(reuseIdentifier)) {}

std::shared_ptr<QRVTestSayView>
QRVTestSayView::initWithReuseIdentifier(std::string reuseIdentifier) {
    auto view = std::make_shared<QRVTestSayView>(foundation::Passkey<QRVTestSayView>{},
                                                 std::move(reuseIdentifier));
    view->contentView()->setBackgroundColor(ui::Color::white());
    view->createView();
    view->addAutoLayout();
    view->bindReactive();
    return view;
}

std::shared_ptr<QRVTestSayView> QRVTestSayView::headerViewWith(ui::TableView& table) {
    if (auto header = std::dynamic_pointer_cast<QRVTestSayView>(
            table.dequeueReusableHeaderFooterViewWithIdentifier(kReuseIdentifier))) {
        return header;
    }
    return initWithReuseIdentifier(kReuseIdentifier);
}

std::shared_ptr<ui::Button> QRVTestSayView::supBtn() {
    if (!supBtn_) {
        supBtn_ = SayPostParts::makeCard();
        // Registered only on first build, so toDetails is never added twice.
        supBtn_->addTarget(this, &QRVTestSayView::toDetails, ui::ControlEventTouchUpInside);
    }
    return supBtn_;
}

std::shared_ptr<QRVTitleAndIcoView> QRVTestSayView::titleView() {
    if (!titleView_) {
        titleView_ = SayPostParts::makeTitleView();
    }
    return titleView_;
}

std::shared_ptr<ui::Label> QRVTestSayView::detailsLab() {
    if (!detailsLab_) {
        detailsLab_ = SayPostParts::makeDetailsLab(placeholderText());
    }
    return detailsLab_;
}

std::shared_ptr<ui::View> QRVTestSayView::imagesView() {
    if (!imagesView_) {
        imagesView_ = SayPostParts::makeWhiteView();
    }
    return imagesView_;
}

std::shared_ptr<ui::View> QRVTestSayView::labAndBtnsView() {
    if (!labAndBtnsView_) {
        labAndBtnsView_ = SayPostParts::makeWhiteView();
    }
    return labAndBtnsView_;
}

std::shared_ptr<ui::Label> QRVTestSayView::timesLab() {
    if (!timesLab_) {
        timesLab_ = SayPostParts::makeTimesLab();
    }
    return timesLab_;
}

std::shared_ptr<ui::Button> QRVTestSayView::deleteBtn() {
    if (!deleteBtn_) {
        deleteBtn_ = SayPostParts::makeIconButton("button_list_delet");
    }
    return deleteBtn_;
}

std::shared_ptr<ui::Button> QRVTestSayView::likeBtn() {
    if (!likeBtn_) {
        likeBtn_ = SayPostParts::makeIconButton("button_list_praise");
        likeBtn_->addTarget(this, &QRVTestSayView::tipTestSayViewLike,
                            ui::ControlEventTouchUpInside);
    }
    return likeBtn_;
}

std::shared_ptr<ui::Button> QRVTestSayView::commentBtn() {
    if (!commentBtn_) {
        commentBtn_ = SayPostParts::makeIconButton("button_list_comment");
    }
    return commentBtn_;
}

std::shared_ptr<ui::Button> QRVTestSayView::shareBtn() {
    if (!shareBtn_) {
        shareBtn_ = SayPostParts::makeIconButton("button_list_share");
    }
    return shareBtn_;
}

void QRVTestSayView::createView() {
    contentView()->addSubview(supBtn());
    supBtn()->addSubview(titleView());
    // The picture grid is not added here; setSayCellModel adds it only for a post with pictures.
    supBtn()->addSubview(detailsLab());
    supBtn()->addSubview(labAndBtnsView());
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             timesLab(), deleteBtn(), likeBtn(), commentBtn(), shareBtn()}) {
        labAndBtnsView()->addSubview(view);
    }
}

void QRVTestSayView::addAutoLayout() {
    auto content = contentView();
    supBtn()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(content); });
    titleView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(supBtn());
        make.height().equalTo(sp(70));
    });
    detailsLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(supBtn()).offset(sp(59));
        make.right().equalTo(supBtn()).offset(-sp(12));
        make.top().equalTo(layout::bottom(titleView()));
    });
    // The button row starts 15 points under the text because no pictures are shown yet.
    placeLabAndBtnsView(false);
    SayPostParts::layoutButtonRow(labAndBtnsView(), timesLab(), deleteBtn(), likeBtn(),
                                  commentBtn(), shareBtn());
}

void QRVTestSayView::placeLabAndBtnsView(bool underImages) {
    // remakeConstraints replaces the row's earlier constraints, so switching between the two tops
    // never leaves both in force.
    labAndBtnsView()->remakeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(supBtn());
        make.height().equalTo(sp(50));
        if (underImages) {
            make.top().equalTo(layout::bottom(imagesView()));
        } else {
            make.top().equalTo(layout::bottom(detailsLab())).offset(15);
        }
    });
}

void QRVTestSayView::setSayCellModel(std::shared_ptr<QRVSayModel> model) {
    sayCellModel_ = std::move(model);
    // A null model is read as a default-constructed post, so every field shows its default.
    const QRVSayModel empty;
    const QRVSayModel& post = sayCellModel_ ? *sayCellModel_ : empty;
    detailsLab()->setText(post.details_str());
    likeBtn()->setBackgroundImage(ui::Image::named(post.likes_str()), ui::ControlStateNormal);
    const auto& images = post.imageArr();
    const auto shown = imagesView()->subviews();
    // The subview list is copied and the old pictures removed, so a reused header never keeps the
    // last post's pictures.
    for (const auto& view : shown) {
        view->removeFromSuperview();
    }
    // With no pictures the grid leaves the card and the button row goes back under the text.
    if (images.empty()) {
        imagesView()->removeFromSuperview();
        placeLabAndBtnsView(false);
        return;
    }
    // The grid is put back on the card before its constraints are remade, since they are set
    // against supBtn and detailsLab.
    if (imagesView()->superview() != supBtn()) {
        supBtn()->addSubview(imagesView());
    }
    // One picture gets a fixed 200-point width, while more span the card between its 59 and 12
    // margins. The height comes from imagesHeight: five pictures give (5 + 2) / 3 = 2 rows, so
    // 2·98 + 5 = 201 points before scaling.
    const bool single = images.size() == 1;
    imagesView()->remakeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(supBtn()).offset(sp(59));
        make.top().equalTo(layout::bottom(detailsLab())).offset(sp(18));
        if (single) {
            make.width().equalTo(sp(kSinglePicture));
        } else {
            make.right().equalTo(supBtn()).offset(-sp(12));
        }
        make.height().equalTo(QRVSayModel::imagesHeight(images.size()));
    });
    placeLabAndBtnsView(true);
    loadImageWithImageArr(images);
}

void QRVTestSayView::loadImageWithImageArr(const std::vector<std::shared_ptr<ui::Image>>& images) {
    makeEqualWidthViews(SayPostParts::makePictureViews(images, QRVSayModel::maxPictures),
                        imagesView(), 0, 5);
}

void QRVTestSayView::makeEqualWidthViews(const std::vector<std::shared_ptr<ui::View>>& views,
                                         const std::shared_ptr<ui::View>& containerView,
                                         double /*LRpadding*/, double /*viewPadding*/) {
    // The padding arguments are ignored. A single picture gets the 200-point side; otherwise each
    // picture is 98.
    const double side = sp(views.size() == 1 ? kSinglePicture : kGridPicture);
    for (std::size_t index = 0; index < views.size(); ++index) {
        const auto& view = views[index];
        containerView->addSubview(view);
        view->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(ui::Size{side, side});
            // Index 4 falls in column 4 % 3 = 1 and row 4 / 3 = 1, so it sits 103 points from the
            // left and from the top, before scaling.
            make.left()
                .equalTo(containerView)
                .offset(sp(kGridPitch * static_cast<double>(index % 3)));
            make.top()
                .equalTo(containerView)
                .offset(sp(kGridPitch * static_cast<double>(index / 3)));
        });
    }
}

void QRVTestSayView::toDetails() {
    // Does nothing when delegate() returns no object; otherwise it passes the current model, which
    // may be null.
    if (auto target = delegate()) {
        target->clickSayCellWithId(sayCellModel_);
    }
}

void QRVTestSayView::tipTestSayViewLike(ui::Button& sender) {
    // Passes the pressed like button itself, under the same delegate check as toDetails.
    if (auto target = delegate()) {
        target->clickSayCellWithLikeBtn(sender);
    }
}
