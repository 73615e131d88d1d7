// The game's text commands and its transcript: a text is begun with an
// entry, built from components and then drawn or posted; each drawn or posted
// text becomes one transcript line on standard output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::game {

class OnScreenText {
public:
    void Begin(std::string_view entry);
    void AddText(std::string_view text);
    void AddInteger(std::int32_t value);
    void AddFloat(float value, std::int32_t decimals);

    // The text of the command being built; the next one starts empty.
    std::string Take();

    static void PrintText(std::uint32_t frame, float x, float y, const std::string &text);
    // kind: "notification", "help", "subtitle"
    static void Print(std::uint32_t frame, std::string_view kind, const std::string &text);

private:
    static void PrintLine(std::uint32_t frame, const std::string &line);

    std::string entry_;
    std::string components_;
};

}  // namespace tolvane::game
