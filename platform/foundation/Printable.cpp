/*
 * Quotes text by dumping it as a JSON string, replacing invalid UTF-8 instead of throwing.
 */
#include "platform/foundation/Printable.h"

#include <nlohmann/json.hpp>

namespace foundation {

std::string printable(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace foundation
