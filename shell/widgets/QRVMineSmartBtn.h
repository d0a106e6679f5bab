#pragma once

#include "platform/foundation/Passkey.h"
#include "shell/widgets/IconTitleButton.h"

#include <string>

// A white button with a 44 sp icon above a one-line grey title cut at the button's edges.
class QRVMineSmartBtn : public IconTitleButton {
public:
    QRVMineSmartBtn(foundation::Passkey<QRVMineSmartBtn>, std::string title, std::string icoName)
        : IconTitleButton(std::move(title), std::move(icoName)) {}
    // A button with the title under the named bundle image, laid out.
    static std::shared_ptr<QRVMineSmartBtn> initWithTitle(const std::string& title,
                                                          const std::string& icoName);
    std::string className() const override { return "QRVMineSmartBtn"; }

    // A badge value and label, only stored: the button shows no badge.
    const std::string& badgeNum() const { return badgeNum_; }
    void setBadgeNum(std::string value) { badgeNum_ = std::move(value); }
    std::shared_ptr<ui::Label> badgeLab() const { return badgeLab_; }
    void setBadgeLab(std::shared_ptr<ui::Label> label) { badgeLab_ = std::move(label); }

protected:
    void layoutConstraints() override;

private:
    std::string badgeNum_;
    std::shared_ptr<ui::Label> badgeLab_;
};
