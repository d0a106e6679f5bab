#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

// The header of a commodity or service: a 73 sp picture column as tall as the view, and a title
// of any number of lines beside it, centred on the picture. The holder gives it its size, the
// picture and the text.
class QRVCommodityOrServiceView : public ui::View {
public:
    // Where the picture starts: Standard 59 sp from the left, in line with the text of a row
    // under an author header; Leading 12 sp.
    enum class Alignment { Standard, Leading };

    static std::shared_ptr<QRVCommodityOrServiceView> create(Alignment alignment);
    explicit QRVCommodityOrServiceView(foundation::Passkey<QRVCommodityOrServiceView>) {}
    std::string className() const override { return "QRVCommodityOrServiceView"; }

    std::shared_ptr<ui::ImageView> icoImageView();
    void setIcoImageView(std::shared_ptr<ui::ImageView> view) { icoImageView_ = std::move(view); }
    std::shared_ptr<ui::Label> titleLab();
    void setTitleLab(std::shared_ptr<ui::Label> label) { titleLab_ = std::move(label); }

    // Shows the item every commerce screen shows: an orange picture and the fixed name with
    // 7 sp between its lines; the header then takes no touches.
    void showPlaceholderItem();

    void layoutSubviews() override;

private:
    void setupView(double pictureLeft);

    std::shared_ptr<ui::ImageView> icoImageView_;
    std::shared_ptr<ui::Label> titleLab_;
};
