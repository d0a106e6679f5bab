/*
 * Builds one wallet row: a white card button with a title, a details line and a time stacked at
 * the left and an amount at the right, set 1 point below the top of the cell. initWithStyle clears
 * the backgrounds, adds the subviews and then constrains them, since the constraints refer to
 * views that must already be in the card. The labels show fixed sample text. A tap on the card
 * passes the cell's model to its delegate.
 */
#include "commerce/QRVWalletCell.h"

#include "commerce/TextLabel.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

// The grey line above each card, in points on every screen width.
constexpr double kTopLine = 1;

} // namespace

// Builds no subviews; initWithStyle is the path that also builds the card.
QRVWalletCell::QRVWalletCell(foundation::Passkey<QRVWalletCell>, ui::TableViewCellStyle style,
                             std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

std::shared_ptr<QRVWalletCell> QRVWalletCell::initWithStyle(ui::TableViewCellStyle style,
                                                            const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QRVWalletCell>(foundation::Passkey<QRVWalletCell>{}, style,
                                                reuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // With both backgrounds clear, whatever lies behind the cell shows in the 1-point strip above
    // the card.
    cell->contentView()->setBackgroundColor(ui::Color::clear());
    cell->setBackgroundColor(ui::Color::clear());
    // createView must run before addAutoLayout, whose constraints tie the labels to the card and
    // the card to contentView.
    cell->createView();
    cell->addAutoLayout();
    cell->bindReactive();
    return cell;
}

std::shared_ptr<ui::Button> QRVWalletCell::supBtn() {
    if (!supBtn_) {
        supBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        supBtn_->setBackgroundColor(ui::Color::white());
        // The whole card is the tap target, and the cell itself receives the event.
        supBtn_->addTarget(this, &QRVWalletCell::toDetails, ui::ControlEventTouchUpInside);
    }
    return supBtn_;
}

std::shared_ptr<ui::Label> QRVWalletCell::wallet_titleLab() {
    if (!titleLab_) {
        titleLab_ = TextLabel::make("这是标题", Style::buttonFont(), Style::darkText);
    }
    return titleLab_;
}

std::shared_ptr<ui::Label> QRVWalletCell::wallet_detailsLab() {
    if (!detailsLab_) {
        detailsLab_ = TextLabel::make("这是商品的详情可能会有很多内容，一行可能显示不完",
                                      Style::noteFont(), Style::secondaryText);
        // The card is lower than the three lines with their gaps: the details line gives way,
        // drawn centred on what is left, while the title and the time keep their heights.
        detailsLab_->setContentCompressionResistancePriority(ui::priority::defaultHigh - 1,
                                                             ui::Axis::Vertical);
    }
    return detailsLab_;
}

std::shared_ptr<ui::Label> QRVWalletCell::wallet_timeLab() {
    if (!timeLab_) {
        timeLab_ = TextLabel::make("2017/05/02 10:23", Style::noteFont(), Style::darkText);
    }
    return timeLab_;
}

std::shared_ptr<ui::Label> QRVWalletCell::wallet_priceLab() {
    if (!priceLab_) {
        priceLab_ = TextLabel::make("+550.00", Style::amountFont(), Style::accent);
        priceLab_->setTextAlignment(ui::TextAlignment::Right);
    }
    return priceLab_;
}

void QRVWalletCell::toDetails() {
    if (auto listener = delegate()) {
        // The model is passed as it is, null if setModel was never called.
        listener->clickWalletCellWithId(model_);
    }
}

void QRVWalletCell::createView() {
    contentView()->addSubview(supBtn());
    supBtn()->addSubview(wallet_titleLab());
    supBtn()->addSubview(wallet_detailsLab());
    supBtn()->addSubview(wallet_timeLab());
    supBtn()->addSubview(wallet_priceLab());
}

void QRVWalletCell::addAutoLayout() {
    // Read once when the cell is built, so the column widths stay fixed even if the cell's width
    // later changes. Example: on a 375-wide screen the two columns meet at 262.5.
    const double screenWidth = ui::Screen::main().bounds().width();
    // The title column ends where the amount column begins, at 0.7 of the screen width.
    const double columnWidth = 0.7 * screenWidth - sp(20);
    const double priceWidth = 0.3 * screenWidth - sp(20);
    auto card = supBtn();
    card->makeConstraints([&](layout::ConstraintMaker& make) {
        make.edges().equalTo(contentView()).insets({kTopLine, 0, 0, 0});
    });
    wallet_titleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(card).offset(sp(20));
        make.left().equalTo(card).offset(sp(20));
        make.width().equalTo(columnWidth);
    });
    wallet_detailsLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(wallet_titleLab())).offset(sp(7));
        make.left().equalTo(card).offset(sp(20));
        make.width().equalTo(layout::width(wallet_titleLab()));
    });
    wallet_timeLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(wallet_detailsLab())).offset(sp(8));
        // The stack is pinned at both ends: 20 above the title, gaps of 7 and 8 between the lines,
        // and 20 below the time, all within the card's height.
        make.bottom().equalTo(card).offset(-sp(20));
        make.left().equalTo(card).offset(sp(20));
        make.width().equalTo(layout::width(wallet_titleLab()));
    });
    wallet_priceLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The amount fills the card's full height, ending 20 from its right edge.
        make.top().bottom().equalTo(card);
        make.right().equalTo(card).offset(-sp(20));
        make.width().equalTo(priceWidth);
    });
}
