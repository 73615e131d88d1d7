// Names of parameterized test cases made from what the row says, so that a
// test's name is the same in every build and tells what it tries.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::testing {

// Letters and digits of the parts, every other run of characters one "_"; a
// minus before a digit reads "minus". GoogleTest refuses two equal names.
inline std::string ParamName(const std::vector<std::string_view> &parts) {
    std::string name;
    bool gap = false;
    for (std::string_view part : parts) {
        for (std::size_t i = 0; i < part.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(part[i]);
            if (std::isalnum(c)) {
                if (gap && !name.empty())
                    name += '_';
                gap = false;
                name += static_cast<char>(c);
            } else if (c == '-' && i + 1 < part.size() && std::isdigit(static_cast<unsigned char>(part[i + 1]))) {
                if (!name.empty())
                    name += '_';
                gap = false;
                name += "minus";
            } else {
                gap = true;
            }
        }
        gap = true;
    }
    return name.empty() ? "empty" : name;
}

}  // namespace tolvane::testing
