/*
 * Builds each named text style as a system font at call time. The first fifteen pass their size
 * through sp. The next five use plain point sizes. alertTitleFont and alertButtonFont use the bold
 * system font. Nothing is kept in Style between calls.
 */
#include "shell/Style.h"

#include "shell/ScaledPoints.h"

ui::Font Style::balanceFont() {
    // The sizes run from 35 here down to 8 for badges. amountFont and headingFont share 17, and
    // buttonFont and inputFont share 16.
    return ui::Font::systemFont(sp(35));
}

ui::Font Style::storeNameFont() {
    return ui::Font::systemFont(sp(21));
}

ui::Font Style::entryFont() {
    return ui::Font::systemFont(sp(19));
}

ui::Font Style::amountFont() {
    return ui::Font::systemFont(sp(17));
}

ui::Font Style::headlineFont() {
    // This is the only fractional size; it falls between totalFont's 20 and storeNameFont's 21.
    return ui::Font::systemFont(sp(20.5));
}

ui::Font Style::totalFont() {
    return ui::Font::systemFont(sp(20));
}

ui::Font Style::headingFont() {
    return ui::Font::systemFont(sp(17));
}

ui::Font Style::buttonFont() {
    return ui::Font::systemFont(sp(16));
}

ui::Font Style::inputFont() {
    return ui::Font::systemFont(sp(16));
}

ui::Font Style::bodyFont() {
    return ui::Font::systemFont(sp(15));
}

ui::Font Style::nameFont() {
    return ui::Font::systemFont(sp(14));
}

ui::Font Style::captionFont() {
    return ui::Font::systemFont(sp(13));
}

ui::Font Style::detailFont() {
    return ui::Font::systemFont(sp(12));
}

ui::Font Style::noteFont() {
    return ui::Font::systemFont(sp(11));
}

ui::Font Style::badgeFont() {
    return ui::Font::systemFont(sp(8));
}

ui::Font Style::tipFont() {
    // From here on the sizes do not go through sp, so these styles keep the same point size on
    // every screen.
    return ui::Font::systemFont(14);
}

ui::Font Style::hudFont() {
    return ui::Font::systemFont(12);
}

ui::Font Style::barItemFont() {
    return ui::Font::systemFont(17);
}

ui::Font Style::tabTitleFont() {
    return ui::Font::systemFont(11);
}

ui::Font Style::alertTitleFont() {
    return ui::Font::boldSystemFont(20);
}

ui::Font Style::alertTextFont() {
    return ui::Font::systemFont(15);
}

ui::Font Style::alertButtonFont() {
    return ui::Font::boldSystemFont(14);
}
