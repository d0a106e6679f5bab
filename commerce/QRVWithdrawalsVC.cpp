/*
 * Builds the withdrawal form inside a scroll view, with a fixed confirm bar below it. From top to
 * bottom the scroll view holds: the shared balance band, three tappable rows (amount, WeChat
 * account, and the same account again), a square coloured picture, and two multi-line notes. Each
 * view is created lazily by its getter. viewDidLoad adds every view to its parent before
 * layoutConstraints chains them vertically. Tapping a row reaches tapBtns through formRow's
 * target, and the amount field switches font as its text changes.
 */
#include "commerce/QRVWithdrawalsVC.h"

#include "commerce/BalanceBand.h"
#include "commerce/TextLabel.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/TextSignals.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UIImageColor.h"
#include "shell/widgets/UILabelChangeLine.h"

namespace {

// Serves both as the amount field's hint and as the text the font switch treats as empty.
const char* const kAmountPlaceholder = "请输入提现金额";

} // namespace

std::shared_ptr<ui::ScrollView> QRVWithdrawalsVC::myScView() {
    if (!myScView_) {
        myScView_ = std::make_shared<ui::ScrollView>();
        myScView_->setShowsVerticalScrollIndicator(false);
    }
    return myScView_;
}

std::shared_ptr<ui::View> QRVWithdrawalsVC::priceView() {
    if (!priceView_) {
        priceView_ = BalanceBand::band();
    }
    return priceView_;
}

std::shared_ptr<ui::Label> QRVWithdrawalsVC::priceLab() {
    if (!priceLab_) {
        priceLab_ = BalanceBand::balanceLabel();
    }
    return priceLab_;
}

std::shared_ptr<ui::View> QRVWithdrawalsVC::btnsView() {
    if (!btnsView_) {
        btnsView_ = std::make_shared<ui::View>();
        btnsView_->setBackgroundColor(Style::pageBackground);
    }
    return btnsView_;
}

std::shared_ptr<QRVLabAndTextBtn> QRVWithdrawalsVC::formRow(const std::string& title,
                                                            const std::string& details) {
    auto row = QRVLabAndTextBtn::initWithTitle(title, details);
    // Every row made here sends its touch-up to tapBtns. That is how tapping anywhere on a row
    // focuses its field.
    row->addTarget(this, &QRVWithdrawalsVC::tapBtns, ui::ControlEventTouchUpInside);
    return row;
}

std::shared_ptr<QRVLabAndTextBtn> QRVWithdrawalsVC::moneyBtn() {
    if (!moneyBtn_) {
        moneyBtn_ = formRow("提现金额", kAmountPlaceholder);
        auto field = moneyBtn_->detailsTf();
        field->setTextColor(Style::moneyText);
        // A number pad only; the text is not otherwise restricted here.
        field->setKeyboardType(ui::KeyboardType::NumberPad);
        // The placeholder shows small, typed digits large.
        std::weak_ptr<ui::TextField> weakField = field;
        reactive::textSignal(field)
            .subscribe([weakField](const std::string& text) {
                if (auto tf = weakField.lock()) {
                    // Text equal to the placeholder also counts as empty, so that string is never
                    // shown in the large entry font.
                    const bool empty = text.empty() || text == kAmountPlaceholder;
                    tf->setFont(empty ? Style::captionFont() : Style::entryFont());
                }
            })
            .disposedBy(disposables());
    }
    return moneyBtn_;
}

std::shared_ptr<QRVLabAndTextBtn> QRVWithdrawalsVC::wechatBtn() {
    if (!wechatBtn_) {
        // The title doubles as the details text.
        wechatBtn_ = formRow("提现微信号", "提现微信号");
    }
    return wechatBtn_;
}

std::shared_ptr<QRVLabAndTextBtn> QRVWithdrawalsVC::confirmBtn() {
    if (!confirmBtn_) {
        confirmBtn_ = formRow("确认微信号", "确认微信号");
    }
    return confirmBtn_;
}

std::shared_ptr<ui::ImageView> QRVWithdrawalsVC::QRCodeView() {
    if (!QRCodeView_) {
        // The picture is an image built from the accent colour, shown at sp(139) square by
        // layoutConstraints.
        QRCodeView_ = std::make_shared<ui::ImageView>(UIImageColor::imageWithColor(Style::accent));
    }
    return QRCodeView_;
}

std::shared_ptr<ui::View> QRVWithdrawalsVC::wechatInfoView() {
    if (!wechatInfoView_) {
        wechatInfoView_ = std::make_shared<ui::View>();
    }
    return wechatInfoView_;
}

std::shared_ptr<ui::Label> QRVWithdrawalsVC::wechatNum() {
    if (!wechatNum_) {
        // With 0 lines, TextLabel::make lets the label wrap to as many lines as it needs. The
        // embedded newline gives two lines here.
        wechatNum_ = TextLabel::make("快速提现请加微信号\nqinglanhelp", Style::nameFont(),
                                     Style::secondaryText, 0);
    }
    return wechatNum_;
}

std::shared_ptr<ui::Label> QRVWithdrawalsVC::remakLab() {
    if (!remakLab_) {
        // Three lines, split at the two newlines.
        remakLab_ = TextLabel::make("请确认收款账号\n因账号填写错误引起的资金损失\n本APP不承担责任",
                                    Style::captionFont(), Style::secondaryText, 0);
    }
    return remakLab_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVWithdrawalsVC::bottomBarView() {
    if (!bottomBarView_) {
        bottomBarView_ = QRVPayOrTabbarView::create();
        // Only the right button shows; the left label and left button are hidden.
        bottomBarView_->rightBtn()->setTitle("确定", ui::ControlStateNormal);
        bottomBarView_->leftLab()->setHidden(true);
        bottomBarView_->leftBtn()->setHidden(true);
    }
    return bottomBarView_;
}

void QRVWithdrawalsVC::tapBtns(ui::Control& sender) {
    // A sender that is not a QRVLabAndTextBtn is ignored. Only rows made by formRow are wired
    // here.
    if (auto row = dynamic_cast<QRVLabAndTextBtn*>(&sender)) {
        row->detailsTf()->becomeFirstResponder();
    }
}

void QRVWithdrawalsVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("提现");
    mainView()->addSubview(myScView());
    // The band, the rows, the picture and the info view scroll. The bar is added to mainView, so
    // it stays fixed.
    myScView()->addSubview(priceView());
    priceView()->addSubview(priceLab());
    myScView()->addSubview(btnsView());
    btnsView()->addSubview(moneyBtn());
    btnsView()->addSubview(wechatBtn());
    btnsView()->addSubview(confirmBtn());
    myScView()->addSubview(QRCodeView());
    myScView()->addSubview(wechatInfoView());
    wechatInfoView()->addSubview(wechatNum());
    wechatInfoView()->addSubview(remakLab());
    mainView()->addSubview(bottomBarView());
    layoutConstraints();
    // Sets sp(5) between the lines of the two-line WeChat note.
    UILabelChangeLine::changeLineSpaceForLabel(wechatNum(), sp(5));
}

void QRVWithdrawalsVC::layoutConstraints() {
    auto main = mainView();
    myScView()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The bottom inset equals the bar's sp(63) height, so the scroll view ends where the bar
        // begins.
        make.edges().equalTo(main).insets({0, 0, sp(63), 0});
    });
    priceView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(myScView());
        // Widths come from main rather than the scroll view, whose edges do not fix its content's
        // width.
        make.left().right().equalTo(main);
        make.height().equalTo(sp(113));
    });
    BalanceBand::placeBalance(priceLab(), priceView());
    btnsView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(priceView()));
        make.left().right().equalTo(main);
        // The box behind the three rows; sp(0.5) gaps between rows leave its background showing
        // between them.
        make.height().equalTo(sp(147.5));
    });
    moneyBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The bottom of priceView is also btnsView's top, so the first row starts at the top of
        // the box.
        make.top().equalTo(layout::bottom(priceView()));
        make.left().right().equalTo(btnsView());
        make.height().equalTo(sp(49));
    });
    wechatBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(moneyBtn())).offset(sp(0.5));
        make.left().right().equalTo(btnsView());
        // Height matches moneyBtn, so changing sp(49) resizes all three rows.
        make.height().equalTo(moneyBtn());
    });
    confirmBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(wechatBtn())).offset(sp(0.5));
        make.left().right().equalTo(btnsView());
        make.height().equalTo(moneyBtn());
    });
    QRCodeView()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The picture sits sp(28) below the rows and sp(17) from the left edge.
        make.top().equalTo(layout::bottom(btnsView())).offset(sp(28));
        make.left().equalTo(main).offset(sp(17));
        make.size().equalTo(ui::Size{sp(139), sp(139)});
    });
    wechatInfoView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(QRCodeView())).offset(sp(12));
        make.left().equalTo(main).offset(sp(17));
        // A negative offset on the right edge keeps the notes sp(19) inside main's right edge.
        make.right().equalTo(main).offset(-sp(19));
        // Ties the chain of views, from priceView down, to the scroll view's bottom. Their stacked
        // heights then reach from its top to its bottom.
        make.bottom().equalTo(myScView()).offset(-sp(2));
    });
    wechatNum()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(wechatInfoView());
    });
    remakLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(wechatNum())).offset(sp(12));
        make.left().right().equalTo(wechatInfoView());
        // The info view's height becomes wechatNum's height + sp(12) + remakLab's height + sp(2).
        make.bottom().equalTo(wechatInfoView()).offset(-sp(2));
    });
    bottomBarView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(main);
        make.height().equalTo(sp(63));
    });
}
