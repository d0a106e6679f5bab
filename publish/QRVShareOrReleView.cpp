/*
 * Builds the publish menu sheet. A grey background view fills the sheet and holds a white 243 sp
 * panel at the top with six entry buttons, and a white 60 sp strip at the bottom with a round
 * close button. create builds the sheet through a passkey and then adds the subviews before making
 * constraints, because the constraints refer to the sheet and to sibling entries. The entries
 * carry tags 111 to 116 in order, and the close button carries 117. Every tap goes to topBtns,
 * which hands only the tag to the weakly held delegate. setModels replaces the built-in captions
 * and icons by position.
 */
#include "publish/QRVShareOrReleView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<QRVShareOrReleView> QRVShareOrReleView::create() {
    // The passkey argument limits construction to this class, so callers go through create and
    // receive a sheet that is already wired and laid out.
    auto sheet = std::make_shared<QRVShareOrReleView>(foundation::Passkey<QRVShareOrReleView>());
    sheet->setBackgroundColor(Style::sheetBackground);
    // Subviews are added first, because the constraints made next refer to them and to the sheet
    // itself.
    sheet->addSubViews();
    sheet->supLayoutConstraints();
    return sheet;
}

std::shared_ptr<ui::View> QRVShareOrReleView::shaOrReleView() {
    // Like every getter here, this one creates the view once and then returns the same view.
    if (!shaOrReleView_) {
        shaOrReleView_ = std::make_shared<ui::View>();
        shaOrReleView_->setBackgroundColor(Style::sheetBackground);
    }
    return shaOrReleView_;
}

std::shared_ptr<ui::View> QRVShareOrReleView::btnsView() {
    if (!btnsView_) {
        btnsView_ = std::make_shared<ui::View>();
        btnsView_->setBackgroundColor(ui::Color::white());
    }
    return btnsView_;
}

std::shared_ptr<QRVMineSmartBtn> QRVShareOrReleView::entry(const char* title, const char* icon,
                                                           int tag) {
    auto button = QRVMineSmartBtn::initWithTitle(title, icon);
    button->setTag(tag);
    button->addTarget(this, &QRVShareOrReleView::topBtns, ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<QRVMineSmartBtn> QRVShareOrReleView::recommendBtn() {
    if (!recommendBtn_) {
        recommendBtn_ = entry("头条文章", "tab_release_article", 111);
    }
    return recommendBtn_;
}

std::shared_ptr<QRVMineSmartBtn> QRVShareOrReleView::discovererBtn() {
    if (!discovererBtn_) {
        discovererBtn_ = entry("我有发现", "tab_release_find", 112);
    }
    return discovererBtn_;
}

std::shared_ptr<QRVMineSmartBtn> QRVShareOrReleView::storeBtn() {
    if (!storeBtn_) {
        storeBtn_ = entry("店铺和去处", "tab_releasr_shop", 113);
    }
    return storeBtn_;
}

std::shared_ptr<QRVMineSmartBtn> QRVShareOrReleView::dearestBtn() {
    if (!dearestBtn_) {
        dearestBtn_ = entry("我有好货", "tab_release_commodity", 114);
    }
    return dearestBtn_;
}

std::shared_ptr<QRVMineSmartBtn> QRVShareOrReleView::serviceBtn() {
    if (!serviceBtn_) {
        serviceBtn_ = entry("提供服务", "tab_release_service", 115);
    }
    return serviceBtn_;
}

std::shared_ptr<QRVMineSmartBtn> QRVShareOrReleView::sayBtn() {
    if (!sayBtn_) {
        sayBtn_ = entry("写说说", "tab_release_say", 116);
    }
    return sayBtn_;
}

std::shared_ptr<ui::View> QRVShareOrReleView::bottomView() {
    if (!bottomView_) {
        bottomView_ = std::make_shared<ui::View>();
        bottomView_->setBackgroundColor(ui::Color::white());
    }
    return bottomView_;
}

std::shared_ptr<ui::Button> QRVShareOrReleView::closeBtn() {
    if (!closeBtn_) {
        closeBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        // Tag 117 sets the close button apart from the six entries, so the delegate sees closing
        // as one more tag.
        closeBtn_->setTag(117);
        closeBtn_->setBackgroundImage(ui::Image::named("button_close"), ui::ControlStateNormal);
        // A radius of 15 on the 30 sp square set in supLayoutConstraints makes the button round.
        closeBtn_->setCornerRadius(sp(15));
        closeBtn_->setClipsToBounds(true);
        closeBtn_->addTarget(this, &QRVShareOrReleView::topBtns, ui::ControlEventTouchUpInside);
    }
    return closeBtn_;
}

std::vector<std::shared_ptr<QRVMineSmartBtn>> QRVShareOrReleView::entries() {
    // This order defines first to sixth for both the layout loop and setModels. It matches tags
    // 111 to 116.
    return {recommendBtn(), discovererBtn(), storeBtn(), dearestBtn(), serviceBtn(), sayBtn()};
}

void QRVShareOrReleView::addSubViews() {
    addSubview(shaOrReleView());
    shaOrReleView()->addSubview(btnsView());
    for (const auto& button : entries()) {
        btnsView()->addSubview(button);
    }
    shaOrReleView()->addSubview(bottomView());
    bottomView()->addSubview(closeBtn());
}

void QRVShareOrReleView::supLayoutConstraints() {
    // Calling shared_from_this requires the sheet to be owned by a shared_ptr, which create
    // ensures.
    auto self = shared_from_this();
    shaOrReleView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(self); });
    btnsView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().top().equalTo(self);
        // The panel is 243 sp tall. Two rows of 104 sp take 208 sp, which leaves 35 sp of white
        // below the second row.
        make.height().equalTo(sp(243));
    });
    // Three entries fill the width: a third of the screen each, two rows from the top.
    auto first = recommendBtn();
    first->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().equalTo(self);
        make.height().equalTo(sp(104));
        // The width is a third of the main screen, not of the sheet. On a 375-point-wide screen,
        // for example, each entry is 125 points wide.
        make.width().equalTo(ui::Screen::main().bounds().width() / 3);
    });
    const auto row = entries();
    // Starting from the second entry, i = 1 and 2 sit to the right of entries 0 and 1. i = 3 drops
    // under the first entry at the left edge, and i = 4 and 5 follow to its right.
    for (std::size_t i = 1; i < row.size(); ++i) {
        row[i]->makeConstraints([&](layout::ConstraintMaker& make) {
            if (i % 3 == 0) {
                make.top().equalTo(layout::bottom(first));
                make.left().equalTo(self);
            } else {
                // Sharing the previous entry's vertical centre keeps each row level without
                // pinning tops again.
                make.centerY().equalTo(layout::centerY(row[i - 1]));
                make.left().equalTo(layout::right(row[i - 1]));
            }
            // Every entry copies the first entry's size, so the third-of-screen width applies to
            // all six.
            make.width().height().equalTo(first);
        });
    }
    bottomView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(sp(60));
    });
    // The close button sits centred in the bottom strip at 30 by 30 sp.
    closeBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.center().equalTo(bottomView());
        make.width().height().equalTo(sp(30));
    });
}

void QRVShareOrReleView::topBtns(ui::Control& sender) {
    // Without a live delegate the tap is ignored. The sheet never navigates or closes itself.
    if (auto target = delegate()) {
        target->btnsClick(sender.tag());
    }
}

void QRVShareOrReleView::setModels(const QRVShareOrReleModel& model) {
    models_ = model;
    // Pointers to the model's fields, listed in the same order as entries(). Both lists have six
    // items, so index i pairs a caption and an icon with the i-th entry.
    const std::string* titles[] = {&model.fist_title,   &model.second_title, &model.third_title,
                                   &model.fourth_title, &model.fifth_title,  &model.sixth_title};
    const std::string* images[] = {&model.fist_image,   &model.second_image, &model.third_image,
                                   &model.fourth_image, &model.fifth_iamge,  &model.sixth_image};
    const auto row = entries();
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i]->typeLab()->setText(*titles[i]);
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
        // The icon strings are bundle image names, looked up through Image::named, not file paths.
        row[i]->icoImg()->setImage(ui::Image::named(*images[i]));
    }
}
