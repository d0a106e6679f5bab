#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

#include <string>

// A white payment-method row: a 58 sp round icon and a grey title beside it. The row has no
// action of its own.
class QRVPayBtn : public ui::Button {
public:
    static std::shared_ptr<QRVPayBtn> initWithIcoStr(const std::string& icoStr,
                                                     const std::string& titleStr);
    QRVPayBtn(foundation::Passkey<QRVPayBtn>, std::string icoStr, std::string titleStr);
    std::string className() const override { return "QRVPayBtn"; }

    std::shared_ptr<ui::ImageView> icoImg();
    void setIcoImg(std::shared_ptr<ui::ImageView> view) { icoImg_ = std::move(view); }
    std::shared_ptr<ui::Label> titleLab();
    void setTitleLab(std::shared_ptr<ui::Label> label) { titleLab_ = std::move(label); }

private:
    void addSubviews();

    std::string icoStr_;
    std::string titleStr_;
    std::shared_ptr<ui::ImageView> icoImg_;
    std::shared_ptr<ui::Label> titleLab_;
};
