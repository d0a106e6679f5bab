#pragma once

#include "platform/foundation/Passkey.h"
#include "shell/widgets/IconTitleButton.h"

#include <string>

// A white button with a 58 sp icon above a one-line grey title, as wide as its text.
class QRVSmartBtn : public IconTitleButton {
public:
    QRVSmartBtn(foundation::Passkey<QRVSmartBtn>, std::string title, std::string icoName)
        : IconTitleButton(std::move(title), std::move(icoName)) {}
    // A button with the title under the named bundle image, laid out.
    static std::shared_ptr<QRVSmartBtn> initWithTitle(const std::string& title,
                                                      const std::string& icoName);
    std::string className() const override { return "QRVSmartBtn"; }

    // Shows the named bundle image and the text; the title's colour and the layout stay.
    void setTypeLabText(const std::string& text, const std::string& icoStr);
    void setTypeLabTitleColor(ui::Color color);

protected:
    void layoutConstraints() override;
};
