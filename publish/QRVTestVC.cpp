#include "publish/QRVTestVC.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kits/PhotoPicker.h"
#include "platform/reactive/ControlSignals.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

// A block's height while its text fits the resting text area.
double blockHeight() {
    return sp(294);
}

} // namespace

std::shared_ptr<ui::ScrollView> QRVTestVC::mysc() {
    if (!mysc_) {
        mysc_ = std::make_shared<ui::ScrollView>();
        mysc_->setBackgroundColor(Style::pageBackground);
    }
    return mysc_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVTestVC::bottomToolBar() {
    if (!bottomToolBar_) {
        bottomToolBar_ = QRVPayOrTabbarView::create();
        bottomToolBar_->leftLab()->setHidden(true);
        bottomToolBar_->leftBtn()->setHidden(true);
        bottomToolBar_->rightBtn()->setTitle("保存", ui::ControlStateNormal);
    }
    return bottomToolBar_;
}

std::shared_ptr<ui::Button> QRVTestVC::addImageBtn() {
    if (!addImageBtn_) {
        addImageBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        addImageBtn_->setImage(ui::Image::named("button_upload_cover"), ui::ControlStateNormal);
        addImageBtn_->addTarget(this, &QRVTestVC::imageBtns, ui::ControlEventTouchUpInside);
    }
    return addImageBtn_;
}

std::shared_ptr<ui::ImageView> QRVTestVC::promptImageView() {
    if (!promptImageView_) {
        promptImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("prompt_picture"));
    }
    return promptImageView_;
}

std::shared_ptr<QRVAlertView> QRVTestVC::alertViews() {
    if (!alertViews_) {
        alertViews_ = QRVAlertView::initWithContentText(
            "您还有未选择的图片，请先完成选择才能继续添加。", std::nullopt, "确定");
        alertViews_->setRightBlock([] {});
    }
    return alertViews_;
}

void QRVTestVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("填写内容");
    viewsArr_.clear();
    choseImageArr_.clear();
    mainView()->addSubview(mysc());
    mainView()->addSubview(bottomToolBar());
    bottomToolBar()->addSubview(addImageBtn());
    bottomToolBar()->addSubview(promptImageView());
    layoutConstraints();
    addContentViews();
}

void QRVTestVC::layoutConstraints() {
    bottomToolBar()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(mainView());
        make.height().equalTo(sp(64));
    });
    mysc()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(mainView());
        make.bottom().equalTo(layout::top(bottomToolBar()));
    });
    addImageBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(bottomToolBar()).offset(sp(20));
        make.centerY().equalTo(bottomToolBar());
        make.size().equalTo(ui::Size{sp(24), sp(24)});
    });
    promptImageView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(layout::right(addImageBtn())).offset(sp(11));
        make.centerY().equalTo(bottomToolBar());
        make.size().equalTo(ui::Size{sp(90), sp(35)});
    });
}

void QRVTestVC::addContentViews() {
    ++priorityNum_;
    auto block = QRVTestView::create();
    block->setCell_row(contentViewNum_);
    auto weak = weakSelf<QRVTestVC>();
    std::weak_ptr<QRVTestView> weakBlock = block;
    block->returnCellTag([weak](std::int64_t row) {
        if (auto self = weak.lock()) {
            self->selectViews_ = row;
        }
    });
    block->returnCellText([](const std::optional<std::string>&) {});
    const std::size_t index = viewsArr_.size();
    block->returnCellHight([weak, index](double overflow) {
        if (auto self = weak.lock()) {
            self->resizeBlock(index, overflow);
        }
    });
    reactive::controlEvents(block->commentImageViewBtn(), ui::ControlEventTouchUpInside)
        .subscribe([weak, weakBlock](const std::shared_ptr<ui::Control>&) {
            auto self = weak.lock();
            auto tapped = weakBlock.lock();
            if (self && tapped) {
                self->pickPhotoForBlock(tapped);
            }
        })
        .disposedBy(block->disposables());

    mysc()->addSubview(block);
    if (index > 0) {
        placeBlock(index - 1, false);
    }
    viewsArr_.push_back(block);
    overflows_.push_back(0);
    lastTestView_ = block;
    placeBlock(index, true);

    foundation::dispatchAfter(kScrollDelay, [weak] {
        if (auto self = weak.lock()) {
            self->scrollToBottom();
        }
    });
}

void QRVTestVC::placeBlock(std::size_t index, bool newest) {
    auto above = index > 0 ? viewsArr_[index - 1] : nullptr;
    viewsArr_[index]->remakeConstraints([&](layout::ConstraintMaker& make) {
        if (above) {
            make.top().equalTo(layout::bottom(above));
        } else {
            make.top().equalTo(mysc());
        }
        make.left().equalTo(mysc());
        make.width().equalTo(mysc());
        make.height().equalTo(blockHeight() + overflows_[index]);
        if (newest) {
            make.bottom().equalTo(mysc());
        }
    });
}

void QRVTestVC::scrollToBottom() {
    view()->layoutIfNeeded();
    auto scroll = mysc();
    const double overflow = scroll->contentSize().height - scroll->bounds().height();
    if (overflow > 0) {
        scroll->setContentOffset({0, overflow}, true);
    }
}

void QRVTestVC::imageBtns() {
    ++contentViewNum_;
    if (static_cast<std::int64_t>(choseImageArr_.size()) <= contentViewNum_ - 1) {
        --contentViewNum_;
        alertViews()->show();
        return;
    }
    addContentViews();
}

void QRVTestVC::pickPhotoForBlock(const std::shared_ptr<QRVTestView>& block) {
    auto picker = kits::PhotoPicker::create(1);
    auto weak = weakSelf<QRVTestVC>();
    std::weak_ptr<QRVTestView> weakBlock = block;
    picker->setDidFinishPickingPhotosHandle(
        [weak, weakBlock](const std::vector<std::shared_ptr<ui::Image>>& photos,
                          const std::vector<kits::PhotoAsset>&) {
            auto self = weak.lock();
            auto picked = weakBlock.lock();
            if (self && picked && !photos.empty()) {
                self->setPhoto(*picked, photos.front());
            }
        });
    presentViewController(picker, true);
}

void QRVTestVC::setPhoto(QRVTestView& block, std::shared_ptr<ui::Image> photo) {
    auto button = block.commentImageViewBtn();
    button->photoImageView()->setHidden(false);
    button->addPhotoView()->setHidden(true);
    button->photoImageView()->setImage(photo);
    const auto index = static_cast<std::size_t>(block.cell_row());
    if (index < choseImageArr_.size()) {
        choseImageArr_[index] = std::move(photo);
    } else {
        choseImageArr_.push_back(std::move(photo));
    }
}

void QRVTestVC::resizeBlock(std::size_t index, double overflow) {
    cellHights_ = overflow;
    if (overflows_[index] == overflow) {
        return;
    }
    overflows_[index] = overflow;
    viewsArr_[index]->updateConstraints(
        [&](layout::ConstraintMaker& make) { make.height().equalTo(blockHeight() + overflow); });
    auto root = view();
    ui::animate(kResizeDuration, [&] { root->layoutIfNeeded(); });
}
