/*
 * Bounds the distinct non-zero z-index values of a made document's positioned elements. bound
 * walks the whole tree with an explicit stack and files each positioned tag under its value, in
 * one ordered map for values below 0 and one for values above. fold then rewrites the values of
 * each map into at most kMaxLevels levels, keeping their order. Static elements and those with
 * z-index 0 are never touched.
 */
#include "platform/web/StackingLevels.h"

#include <map>
#include <vector>

namespace web {

namespace {

// litehtml keeps an element's z-index to itself once its styles are read.
struct StackingOf : litehtml::html_tag {
    // A member pointer taken through a derived type reaches the protected field, so fold can write
    // it on any html_tag.
    static constexpr auto zIndex = &StackingOf::m_z_index;
};

// Gives the values kMaxLevels levels at most, from `first` up, in their order.
void fold(std::map<int, std::vector<litehtml::html_tag*>>& byValue, int first) {
    const auto count = static_cast<long>(byValue.size());
    if (count <= StackingLevels::kMaxLevels) {
        return;
    }
    long rank = 0;
    for (auto& [value, tags] : byValue) {
        // Levels follow each value's rank in the map's ascending order. With 32 values and 16
        // levels, ranks 0 and 1 both give first + 0 and ranks 30 and 31 give first + 15, so each
        // level takes two neighbouring values and no two values swap their order.
        const int level = first + static_cast<int>(rank++ * StackingLevels::kMaxLevels / count);
        for (auto* tag : tags) {
            tag->*StackingOf::zIndex = level;
        }
    }
}

} // namespace

void StackingLevels::bound(const litehtml::element::ptr& root) {
    std::map<int, std::vector<litehtml::html_tag*>> below;
    std::map<int, std::vector<litehtml::html_tag*>> above;
    std::vector<litehtml::element*> stack{root.get()};
    while (!stack.empty()) {
        auto* element = stack.back();
        stack.pop_back();
        auto* tag = dynamic_cast<litehtml::html_tag*>(element);
        // Only positioned tags are gathered, and zero stays where it is, so each map holds values
        // of a single sign.
        if (tag && tag->get_element_position() != litehtml::element_position_static) {
            const int value = tag->get_zindex();
            if (value != 0) {
                (value < 0 ? below : above)[value].push_back(tag);
            }
        }
        for (std::size_t i = 0; i < element->get_children_count(); ++i) {
            stack.push_back(element->get_child(static_cast<int>(i)).get());
        }
    }
    // Starting at -kMaxLevels, the levels below run up to -1 at most and so stay below the
    // untouched zero.
    fold(below, -kMaxLevels);
    fold(above, 1);
}

} // namespace web
