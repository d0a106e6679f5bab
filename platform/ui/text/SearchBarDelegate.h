#pragma once

#include <string>

namespace ui {

class SearchBar;

// What a search bar tells its delegate; every method is optional.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;

    // The user changed the text (typing, deleting, a committed composition).
    virtual void textDidChange(SearchBar&, const std::string& /*searchText*/) {}
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    // The keyboard's search (return) key.
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

} // namespace ui
