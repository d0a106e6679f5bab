#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

#include <string>

// A related item at the foot of the detail pages: a picture square, a title of several lines and
// a user-and-time line over a thin grey line. It shows the same placeholder item in every row.
class QRVDetailsBottomCell : public ui::TableViewCell {
public:
    QRVDetailsBottomCell(foundation::Passkey<QRVDetailsBottomCell>, ui::TableViewCellStyle style,
                         std::string reuseIdentifier);
    // A cell laid out for rows 103 sp high, without a selection highlight.
    static std::shared_ptr<QRVDetailsBottomCell> initWithStyle(ui::TableViewCellStyle style,
                                                               const std::string& reuseIdentifier);
    std::string className() const override { return "QRVDetailsBottomCell"; }

    std::shared_ptr<ui::ImageView> icoImageView();
    void setIcoImageView(std::shared_ptr<ui::ImageView> view) { icoImageView_ = std::move(view); }
    std::shared_ptr<ui::Label> titleLab();
    void setTitleLab(std::shared_ptr<ui::Label> label) { titleLab_ = std::move(label); }
    std::shared_ptr<ui::Label> userAndTimeLab();
    void setUserAndTimeLab(std::shared_ptr<ui::Label> label) { userAndTimeLab_ = std::move(label); }
    std::shared_ptr<ui::View> bottomView();
    void setBottomView(std::shared_ptr<ui::View> view) { bottomView_ = std::move(view); }

    void layoutSubviews() override;

private:
    void addAutoLayout();

    std::shared_ptr<ui::ImageView> icoImageView_;
    std::shared_ptr<ui::Label> titleLab_;
    std::shared_ptr<ui::Label> userAndTimeLab_;
    std::shared_ptr<ui::View> bottomView_;
};
