#include "platform/web/WebTableCell.h"

#include <algorithm>

namespace web {

int WebTableCell::render(int x, int y, int max_width, bool second_pass) {
    // Laid out without the height to learn the content's, then as high as the larger.
    const litehtml::css_length height = m_css_height;
    m_css_height.predef(0);
    const int width = el_td::render(x, y, max_width, second_pass);
    m_css_height = height;
    int least = 0;
    if (get_predefined_height(least)) {
        m_pos.height = std::max(m_pos.height, least);
    }
    return width;
}

} // namespace web
