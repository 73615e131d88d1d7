// The drawing natives: the text settings and text commands (also those that
// measure text), rectangles, sprites, markers, and lines, boxes and
// triangles in the world. It keeps what the scripts drew in the current frame
// and the HUD parts that last longer (feed, help text, subtitle), and writes
// the transcript lines of drawn and posted texts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "CallArgs.h"
#include "OnScreenText.h"
#include "picture/DrawRecords.h"
#include "tolvane/NativeGateway.h"

namespace tolvane::game {

class DrawRecorder {
public:
    DrawRecorder();

    // Answers the call when it is a drawing native; false for any other.
    bool Answer(const platform::NativeCallView &call, std::uint64_t *result);

    // What a picture of frame `frame` shows at game time `now` (ms). The
    // player's position is left for the caller to fill in.
    FrameDrawing Snapshot(std::uint32_t frame, std::uint64_t now) const;

    // The text of the text command being built, for one that the world ends
    // (a blip's name); the next command starts empty.
    std::string TakeText() { return text_.Take(); }

    // How long the HUD shows a text that has no duration of its own.
    static constexpr std::uint64_t kFeedPostMs = 7000;
    static constexpr std::uint64_t kHelpMs = 5000;
    static constexpr std::size_t kFeedShown = 5;

private:
    using Args = CallArgs;
    using Handler = void (DrawRecorder::*)(const Args &, std::uint64_t *);

    void StartFrame(std::uint32_t frame);
    TextStyle TakeStyle();

    void SetFont(const Args &, std::uint64_t *);
    void SetScale(const Args &, std::uint64_t *);
    void SetColour(const Args &, std::uint64_t *);
    void SetCentre(const Args &, std::uint64_t *);
    void SetRightJustify(const Args &, std::uint64_t *);
    void SetJustification(const Args &, std::uint64_t *);
    void SetWrap(const Args &, std::uint64_t *);
    void SetOutline(const Args &, std::uint64_t *);
    void SetShadow(const Args &, std::uint64_t *);
    void BeginText(const Args &, std::uint64_t *);
    void AddTextComponent(const Args &, std::uint64_t *);
    void AddIntegerComponent(const Args &, std::uint64_t *);
    void AddFloatComponent(const Args &, std::uint64_t *);
    void DrawText(const Args &, std::uint64_t *);
    void PostToFeed(const Args &, std::uint64_t *);
    void RemoveFromFeed(const Args &, std::uint64_t *);
    void PrintSubtitle(const Args &, std::uint64_t *);
    void ClearPrints(const Args &, std::uint64_t *);
    void DisplayHelp(const Args &, std::uint64_t *);
    void DisplayHelpThisFrame(const Args &, std::uint64_t *);
    void HideHelpThisFrame(const Args &, std::uint64_t *);
    void ClearHelp(const Args &, std::uint64_t *);
    void MeasureWidth(const Args &, std::uint64_t *);
    void CountLines(const Args &, std::uint64_t *);
    void CharacterHeight(const Args &, std::uint64_t *);
    void DrawRect(const Args &, std::uint64_t *);
    void DrawSprite(const Args &, std::uint64_t *);
    void DrawMarker(const Args &, std::uint64_t *);
    void DrawLine(const Args &, std::uint64_t *);
    void DrawBox(const Args &, std::uint64_t *);
    void DrawPoly(const Args &, std::uint64_t *);

    std::unordered_map<std::uint64_t, Handler> handlers_;
    OnScreenText text_;
    TextStyle style_;

    std::uint32_t frame_ = 0;  // the frame that screen_, markers_ and shapes_ belong to
    std::vector<ScreenDraw> screen_;
    std::vector<MarkerDraw> markers_;
    std::vector<WorldShape> shapes_;

    std::vector<FeedPost> feed_;
    std::int32_t lastPost_ = 0;

    std::string help_;
    std::uint32_t helpFrame_ = 0;       // shown in this frame
    std::uint64_t helpUntil_ = 0;       // or until this game time
    bool helpKept_ = false;             // or until cleared
    std::uint32_t helpHiddenFrame_ = 0;

    std::string subtitle_;
    std::uint32_t subtitleFrame_ = 0;
    std::uint64_t subtitleUntil_ = 0;
};

}  // namespace tolvane::game
