#pragma once

#include "feed/QRVBaseCell.h"

// A news row of one wide picture; its tap is reported.
class QRVNewsImgCell : public QRVBaseCell {
public:
    QRVNewsImgCell(PrivateTag, ui::TableViewCellStyle style, std::string reuseIdentifier)
        : QRVBaseCell(style, std::move(reuseIdentifier)) {}
    static std::shared_ptr<QRVNewsImgCell> initWithStyle(ui::TableViewCellStyle style,
                                                         const std::string& reuseIdentifier) {
        return make<QRVNewsImgCell>(style, reuseIdentifier);
    }
    std::string className() const override { return "QRVNewsImgCell"; }

protected:
    void createView() override;
    void addAutoLayout() override;
    bool reportsTap() const override { return true; }
};
