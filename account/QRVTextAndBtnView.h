#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/View.h"

#include <memory>
#include <string>

// A white row with a masked text field and a button at its right: the password row of the login
// screen and the verification-code row of registration and password reset.
class QRVTextAndBtnView : public ui::View {
public:
    static std::shared_ptr<QRVTextAndBtnView> initWithPlaceholder(const std::string& placeholder,
                                                                  const std::string& btnTitle);
    explicit QRVTextAndBtnView(foundation::Passkey<QRVTextAndBtnView>) {}
    std::string className() const override { return "QRVTextAndBtnView"; }

    std::shared_ptr<ui::TextField> textField();
    std::shared_ptr<ui::Button> btn();

private:
    void addSubviews();
    void layoutConstraint();

    std::string placeholderStr_;
    std::string btnTitle_;
    std::shared_ptr<ui::TextField> textField_;
    std::shared_ptr<ui::Button> btn_;
};
