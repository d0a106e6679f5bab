/*
 * initWithStyle passes the new row through built, which runs setUp. A row made with the
 * constructor alone has none of its views added or placed, so rows should come from initWithStyle.
 */
#pragma once

#include "feed/QRVBaseCell.h"
#include "platform/foundation/Passkey.h"

// A news row of one wide picture; its tap is reported.
class QRVNewsImgCell : public QRVBaseCell {
public:
    QRVNewsImgCell(foundation::Passkey<QRVNewsImgCell>, ui::TableViewCellStyle style,
                   std::string reuseIdentifier)
        : QRVBaseCell(style, std::move(reuseIdentifier)) {}
    static std::shared_ptr<QRVNewsImgCell> initWithStyle(ui::TableViewCellStyle style,
                                                         const std::string& reuseIdentifier) {
        return built(std::make_shared<QRVNewsImgCell>(foundation::Passkey<QRVNewsImgCell>(), style,
                                                      reuseIdentifier));
    }
    std::string className() const override { return "QRVNewsImgCell"; }

protected:
    void createView() override;
    void addAutoLayout() override;
    // Returning true lets toDetails hand the card's taps, with the model, to the delegate.
    bool reportsTap() const override { return true; }
};
