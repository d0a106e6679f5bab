#pragma once

#include "platform/ui/text/TextInputTraits.h"

#include <string>

namespace ui {

class TextView;

// Told by a text view as editing begins, changes and ends, and asked before each step.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidBeginEditing(TextView& textView) { (void)textView; }
    // The range replaced, in UTF-16 units, and its replacement; false refuses the change.
    virtual bool shouldChangeTextInRange(TextView& textView, TextRange range,
                                         const std::string& replacementText) {
        (void)textView;
        (void)range;
        (void)replacementText;
        return true;
    }
    virtual void textViewDidChange(TextView& textView) { (void)textView; }
    // Ignored when editing is forced to end (endEditing(true), the view leaving its window).
    virtual bool textViewShouldEndEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidEndEditing(TextView& textView) { (void)textView; }
};

} // namespace ui
