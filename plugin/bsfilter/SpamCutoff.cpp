/*
 * Works out the spam cutoff a configuration text leads to. Each line is split into a name and a
 * value, and the last valid method and the last valid explicit cutoff are remembered separately.
 * The explicit one wins at the end, wherever it stood; a file that cannot be read counts as empty
 * text.
 */
#include "bsfilter/SpamCutoff.h"

#include "bsfilter/OutputFields.h"
#include "platform/Files.h"

#include <optional>
#include <string_view>

namespace bsfilter {

namespace {

std::optional<double> MethodCutoff(std::string_view method) {
    if (method == "rf") return 0.95;
    if (method == "r") return 0.582;
    if (method == "g") return 0.9;
    return std::nullopt;
}

}  // namespace

double SpamCutoffOf(const std::string& config) {
    // Starting from "rf" means there is a value to return even for empty text.
    std::optional<double> method = MethodCutoff("rf");
    std::optional<double> cutoff;
    ForEachOutputLine(config, [&](std::string_view line, std::string_view) {
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.empty() || fields[0][0] == '#') return;
        std::string_view name = fields[0];
        std::string_view value = fields.size() > 1 ? fields[1] : std::string_view();
        // "name=value" is read as the option "--name=value".
        const std::size_t equals = name.find('=');
        if (equals != std::string_view::npos) {
            // The value is taken first, because the next line cuts the name it is read from:
            // "spam-cutoff=0.8" gives "0.8", then "spam-cutoff".
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "spam-cutoff") {
            // A refused value leaves an earlier valid one in force.
            if (std::optional<double> parsed = ParseProbability(value)) cutoff = parsed;
        } else if (name == "method") {
            if (std::optional<double> byMethod = MethodCutoff(value)) method = byMethod;
        }
    });
    return cutoff ? *cutoff : *method;
}

double ReadSpamCutoff(const std::string& configPath) {
    std::string config;
    if (!platform::FileExists(configPath) || !platform::ReadWholeFile(configPath, config).ok) {
        config.clear();
    }
    return SpamCutoffOf(config);
}

}  // namespace bsfilter
