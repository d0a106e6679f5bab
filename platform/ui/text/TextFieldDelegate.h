#pragma once

#include "platform/ui/text/TextInputTraits.h"

#include <string>

namespace ui {

class TextField;

// Asked by a text field before each change a person makes to its text.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    // The range replaced, in UTF-16 units, and its replacement; false refuses the change.
    virtual bool shouldChangeCharactersInRange(TextField& textField, TextRange range,
                                               const std::string& replacement) {
        (void)textField;
        (void)range;
        (void)replacement;
        return true;
    }
};

} // namespace ui
