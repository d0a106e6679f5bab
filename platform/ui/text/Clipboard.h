#pragma once

#include <memory>
#include <string>

namespace ui {

// The clipboard text inputs copy to and paste from: the system's in the desktop window, which
// hands its own store over; kept in memory otherwise.
class Clipboard {
public:
    // Where the text is kept.
    class Store {
    public:
        virtual ~Store() = default;
        virtual std::string text() const = 0;
        virtual void setText(const std::string& text) = 0;
    };

    static Clipboard& general();

    std::string text() const;
    void setText(const std::string& text);
    // Null goes back to the memory store.
    void setStore(std::shared_ptr<Store> store);

private:
    Clipboard();
    std::shared_ptr<Store> memory_;
    std::shared_ptr<Store> store_;
};

} // namespace ui
