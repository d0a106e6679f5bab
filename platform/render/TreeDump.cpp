#include "platform/render/TreeDump.h"

#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/PageControl.h"
#include "platform/ui/views/Switch.h"

#include <cmath>
#include <cstdio>

namespace render {

namespace {

// A number with at most `decimals` decimals and no trailing zeros.
std::string number(double value, int decimals) {
    double factor = std::pow(10.0, decimals);
    double rounded = std::round(value * factor) / factor;
    if (rounded == 0) {
        rounded = 0; // no "-0"
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

void dumpView(const ui::View& view, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    ui::Rect f = view.frame();
    out += view.className() + " (" + number(f.x(), 1) + "," + number(f.y(), 1) + "," +
           number(f.width(), 1) + "," + number(f.height(), 1) + ")";
    if (view.isHidden()) {
        out += " hidden";
    }
    if (view.alpha() != 1) {
        out += " alpha=" + number(view.alpha(), 2);
    }
    std::string text;
    std::shared_ptr<ui::Image> image;
    if (auto label = dynamic_cast<const ui::Label*>(&view)) {
        text = label->text();
    } else if (auto button = dynamic_cast<const ui::Button*>(&view)) {
        text = button->currentTitle();
        image = button->currentImage();
    } else if (auto imageView = dynamic_cast<const ui::ImageView*>(&view)) {
        image = imageView->currentImage();
    }
    if (auto pager = dynamic_cast<const ui::PageControl*>(&view); pager && pager->numberOfPages()) {
        out += " page " + std::to_string(pager->currentPage() + 1) + "/" +
               std::to_string(pager->numberOfPages());
    } else if (auto toggle = dynamic_cast<const ui::Switch*>(&view)) {
        out += toggle->isOn() ? " on" : " off";
    }
    if (!text.empty()) {
        out += " " + quoted(text);
    }
    if (auto field = dynamic_cast<const ui::TextField*>(&view)) {
        if (!field->text().empty()) {
            out += " text=" + quoted(field->displayedText());
        } else if (!field->placeholder().empty()) {
            out += " placeholder=" + quoted(field->placeholder());
        }
    }
    if (image && !image->name().empty()) {
        out += " " + image->name();
    }
    out += '\n';
    for (const auto& child : view.subviews()) {
        dumpView(*child, depth + 1, out);
    }
}

} // namespace

std::string dumpTree(const ui::View& root) {
    std::string out;
    dumpView(root, 0, out);
    return out;
}

} // namespace render
