#include "OnScreenText.h"

#include <cstdio>

namespace tolvane::game {

void OnScreenText::Begin(std::string_view entry) {
    entry_ = entry;
    components_.clear();
}

void OnScreenText::AddText(std::string_view text) { components_ += text; }

void OnScreenText::AddInteger(std::int32_t value) { components_ += std::to_string(value); }

void OnScreenText::AddFloat(float value, std::int32_t decimals) {
    char text[64];
    int places = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
    std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(value));
    components_ += text;
}

// "STRING" is the entry that stands for its components alone; any other
// entry is a label, shown by name since the game has no text tables here.
std::string OnScreenText::Take() {
    std::string text = entry_ == "STRING" || entry_.empty() ? components_
                       : components_.empty()                ? entry_
                                                            : entry_ + " " + components_;
    entry_.clear();
    components_.clear();
    return text;
}

void OnScreenText::PrintText(std::uint32_t frame, float x, float y, const std::string &text) {
    char where[96];
    std::snprintf(where, sizeof where, "text (%.2f, %.2f): ", static_cast<double>(x), static_cast<double>(y));
    PrintLine(frame, where + text);
}

void OnScreenText::Print(std::uint32_t frame, std::string_view kind, const std::string &text) {
    PrintLine(frame, std::string(kind) + ": " + text);
}

void OnScreenText::PrintLine(std::uint32_t frame, const std::string &line) {
    const std::string text = "[frame " + std::to_string(frame) + "] " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);  // the transcript is read while the game runs
}

}  // namespace tolvane::game
