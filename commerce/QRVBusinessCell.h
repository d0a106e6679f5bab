#pragma once

#include "commerce/QRVCommodityOrServiceView.h"
#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "shell/widgets/QRVBusinessBaseCell.h"
#include "shell/widgets/QRVPayOrTabbarView.h"
#include "shell/widgets/QRVTitleAndIcoView.h"

#include <memory>
#include <string>

// An order card of the sold and bought lists under an 8 sp grey gap: the author header, the
// commodity and a bar with the order's state, "取消" and "付款". A tap on the card or on its
// headers is reported to the delegate; the bar's buttons keep their taps.
class QRVBusinessCell : public QRVBusinessBaseCell {
public:
    QRVBusinessCell(foundation::Passkey<QRVBusinessCell>, ui::TableViewCellStyle style,
                    std::string reuseIdentifier);
    // A card built for rows 232 sp high, without a selection highlight.
    static std::shared_ptr<QRVBusinessCell> initWithStyle(ui::TableViewCellStyle style,
                                                          const std::string& reuseIdentifier);
    std::string className() const override { return "QRVBusinessCell"; }

    std::shared_ptr<ui::Button> supBtn();
    void setSupBtn(std::shared_ptr<ui::Button> button) { supBtn_ = std::move(button); }
    std::shared_ptr<QRVTitleAndIcoView> titleView();
    void setTitleView(std::shared_ptr<QRVTitleAndIcoView> view) { titleView_ = std::move(view); }
    std::shared_ptr<QRVCommodityOrServiceView> commodityView();
    void setCommodityView(std::shared_ptr<QRVCommodityOrServiceView> view) {
        commodityView_ = std::move(view);
    }
    std::shared_ptr<QRVPayOrTabbarView> bottomView();
    void setBottomView(std::shared_ptr<QRVPayOrTabbarView> view) { bottomView_ = std::move(view); }

private:
    void createView();
    void addAutoLayout();
    void bindReactive() {}

    std::shared_ptr<ui::Button> supBtn_;
    std::shared_ptr<QRVTitleAndIcoView> titleView_;
    std::shared_ptr<QRVCommodityOrServiceView> commodityView_;
    std::shared_ptr<QRVPayOrTabbarView> bottomView_;
};
