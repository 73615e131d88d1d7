// Reading back the wrapper log that a test process writes in its working
// directory.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadLogText() {
    std::ifstream file("tolvane.wrapper.log", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::vector<std::string> ReadLogLines() {
    std::vector<std::string> lines;
    std::istringstream text(ReadLogText());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}
