#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <string>

// A white button with a 44 sp icon above a one-line grey title cut at the button's edges.
class QRVMineSmartBtn : public ui::Button {
public:
    QRVMineSmartBtn(std::string title, std::string icoName);
    // A button with the title under the named bundle image, laid out.
    static std::shared_ptr<QRVMineSmartBtn> initWithTitle(const std::string& title,
                                                          const std::string& icoName);
    std::string className() const override { return "QRVMineSmartBtn"; }

    std::shared_ptr<ui::ImageView> icoImg();
    void setIcoImg(std::shared_ptr<ui::ImageView> view) { icoImg_ = std::move(view); }
    std::shared_ptr<ui::Label> typeLab();
    void setTypeLab(std::shared_ptr<ui::Label> label) { typeLab_ = std::move(label); }

    // A badge value and label, only stored: the button shows no badge.
    const std::string& badgeNum() const { return badgeNum_; }
    void setBadgeNum(std::string value) { badgeNum_ = std::move(value); }
    std::shared_ptr<ui::Label> badgeLab() const { return badgeLab_; }
    void setBadgeLab(std::shared_ptr<ui::Label> label) { badgeLab_ = std::move(label); }

    void setupView();
    void bindReactive() {}

private:
    std::string ico_;
    std::string title_;
    std::shared_ptr<ui::ImageView> icoImg_;
    std::shared_ptr<ui::Label> typeLab_;
    std::string badgeNum_;
    std::shared_ptr<ui::Label> badgeLab_;
};
