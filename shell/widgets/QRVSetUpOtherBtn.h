#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Switch.h"

#include <optional>
#include <string>

// A white full-width row button: a title at the left and, at the right, a round image, a value
// text, a switch or a small trailing image; or a title over a content text. It has no action of
// its own: the owner adds one to the row, or to the switch.
class QRVSetUpOtherBtn : public ui::Button {
public:
    explicit QRVSetUpOtherBtn(foundation::Passkey<QRVSetUpOtherBtn>);
    // Title and a 50 sp round image at the right; without an image name the image view is added
    // but not placed.
    static std::shared_ptr<QRVSetUpOtherBtn>
    initWithTitleAndImage(const std::string& title, const std::optional<std::string>& image);
    // Title and a right-aligned value text that wraps downwards from the title's line.
    static std::shared_ptr<QRVSetUpOtherBtn> initWithTitleAndLabStr(const std::string& title,
                                                                    const std::string& labStr);
    // Title and a switch, on, in the accent colour.
    static std::shared_ptr<QRVSetUpOtherBtn> initControlsWithTitle(const std::string& title);
    // Grey title and a 25 sp image at the right.
    static std::shared_ptr<QRVSetUpOtherBtn> initWithTitleAndMoreImage(const std::string& title,
                                                                       const std::string& image);
    // Title with a content text under it, across the row.
    static std::shared_ptr<QRVSetUpOtherBtn>
    initWithTopTitleStr(const std::string& topTitleStr, const std::string& bottomContentStr);
    std::string className() const override { return "QRVSetUpOtherBtn"; }

    std::shared_ptr<ui::Label> titleLab();
    void setTitleLab(std::shared_ptr<ui::Label> label) { titleLab_ = std::move(label); }
    std::shared_ptr<ui::Label> subLab();
    void setSubLab(std::shared_ptr<ui::Label> label) { subLab_ = std::move(label); }
    std::shared_ptr<ui::ImageView> meHeadImage();
    void setMeHeadImage(std::shared_ptr<ui::ImageView> view) { meHeadImage_ = std::move(view); }
    std::shared_ptr<ui::ImageView> moreImage();
    void setMoreImage(std::shared_ptr<ui::ImageView> view) { moreImage_ = std::move(view); }
    std::shared_ptr<ui::Switch> mySwitch();
    void setMySwitch(std::shared_ptr<ui::Switch> control) { mySwitch_ = std::move(control); }

    void layoutSubviews() override;

private:
    // A white row whose image is not dimmed while it is pressed.
    static std::shared_ptr<QRVSetUpOtherBtn> makeRow();

    void addSubViews();
    void layoutMySubViews();
    void layoutVC();
    void layoutMoreImage();
    void layoutTopAndBottom();

    std::optional<std::string> titleStr_;
    std::optional<std::string> imageStr_;
    std::optional<std::string> subTitleStr_;
    std::optional<std::string> controlStr_;
    std::optional<std::string> moreImageTitleStr_;
    std::optional<std::string> moreImageStr_;
    std::shared_ptr<ui::Label> titleLab_;
    std::shared_ptr<ui::Label> subLab_;
    std::shared_ptr<ui::ImageView> meHeadImage_;
    std::shared_ptr<ui::ImageView> moreImage_;
    std::shared_ptr<ui::Switch> mySwitch_;
};
