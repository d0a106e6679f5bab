#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"

// Up to three small image buttons at the right end of the navigation bar.
class QRVNavRightBtnView : public ui::View {
public:
    // Creates the row with its three buttons laid out.
    static std::shared_ptr<QRVNavRightBtnView> create();
    explicit QRVNavRightBtnView(foundation::Passkey<QRVNavRightBtnView>) {}
    std::string className() const override { return "QRVNavRightBtnView"; }

    std::shared_ptr<ui::Button> rightBtn();
    void setRightBtn(std::shared_ptr<ui::Button> button) { rightBtn_ = std::move(button); }
    std::shared_ptr<ui::Button> middleBtn();
    void setMiddleBtn(std::shared_ptr<ui::Button> button) { middleBtn_ = std::move(button); }
    std::shared_ptr<ui::Button> leftBtn();
    void setLeftBtn(std::shared_ptr<ui::Button> button) { leftBtn_ = std::move(button); }

    void addSubViews();

private:
    std::shared_ptr<ui::Button> rightBtn_;
    std::shared_ptr<ui::Button> middleBtn_;
    std::shared_ptr<ui::Button> leftBtn_;
};
