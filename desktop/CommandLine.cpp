#include "desktop/CommandLine.h"

#include "platform/foundation/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace desktop {

namespace {

// Options that set up the run rather than act in it; each takes one argument but --headless.
struct Option {
    std::string_view name;
    std::string_view argument;
    std::function<bool(CommandLine&, const std::string&)> apply;
};

const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--headless", "",
         [](CommandLine& line, const std::string&) {
             line.headless = true;
             return true;
         }},
        {"--size", "WxH",
         [](CommandLine& line, const std::string& text) {
             auto size = parseSize(text);
             if (size) {
                 line.size = *size;
             }
             return size.has_value();
         }},
        {"--scale", "N",
         [](CommandLine& line, const std::string& text) {
             auto scale = parseNumber(text);
             if (!scale || *scale <= 0 || *scale > 8) {
                 return false;
             }
             line.scale = *scale;
             return true;
         }},
    };
    return table;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<double> number(std::string_view text) {
    text = trimmed(text);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> parseNumber(const std::string& text) {
    return number(text);
}

std::optional<foundation::Point> parsePoint(const std::string& text) {
    auto comma = text.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    auto x = number(std::string_view(text).substr(0, comma));
    auto y = number(std::string_view(text).substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return foundation::Point{*x, *y};
}

std::optional<foundation::Size> parseSize(const std::string& text) {
    auto cross = text.find('x');
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    auto w = number(std::string_view(text).substr(0, cross));
    auto h = number(std::string_view(text).substr(cross + 1));
    if (!w || !h || *w <= 0 || *h <= 0) {
        return std::nullopt;
    }
    return foundation::Size{*w, *h};
}

std::optional<nlohmann::ordered_json> parsePayload(const std::string& text) {
    auto payload = foundation::JsonReader::parse(text);
    if (payload.is_discarded() || !payload.is_object()) {
        return std::nullopt;
    }
    return payload;
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        auto takeArgument = [&](std::string_view argumentName) -> std::optional<std::string> {
            if (argumentName.empty()) {
                return std::string();
            }
            if (i + 1 >= arguments.size()) {
                return std::nullopt;
            }
            return arguments[++i];
        };
        bool matched = false;
        for (const auto& option : options()) {
            if (option.name == name) {
                auto argument = takeArgument(option.argument);
                if (!argument || !option.apply(line, *argument)) {
                    return std::nullopt;
                }
                matched = true;
            }
        }
        for (const auto& step : headlessSteps()) {
            if (step.option == name) {
                auto argument = takeArgument(step.argument);
                if (!argument || (step.valid && !step.valid(*argument))) {
                    return std::nullopt;
                }
                line.steps.push_back({&step, *argument});
                matched = true;
            }
        }
        if (!matched) {
            return std::nullopt;
        }
    }
    if (!line.headless && std::any_of(line.steps.begin(), line.steps.end(),
                                      [](const Step& step) { return !step.kind->handOver; })) {
        return std::nullopt;
    }
    return line;
}

std::string CommandLine::usage(const std::string& program) {
    std::string text = "usage: " + program;
    auto add = [&](std::string_view name, std::string_view argument) {
        text += " [";
        text += name;
        if (!argument.empty()) {
            text += ' ';
            text += argument;
        }
        text += ']';
    };
    for (const auto& option : options()) {
        add(option.name, option.argument);
    }
    for (const auto& step : headlessSteps()) {
        add(step.option, step.argument);
    }
    return text;
}

} // namespace desktop
