#pragma once

#include <memory>

class QRVHomeCellModel;

// Hears taps on news rows.
class NewsClickDelegate {
public:
    virtual ~NewsClickDelegate() = default;

    // The tapped row's model, null when it has none.
    virtual void clickNewsWithId(const std::shared_ptr<QRVHomeCellModel>& model) = 0;
};
