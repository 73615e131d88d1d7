/*
 * Lays out marked-up text and paints it with FreeType fonts through cairo. Draw builds a Layout,
 * which splits the text at spaces, line breaks and ~tokens~ into lines of words, each word made of
 * runs with one colour and weight; Draw then places and paints them, or only returns their size.
 * Measuring and painting share this path, so they agree on where lines break. Fonts load once, on
 * first use, and the result, even a failure, is kept. All lengths are in frame units.
 */
#include "picture/PictureText.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "picture/PictureSize.h"

namespace tolvane::game {
namespace {

// The order must match kFaceFiles, since these values index both the file names and the loaded
// faces. The last entry is the count.
enum Face { kSans, kSansBold, kMono, kMonoBold, kSerif, kSerifBold, kFaceCount };

constexpr std::array<const char *, kFaceCount> kFaceFiles = {
    "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
    "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf",
};

// The faces live as long as the process: cairo keeps fonts it has used in
// caches of its own, which may outlast any one picture.
struct Fonts {
    FT_Library library = nullptr;
    std::array<cairo_font_face_t *, kFaceCount> faces{};
    std::string error;
};

// Cairo identifies attached data by this key's address, not its content, so there must be just one
// such object.
const cairo_user_data_key_t kFreeTypeFaceKey{};

void ReleaseFreeTypeFace(void *face) { FT_Done_Face(static_cast<FT_Face>(face)); }

Fonts LoadAll() {
    Fonts fonts;
    if (FT_Init_FreeType(&fonts.library) != 0) {
        fonts.error = "FreeType cannot start";
        return fonts;
    }
    for (int i = 0; i < kFaceCount; ++i) {
        const std::string path = std::string(TOLVANE_FONT_DIR) + "/" + kFaceFiles[i];
        FT_Face face = nullptr;
        if (FT_New_Face(fonts.library, path.c_str(), 0, &face) != 0) {
            fonts.error = "cannot load the font " + path;
            return fonts;
        }
        cairo_font_face_t *cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        // Cairo reads from the FreeType face for as long as its own face exists. Attaching it as
        // user data lets cairo free it at the right time. When attaching fails nothing owns it, so
        // it is freed by hand, after the cairo face that uses it.
        if (cairo_font_face_set_user_data(cairoFace, &kFreeTypeFaceKey, face, &ReleaseFreeTypeFace) !=
            CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(cairoFace);
            FT_Done_Face(face);
            fonts.error = "cannot use the font " + path;
            return fonts;
        }
        fonts.faces[i] = cairoFace;
    }
    return fonts;
}

const Fonts &TheFonts() {
    // Initialised once even if several threads arrive together. An error stays in place, so later
    // calls report it without trying again.
    static const Fonts fonts = LoadAll();
    return fonts;
}

// The game's fonts: 0 the standard one, 1 a script face, 2 and 5 monospace,
// 4 and 6 condensed, 7 the title face.
struct FontChoice {
    Face regular, bold;
    // Horizontal stretch applied in Select. At 0.8 it narrows the ordinary sans face to pass for a
    // condensed one.
    double widthFactor;
};

FontChoice ChooseFont(std::int32_t font) {
    // Unknown numbers get the standard font. Font 7 is bold in both weights, so ~h~ changes
    // nothing in it.
    switch (font) {
    case 1: return {kSerif, kSerifBold, 1.0};
    case 2:
    case 5: return {kMono, kMonoBold, 1.0};
    case 4:
    case 6: return {kSans, kSansBold, 0.8};
    case 7: return {kSansBold, kSansBold, 1.0};
    default: return {kSans, kSansBold, 1.0};
    }
}

// The colours of the HUD's colour tokens.
bool TokenColour(std::string_view token, Colour &colour) {
    static const struct {
        std::string_view token;
        Colour colour;
    } kColours[] = {
        {"r", {224, 50, 50, 255}},   {"b", {93, 182, 229, 255}},  {"g", {114, 204, 114, 255}},
        {"y", {240, 200, 80, 255}},  {"p", {132, 102, 226, 255}}, {"o", {234, 142, 80, 255}},
        {"c", {139, 139, 139, 255}}, {"m", {99, 99, 99, 255}},    {"u", {0, 0, 0, 255}},
        {"w", {240, 240, 240, 255}},
    };
    for (const auto &entry : kColours)
        if (entry.token == token) {
            colour = entry.colour;
            return true;
        }
    // The caller's colour is untouched when the token is not a colour.
    return false;
}

// A stretch of text in one colour and weight, with its width measured in that weight.
struct Run {
    std::string text;
    Colour colour;
    bool bold = false;
    double width = 0;
};

// The unit that wrapping keeps whole. A colour change inside it starts a new run but not a new
// word: "ab~r~cd" is one word of two runs.
struct Word {
    std::vector<Run> runs;
    double width = 0;
    int spacesBefore = 0;  // kept as typed, so that columns of spaces line up
};

struct Line {
    std::vector<Word> words;
    double width = 0;
};

// The style is held by reference and must outlive the layout. Lines and Paint both change the
// context's font, so each selects the face it needs before using it.
class Layout {
public:
    Layout(cairo_t *cr, const TextStyle &style) : cr_(cr), style_(style), font_(ChooseFont(style.font)) {
        // Plain outlines without hinting: the same picture on every machine.
        static cairo_font_options_t *const options = [] {
            cairo_font_options_t *made = cairo_font_options_create();
            cairo_font_options_set_antialias(made, CAIRO_ANTIALIAS_GRAY);
            cairo_font_options_set_hint_style(made, CAIRO_HINT_STYLE_NONE);
            cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_OFF);
            return made;
        }();
        cairo_set_font_options(cr_, options);
        // The line height is 1.2 times the font size, so a line of 36 holds text of size 30.
        // Select reads size_, so this has to come first.
        size_ = PictureText::LineHeight(style.scale) / 1.2;
        Select(false);
        cairo_font_extents_t extents;
        cairo_font_extents(cr_, &extents);
        // Taken from the regular face and used for both weights, so bold and regular words share a
        // baseline. Spaces likewise have the regular width throughout.
        ascent_ = extents.ascent;
        space_ = Advance(" ", false);
    }

    std::vector<Line> Lines(const std::string &text, double maxWidth) {
        std::vector<Line> lines(1);
        Word word;
        Colour colour = style_.colour;
        bool bold = false;
        int spaces = 0;
        auto endWord = [&] {
            // With no word pending the spaces are left to add up, so "a   b" gives b three of
            // them. Spaces at the end of a line never count in its width.
            if (word.runs.empty())
                return;
            word.spacesBefore = std::exchange(spaces, 0);
            Line &line = lines.back();
            const double added = word.spacesBefore * space_ + word.width;
            // With a limit of 100, a line of 90, a space of 5 and a word of 20 come to 115, so the
            // word starts a new line of width 20. The first word of a line is placed even if it is
            // too wide, which avoids empty lines.
            if (!line.words.empty() && line.width + added > maxWidth) {
                word.spacesBefore = 0;  // a wrapped line starts with its word
                lines.emplace_back();
                lines.back().width = word.width;
            } else {
                lines.back().width += added;
            }
            lines.back().words.push_back(std::move(word));
            word = Word{};
        };
        auto addText = [&](std::string_view piece) {
            if (piece.empty())
                return;
            Run run{std::string(piece), colour, bold, Advance(std::string(piece), bold)};
            word.width += run.width;
            word.runs.push_back(std::move(run));
        };
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == ' ' || c == '\n') {
                endWord();
                if (c == '\n') {
                    lines.emplace_back();
                    spaces = 0;
                } else {
                    ++spaces;
                }
                ++i;
                continue;
            }
            if (c == '~') {
                const std::size_t close = text.find('~', i + 1);
                // A token may hold up to 31 characters. A tilde with no partner that close is
                // ordinary text.
                if (close != std::string::npos && close - i <= 32) {
                    const std::string_view token(text.data() + i + 1, close - i - 1);
                    Colour tokenColour;
                    if (token == "n") {
                        endWord();
                        lines.emplace_back();
                        spaces = 0;
                    } else if (token == "s") {
                        // Returns to the style's colour but leaves bold as it is; only another ~h~
                        // switches that off.
                        colour = style_.colour;
                    } else if (token == "h") {
                        bold = !bold;
                    } else if (TokenColour(token, tokenColour)) {
                        colour = tokenColour;
                        // The table's colours are opaque; taking the style's alpha keeps faded
                        // text evenly faded.
                        colour.a = style_.colour.a;
                    } else if (token.starts_with("INPUT_")) {
                        // The game shows the control's button; the picture names it.
                        std::string name(1, '[');
                        name.append(token.substr(6)).push_back(']');
                        addText(name);
                    } else {
                        // An unknown token stays visible, tildes included.
                        addText(std::string_view(text.data() + i, close - i + 1));
                    }
                    i = close + 1;
                    continue;
                }
            }
            // The search starts one past i, so a lone tilde at i is taken as text and the loop
            // moves on. With no further separator the piece runs to the end.
            const std::size_t end = std::min(text.find_first_of(" \n~", i + 1), text.size());
            addText(std::string_view(text.data() + i, end - i));
            i = end;
        }
        endWord();
        return lines;
    }

    void Paint(const Run &run, double x, double baseline) {
        Select(run.bold);
        const double a = run.colour.a / 255.0;
        if (style_.shadow) {
            cairo_set_source_rgba(cr_, 0, 0, 0, a * 0.8);
            cairo_move_to(cr_, x + 2, baseline + 2);
            cairo_show_text(cr_, run.text.c_str());
        }
        cairo_set_source_rgba(cr_, run.colour.r / 255.0, run.colour.g / 255.0, run.colour.b / 255.0, a);
        cairo_move_to(cr_, x, baseline);
        // The black stroke lies half inside the letters, so the text is shown again on top and
        // only the outer half remains. The stroke also clears the path, so the position has to be
        // set anew.
        if (style_.outline) {
            cairo_text_path(cr_, run.text.c_str());
            cairo_fill_preserve(cr_);
            cairo_set_source_rgba(cr_, 0, 0, 0, a);
            cairo_set_line_width(cr_, std::max(1.0, size_ / 14));
            cairo_stroke(cr_);
            cairo_set_source_rgba(cr_, run.colour.r / 255.0, run.colour.g / 255.0, run.colour.b / 255.0, a);
            cairo_move_to(cr_, x, baseline);
        }
        cairo_show_text(cr_, run.text.c_str());
    }

    double Ascent() const { return ascent_; }
    double Space() const { return space_; }

private:
    void Select(bool bold) {
        cairo_set_font_face(cr_, TheFonts().faces[bold ? font_.bold : font_.regular]);
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(&matrix, size_ * font_.widthFactor, size_);
        cairo_set_font_matrix(cr_, &matrix);
    }

    double Advance(const std::string &text, bool bold) {
        Select(bold);
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, text.c_str(), &extents);
        // The advance, unlike the width of the ink, includes the space around the letters, and so
        // is not zero for a blank.
        return extents.x_advance;
    }

    cairo_t *cr_;
    const TextStyle &style_;
    FontChoice font_;
    double size_ = 0, ascent_ = 0, space_ = 0;
};

}  // namespace

TextExtent PictureText::Measure(const std::string &text, const TextStyle &style, double x) {
    // Only the game's thread measures; the context is kept for the process.
    static cairo_t *const cr = [] {
        cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        cairo_t *made = cairo_create(surface);
        // The context holds its own reference to the surface, so this one can go.
        cairo_surface_destroy(surface);
        return made;
    }();
    return Draw(cr, text, style, x, 0, false);
}

std::string PictureText::LoadFonts() { return TheFonts().error; }

double PictureText::LineHeight(float scale) { return scale * kLineHeightPerScale * kFrameHeight; }

TextExtent PictureText::Draw(cairo_t *cr, const std::string &text, const TextStyle &style, double x, double y,
                             bool paint) {
    if (!TheFonts().error.empty() || text.empty())
        return {};
    const double wrapStart = style.wrapStart * kFrameWidth, wrapEnd = style.wrapEnd * kFrameWidth;
    // Left-aligned text wraps at the range's end; centred and right-aligned
    // text uses the whole range, right-aligned text ending where it ends.
    const double maxWidth = style.align == TextAlign::Left ? wrapEnd - x : wrapEnd - wrapStart;
    Layout layout(cr, style);
    const std::vector<Line> lines = layout.Lines(text, maxWidth);
    const double lineHeight = LineHeight(style.scale);
    // Text that is not empty has at least one line, and an empty line still counts in the height.
    TextExtent extent{0, lineHeight * static_cast<double>(lines.size()), static_cast<int>(lines.size())};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        extent.width = std::max(extent.width, line.width);
        if (!paint)
            continue;
        double left = style.align == TextAlign::Left     ? x
                      : style.align == TextAlign::Centre ? x - line.width / 2
                                                         : wrapEnd - line.width;
        // The y passed in is the top of the first line, while cairo places text by its baseline,
        // hence the ascent.
        const double baseline = y + lineHeight * static_cast<double>(i) + layout.Ascent();
        for (const Word &word : line.words) {
            // Spaces at the start of a typed line indent it; a wrapped line has none.
            left += word.spacesBefore * layout.Space();
            for (const Run &run : word.runs) {
                layout.Paint(run, left, baseline);
                left += run.width;
            }
        }
    }
    return extent;
}

}  // namespace tolvane::game
