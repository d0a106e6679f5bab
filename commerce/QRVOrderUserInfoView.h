#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Label.h"
#include "shell/widgets/QRVTitleAndIcoView.h"

#include <memory>

// The buyer of an order on a white block: a header with head image, name and signature, the full
// name and phone number on one line, the shipping address and the remark. Its height follows
// from its texts; its holder places it.
class QRVOrderUserInfoView : public ui::View {
public:
    static std::shared_ptr<QRVOrderUserInfoView> create();
    explicit QRVOrderUserInfoView(foundation::Passkey<QRVOrderUserInfoView>) {}
    std::string className() const override { return "QRVOrderUserInfoView"; }

    std::shared_ptr<QRVTitleAndIcoView> userNameView();
    void setUserNameView(std::shared_ptr<QRVTitleAndIcoView> view) {
        userNameView_ = std::move(view);
    }
    std::shared_ptr<ui::Label> nameLab();
    void setNameLab(std::shared_ptr<ui::Label> label) { nameLab_ = std::move(label); }
    std::shared_ptr<ui::Label> phoneLab();
    void setPhoneLab(std::shared_ptr<ui::Label> label) { phoneLab_ = std::move(label); }
    std::shared_ptr<ui::Label> addressLab();
    void setAddressLab(std::shared_ptr<ui::Label> label) { addressLab_ = std::move(label); }
    std::shared_ptr<ui::Label> remakLab();
    void setRemakLab(std::shared_ptr<ui::Label> label) { remakLab_ = std::move(label); }

private:
    void addSubViews();
    // A wrapping grey text with 7 sp between its lines.
    std::shared_ptr<ui::Label> paragraph(const char* text);

    std::shared_ptr<QRVTitleAndIcoView> userNameView_;
    std::shared_ptr<ui::Label> nameLab_;
    std::shared_ptr<ui::Label> phoneLab_;
    std::shared_ptr<ui::Label> addressLab_;
    std::shared_ptr<ui::Label> remakLab_;
};
