/*
 * Keeps clipboard text in a replaceable store. The one process-wide clipboard starts with an
 * in-memory store and forwards every read and write to whichever store was set last.
 */
#include "platform/ui/text/Clipboard.h"

namespace ui {

namespace {

class MemoryStore : public Clipboard::Store {
public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

} // namespace

Clipboard::Clipboard() : memory_(std::make_shared<MemoryStore>()), store_(memory_) {}

Clipboard& Clipboard::general() {
    static Clipboard clipboard;
    return clipboard;
}

std::string Clipboard::text() const {
    return store_->text();
}

void Clipboard::setText(const std::string& text) {
    store_->setText(text);
}

void Clipboard::setStore(std::shared_ptr<Store> store) {
    // memory_ stays alive throughout, so text written to it before another store was set is there
    // again after a reset to null.
    store_ = store ? std::move(store) : memory_;
}

} // namespace ui
