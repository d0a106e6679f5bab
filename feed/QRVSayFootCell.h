#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

#include <memory>
#include <string>
#include <vector>

// The likers row under a liked say post: up to seven round avatars from the left and the number
// of likers, "N人觉得赞", at the right.
class QRVSayFootCell : public ui::TableViewCell {
public:
    QRVSayFootCell(foundation::Passkey<QRVSayFootCell>, ui::TableViewCellStyle style,
                   std::string reuseIdentifier);
    // A white row with the count 0 and no avatars.
    static std::shared_ptr<QRVSayFootCell> initWithStyle(ui::TableViewCellStyle style,
                                                         std::string reuseIdentifier);
    std::string className() const override { return "QRVSayFootCell"; }

    std::shared_ptr<ui::Button> supBtn();
    std::shared_ptr<ui::Label> allUserLikeLab();
    // The likers' image names, as last set.
    const std::vector<std::string>& imageArr() const { return imageArr_; }
    // Shows the first seven names as avatars and the count of all of them.
    void setImageArr(std::vector<std::string> names);
    const std::vector<std::string>& icoStrMuArr() const { return icoStrMuArr_; }
    const std::vector<std::shared_ptr<ui::Button>>& btnMuArr() const { return btnMuArr_; }

private:
    void addSubviews();
    // Lays the avatars out in a row: 26-point circles, the first LRpadding from the left, the
    // others viewPadding apart, centred vertically.
    void makeEqualWidthViews(const std::vector<std::shared_ptr<ui::Button>>& views,
                             const std::shared_ptr<ui::View>& containerView, double LRpadding,
                             double viewPadding);

    std::shared_ptr<ui::Button> supBtn_;
    std::shared_ptr<ui::Label> allUserLikeLab_;
    std::vector<std::string> imageArr_;
    std::vector<std::string> icoStrMuArr_;
    std::vector<std::shared_ptr<ui::Button>> btnMuArr_;
};
