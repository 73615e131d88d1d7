// The game's text output: a text is begun with an entry, built from
// components and then drawn or posted; each drawn text becomes one transcript
// line on standard output.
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

    void DrawText(std::uint32_t frame, float x, float y);
    // Returns the notification's handle, counting from 1.
    std::int32_t PostNotification(std::uint32_t frame);
    void ShowHelp(std::uint32_t frame, std::string_view message);

private:
    std::string Take();
    static void Print(std::uint32_t frame, const std::string &line);

    std::string entry_;
    std::string components_;
    std::int32_t notifications_ = 0;
};

}  // namespace tolvane::game
