/*
 * Builds a centred row of three QRVSmartBtn buttons on a white panel that fills the view. The
 * factory stores the title and icon lists, and addSubviews then creates each button on first use
 * through its getter. Each button is tagged with its position, 0, 1 or 2, and wired to topBtn,
 * which hands the tapped button to the delegate. The middle button is placed first, and the side
 * buttons copy its size and centre.
 */
#include "shell/widgets/QRVDetailsThreeBtnView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"

namespace {

// Returns the entry at index, or an empty string past the end, so a two-entry list gives button 2
// an empty title or icon name.
std::string entry(const std::vector<std::string>& values, std::size_t index) {
    return index < values.size() ? values[index] : std::string();
}

} // namespace

QRVDetailsThreeBtnView::QRVDetailsThreeBtnView(foundation::Passkey<QRVDetailsThreeBtnView>,
                                               std::vector<std::string> titleArr,
                                               std::vector<std::string> imgStrArr)
    : titleArr_(std::move(titleArr)), imgStrArr_(std::move(imgStrArr)) {}

std::shared_ptr<QRVDetailsThreeBtnView>
QRVDetailsThreeBtnView::initThreeWithTitleArr(const std::vector<std::string>& titleArr,
                                              const std::vector<std::string>& imgStrArr) {
    // shared_from_this in addSubviews needs the row to be owned by a shared_ptr already, so the
    // row is laid out only after make_shared.
    auto row = std::make_shared<QRVDetailsThreeBtnView>(
        foundation::Passkey<QRVDetailsThreeBtnView>(), titleArr, imgStrArr);
    row->addSubviews();
    return row;
}

std::shared_ptr<ui::View> QRVDetailsThreeBtnView::btnsView() {
    if (!btnsView_) {
        btnsView_ = std::make_shared<ui::View>();
        btnsView_->setBackgroundColor(ui::Color::white());
    }
    return btnsView_;
}

std::shared_ptr<QRVSmartBtn> QRVDetailsThreeBtnView::leftBtn() {
    if (!leftBtn_) {
        leftBtn_ = makeBtn(0);
    }
    return leftBtn_;
}

std::shared_ptr<QRVSmartBtn> QRVDetailsThreeBtnView::midBtn() {
    if (!midBtn_) {
        midBtn_ = makeBtn(1);
    }
    return midBtn_;
}

std::shared_ptr<QRVSmartBtn> QRVDetailsThreeBtnView::rightBtn() {
    if (!rightBtn_) {
        rightBtn_ = makeBtn(2);
    }
    return rightBtn_;
}

std::shared_ptr<QRVSmartBtn> QRVDetailsThreeBtnView::makeBtn(std::size_t index) {
    auto button = QRVSmartBtn::initWithTitle(entry(titleArr_, index), entry(imgStrArr_, index));
    // The tag is the position, so the delegate can tell left (0), middle (1) and right (2) apart.
    button->setTag(static_cast<int>(index));
    button->addTarget(this, &QRVDetailsThreeBtnView::topBtn, ui::ControlEventTouchUpInside);
    return button;
}

void QRVDetailsThreeBtnView::topBtn(QRVSmartBtn& sender) {
    if (auto receiver = delegate()) {
        receiver->threeBtnViewClickBtn(sender.sharedSelf<QRVSmartBtn>());
    }
}

void QRVDetailsThreeBtnView::addSubviews() {
    addSubview(btnsView());
    btnsView()->addSubview(midBtn());
    btnsView()->addSubview(leftBtn());
    btnsView()->addSubview(rightBtn());

    auto self = shared_from_this();
    btnsView()->makeConstraints([&](layout::ConstraintMaker& make) { make.edges().equalTo(self); });
    midBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        // Each button is a quarter of the screen width, for example 93.75 on a 375-wide screen,
        // and the side buttons sit sp(5) off the middle one's edges.
        make.width().equalTo(ui::Screen::main().bounds().width() * 0.25);
        make.height().equalTo(sp(112));
        make.top().equalTo(btnsView()).offset(sp(10));
        make.centerX().equalTo(btnsView());
    });
    leftBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.width().height().centerY().equalTo(midBtn());
        make.right().equalTo(layout::left(midBtn())).offset(-sp(5));
    });
    rightBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.width().height().centerY().equalTo(midBtn());
        make.left().equalTo(layout::right(midBtn())).offset(sp(5));
    });
}
