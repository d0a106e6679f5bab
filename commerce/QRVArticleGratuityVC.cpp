/*
 * Controller for the tip screen. Each getter creates its view on first call and returns the same
 * one after, so viewDidLoad's calls build the hierarchy. It sets the amounts first, since the grid
 * reads them. The controller is the grid's data source and delegate; each cell shows one entry of
 * dataArr_. Because the grid doesn't scroll, layoutConstraints sizes it from the flow layout
 * before pinning the block that holds it.
 */
#include "commerce/QRVArticleGratuityVC.h"

#include "commerce/QRVMoneyCollectionCell.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UIImageColor.h"

namespace {

// The same identifier is registered in moneysView and dequeued in cellForItemAtIndexPath; the cast
// there relies on this registration.
constexpr const char* kMoneyCell = "QRVMoneyCollectionCell";

} // namespace

std::shared_ptr<ui::View> QRVArticleGratuityVC::headBackView() {
    if (!headBackView_) {
        headBackView_ = std::make_shared<ui::View>();
        headBackView_->setBackgroundColor(ui::Color::white());
    }
    return headBackView_;
}

std::shared_ptr<QRVCommodityOrServiceView> QRVArticleGratuityVC::headArticleView() {
    if (!headArticleView_) {
        headArticleView_ =
            QRVCommodityOrServiceView::create(QRVCommodityOrServiceView::Alignment::Leading);
        // The head view shows a placeholder item.
        headArticleView_->showPlaceholderItem();
    }
    return headArticleView_;
}

std::shared_ptr<QRVTitleAndIcoView> QRVArticleGratuityVC::authorInfoView() {
    if (!authorInfoView_) {
        authorInfoView_ = QRVTitleAndIcoView::create();
        authorInfoView_->followBtn()->setHidden(true);
        // The avatar is a plain image in the accent colour. The follow button is hidden and the
        // view takes no touches.
        authorInfoView_->icoView()->setImage(UIImageColor::imageWithColor(Style::accent));
        authorInfoView_->titleLab()->setText("打赏给   这是作者的名称");
        authorInfoView_->autographLab()->setText("这是作者的签名介绍");
        authorInfoView_->setUserInteractionEnabled(false);
    }
    return authorInfoView_;
}

std::shared_ptr<ui::View> QRVArticleGratuityVC::amountOfMoneyView() {
    if (!amountOfMoneyView_) {
        amountOfMoneyView_ = std::make_shared<ui::View>();
        amountOfMoneyView_->setBackgroundColor(ui::Color::white());
    }
    return amountOfMoneyView_;
}

std::shared_ptr<ui::ImageView> QRVArticleGratuityVC::thanksView() {
    if (!thanksView_) {
        thanksView_ = std::make_shared<ui::ImageView>();
        thanksView_->setImage(ui::Image::named("banner_reward"));
        thanksView_->setBackgroundColor(ui::Color::white());
    }
    return thanksView_;
}

std::shared_ptr<ui::CollectionViewFlowLayout> QRVArticleGratuityVC::myLayouts() {
    if (!myLayouts_) {
        myLayouts_ = std::make_shared<ui::CollectionViewFlowLayout>();
        // Pills are 76 x 30 sp, and rows are 15 sp apart.
        myLayouts_->setItemSize({sp(76), sp(30)});
        myLayouts_->setMinimumLineSpacing(sp(15));
        myLayouts_->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
    }
    return myLayouts_;
}

std::shared_ptr<ui::CollectionView> QRVArticleGratuityVC::moneysView() {
    if (!moneysView_) {
        // The grid spans the screen width and starts 0 high; layoutConstraints gives it its real
        // height. Its top at 118 sp sits 28 sp below the banner, which ends at 27 + 63 = 90 sp.
        const double width = ui::Screen::main().bounds().width();
        moneysView_ =
            std::make_shared<ui::CollectionView>(ui::Rect{0, sp(118), width, 0}, myLayouts());
        moneysView_->setBackgroundColor(ui::Color::white());
        moneysView_->setContentInset({0, sp(18), 0, sp(18)});
        // The first pill stands at the left inset.
        moneysView_->setContentOffset({-sp(18), 0});
        auto self = sharedSelf<QRVArticleGratuityVC>();
        moneysView_->setDataSource(self);
        moneysView_->setDelegate(self);
        // With scrolling off, every row must fit inside the frame, hence the height computed in
        // layoutConstraints.
        moneysView_->setScrollEnabled(false);
        moneysView_->registerClass(
            kMoneyCell, [](const std::string&) { return QRVMoneyCollectionCell::create(); });
    }
    return moneysView_;
}

void QRVArticleGratuityVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    // Set before the grid exists and before layout, because both the item count and the grid's
    // height come from dataArr_. The last entry is the custom amount.
    setDataArr({"2元", "5元", "10元", "30元", "50元", "80元", "100元", "自定"});
    mainView()->addSubview(headBackView());
    headBackView()->addSubview(headArticleView());
    mainView()->addSubview(authorInfoView());
    mainView()->addSubview(amountOfMoneyView());
    amountOfMoneyView()->addSubview(thanksView());
    amountOfMoneyView()->addSubview(moneysView());
    layoutConstraints();
}

void QRVArticleGratuityVC::layoutConstraints() {
    auto main = mainView();
    headBackView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(main);
        make.height().equalTo(sp(103));
    });
    headArticleView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().centerY().equalTo(headBackView());
        make.height().equalTo(sp(73));
    });
    authorInfoView()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The 0.5 sp offset leaves a thin gap between blocks.
        make.top().equalTo(layout::bottom(headBackView())).offset(sp(0.5));
        make.left().right().equalTo(main);
        make.height().equalTo(sp(70));
    });
    // The grid is as high as its rows, however many pills a row the width holds, and the block
    // ends 27 sp below it.
    auto grid = moneysView();
    // The layout is laid out with the screen-width bounds and 18 sp side insets. If four pills fit
    // a row, the 8 items make two rows, 30 + 15 + 30 = 75 sp, so the block is 118 + 75 + 27 = 220
    // sp high.
    myLayouts()->prepare({numberOfItemsInSection(*grid, 0)}, grid->bounds().size,
                         grid->contentInset());
    ui::Rect gridFrame = grid->frame();
    gridFrame.size.height = myLayouts()->contentSize().height;
    grid->setFrame(gridFrame);
    amountOfMoneyView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(authorInfoView())).offset(sp(0.5));
        make.left().right().equalTo(main);
        make.height().equalTo(gridFrame.maxY() + sp(27));
    });
    thanksView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(amountOfMoneyView()).offset(sp(27));
        make.left().equalTo(amountOfMoneyView()).offset(sp(16));
        make.right().equalTo(amountOfMoneyView()).offset(-sp(16));
        make.height().equalTo(sp(63));
    });
}

// The section is ignored; there is one list of amounts.
int QRVArticleGratuityVC::numberOfItemsInSection(ui::CollectionView&, int) {
    return static_cast<int>(dataArr_.size());
}

std::shared_ptr<ui::CollectionViewCell>
QRVArticleGratuityVC::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                             ui::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<QRVMoneyCollectionCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kMoneyCell, indexPath));
    const auto item = static_cast<std::size_t>(indexPath.item());
    auto label = cell->titleLab();
    label->setText(dataArr_[item]);
    // Both colours are set on every call, so a reused cell doesn't keep the custom amount's
    // white-on-grey look.
    const bool last = item + 1 == dataArr_.size();
    label->setTextColor(last ? ui::Color::white() : Style::darkText);
    label->setBackgroundColor(last ? Style::secondaryText : ui::Color::clear());
    return cell;
}
