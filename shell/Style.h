#pragma once

#include "platform/foundation/Color.h"
#include "platform/ui/text/Font.h"

// The application's palette and text styles by role; screens and widgets take their colours and
// fonts from here.
struct Style {
    // The brand colour: selected tabs, main buttons, switches, follow buttons.
    static constexpr foundation::Color accent = foundation::Color::rgb(0, 200, 232);
    // The background of pages and of the space between rows.
    static constexpr foundation::Color pageBackground = foundation::Color::grey(238);
    // The navigation bar and the text of titles.
    static constexpr foundation::Color darkText = foundation::Color::grey(85);
    // Captions, counts, hints and outlined buttons.
    static constexpr foundation::Color secondaryText = foundation::Color::grey(136);
    // The outline of the login form's rows.
    static constexpr foundation::Color fieldBorder = foundation::Color::grey(136, 0.5);
    // Amounts of money, the verification-code link and the likes band of a say-post row.
    static constexpr foundation::Color moneyText = foundation::Color::rgb(187, 174, 128);
    // Disabled buttons, times, placeholders and the values typed into form rows.
    static constexpr foundation::Color disabledGrey = foundation::Color::grey(204);
    // Bars at the bottom of a page: the tab bar and the tool bars.
    static constexpr foundation::Color barBackground = foundation::Color::grey(248);
    // Sheets sliding up from the bottom, and the lines between their bands.
    static constexpr foundation::Color sheetBackground = foundation::Color::grey(232);
    // Hairlines along bars and around boxes.
    static constexpr foundation::Color lineGrey = foundation::Color::grey(221);
    // Behind the pictures of a photo grid.
    static constexpr foundation::Color photoGridBackground = foundation::Color::grey(244);
    // Behind a photo grid cell's picture and the icon centred on it: white, half see-through.
    static constexpr foundation::Color photoCellVeil = foundation::Color::white().withAlpha(0.5);
    // The line under a news row and between the rows of the blacklist.
    static constexpr foundation::Color rowLine = foundation::Color::grey(232);
    // The current dot of a page control.
    static constexpr foundation::Color pageIndicator = foundation::Color::grey(153);
    // The background behind banner pictures.
    static constexpr foundation::Color bannerBackground = foundation::Color::grey(250);
    // A banner page before its picture covers it.
    static constexpr foundation::Color bannerPage = foundation::Color::black().withAlpha(0.98);
    // The screen dimmed under an overlay.
    static constexpr foundation::Color overlayDim = foundation::Color::black().withAlpha(0.4);
    // Icons waiting for their picture, and the comment count.
    static constexpr foundation::Color orange = foundation::Color::rgb(255, 128, 0);
    // The badge of unread counts.
    static constexpr foundation::Color badge = foundation::Color::rgb(241, 106, 136);
    // The dropped alert card: title, message and its secondary button.
    static constexpr foundation::Color alertTitle = foundation::Color::rgb(56, 64, 71);
    static constexpr foundation::Color alertText = foundation::Color::grey(127);
    static constexpr foundation::Color alertCancel = foundation::Color::grey(200);
    // The web page screen's loading bar and its track.
    static constexpr foundation::Color loadingBar = foundation::Color::rgb(0, 255, 0);
    static constexpr foundation::Color loadingBarTrack = foundation::Color::white();

    // Text styles, scaled to the screen width.
    // Balances on the dark band of the wallet and the withdrawal screen: 35.
    static ui::Font balanceFont();
    // The name on a store's card: 21.
    static ui::Font storeNameFont();
    // An amount typed into a form row: 19.
    static ui::Font entryFont();
    // Amounts in list rows and the buyer's phone number: 17.
    static ui::Font amountFont();
    // An article's headline: 20.5.
    static ui::Font headlineFont();
    // The total of an order: 20.
    static ui::Font totalFont();
    // Headings of form sections: 17.
    static ui::Font headingFont();
    // Buttons, the navigation title and amounts: 16.
    static ui::Font buttonFont();
    // Text typed into fields and text areas: 16.
    static ui::Font inputFont();
    // Row titles and alert text: 15.
    static ui::Font bodyFont();
    // Names: 14.
    static ui::Font nameFont();
    // Captions, counts and small buttons: 13.
    static ui::Font captionFont();
    // Times and small links: 12.
    static ui::Font detailFont();
    // Signatures: 11.
    static ui::Font noteFont();
    // Badge numbers: 8.
    static ui::Font badgeFont();

    // Text styles of fixed size.
    // A tip's text: 14.
    static ui::Font tipFont();
    // A request overlay's text: 12.
    static ui::Font hudFont();
    // The text of a navigation-bar item: 17.
    static ui::Font barItemFont();
    // Tab titles: 11.
    static ui::Font tabTitleFont();
    // The dropped alert card: bold 20 title, 15 message, bold 14 buttons.
    static ui::Font alertTitleFont();
    static ui::Font alertTextFont();
    static ui::Font alertButtonFont();
};
