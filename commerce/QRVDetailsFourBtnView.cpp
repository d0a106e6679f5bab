/*
 * Builds a row of equal-width buttons from titles and image names. Each button's tag is its index,
 * and every tap goes to topBtn. topBtn hands the sender to the delegate, which can read the tag to
 * tell the buttons apart.
 */
#include "commerce/QRVDetailsFourBtnView.h"

#include "platform/ui/layout/ConstraintMaker.h"

std::shared_ptr<QRVDetailsFourBtnView>
QRVDetailsFourBtnView::initFourWithTitleArr(const std::vector<std::string>& titleArr,
                                            const std::vector<std::string>& imgStrArr) {
    auto row =
        std::make_shared<QRVDetailsFourBtnView>(foundation::Passkey<QRVDetailsFourBtnView>{});
    row->subsLayoutConstraintsWithTitleArr(titleArr, imgStrArr);
    return row;
}

void QRVDetailsFourBtnView::subsLayoutConstraintsWithTitleArr(
    const std::vector<std::string>& titleArr, const std::vector<std::string>& imgStrArr) {
    for (std::size_t i = 0; i < titleArr.size(); ++i) {
        auto button =
            QRVSmartBtn::initWithTitle(titleArr[i], i < imgStrArr.size() ? imgStrArr[i] : "");
        button->setTag(static_cast<int>(i));
        button->addTarget(this, &QRVDetailsFourBtnView::topBtn, ui::ControlEventTouchUpInside);
        btnArr_.push_back(button);
    }
    // shared_from_this relies on the shared_ptr made in initFourWithTitleArr. An empty title list
    // adds nothing.
    makeEqualWidthViews(btnArr_, shared_from_this(), 0, 0);
}

void QRVDetailsFourBtnView::makeEqualWidthViews(
    const std::vector<std::shared_ptr<QRVSmartBtn>>& views,
    const std::shared_ptr<ui::View>& containerView, double LRpadding, double viewPadding) {
    std::shared_ptr<ui::View> previous;
    for (const auto& view : views) {
        containerView->addSubview(view);
        view->makeConstraints([&](layout::ConstraintMaker& make) {
            make.top().bottom().equalTo(containerView);
            if (previous) {
                make.left().equalTo(layout::right(previous)).offset(viewPadding);
                // Each width equals the one before, and the last right edge meets the container,
                // so n buttons split the width evenly. For example, four buttons in 320 sp with no
                // padding are 80 sp each.
                make.width().equalTo(previous);
            } else {
                make.left().equalTo(containerView).offset(LRpadding);
            }
        });
        previous = view;
    }
    if (previous) {
        previous->makeConstraints(
            [&](layout::ConstraintMaker& make) { make.right().equalTo(containerView); });
    }
}

void QRVDetailsFourBtnView::topBtn(ui::Button& sender) {
    // The delegate is held weakly. If it is gone, the tap is dropped.
    if (auto listener = delegate_.lock()) {
        listener->fourBtnViewClickBtn(sender);
    }
}
