/*
 * Gathers picture requests from a list given at construction and from a locked queue that
 * tvgame_picture fills, and renders those that are due as each frame ends. EndFrame expects rising
 * frame numbers, because next_ only moves forward through the sorted list. Finish comes last: it
 * empties the queue and reports what is left of the list.
 */
#include "picture/PictureTaker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "NativeAnswers.h"
#include "picture/PictureRenderer.h"
#include "tolvane/ScriptScheduler.h"

namespace tolvane::game {
namespace {

// Scripts ask from the script fiber or the keyboard thread; frames end on
// the game's thread.
struct ScriptRequests {
    std::mutex mutex;
    std::vector<PictureRequest> pending;
};

ScriptRequests &Requests() {
    static ScriptRequests requests;
    return requests;
}

std::vector<std::string> TakeRequestsUpTo(std::uint32_t frame) {
    ScriptRequests &requests = Requests();
    std::lock_guard lock(requests.mutex);
    std::vector<std::string> paths;
    // Paths are moved out just before their entries are erased, and later frames stay queued. The
    // lock ends with this function, so a script asking for a picture never waits for one to be
    // rendered.
    std::erase_if(requests.pending, [&](PictureRequest &request) {
        if (request.frame > frame)
            return false;
        paths.push_back(std::move(request.path));
        return true;
    });
    return paths;
}

}  // namespace

PictureTaker::PictureTaker(std::vector<PictureRequest> scheduled) : scheduled_(std::move(scheduled)) {
    std::stable_sort(scheduled_.begin(), scheduled_.end(),
                     [](const PictureRequest &a, const PictureRequest &b) { return a.frame < b.frame; });
}

bool PictureTaker::EndFrame(std::uint32_t frame) {
    std::vector<std::string> paths;
    // Comparing with <= also catches a request whose own frame number was passed over.
    for (; next_ < scheduled_.size() && scheduled_[next_].frame <= frame; ++next_)
        paths.push_back(scheduled_[next_].path);
    for (std::string &path : TakeRequestsUpTo(frame))
        paths.push_back(std::move(path));
    return Take(frame, paths);
}

bool PictureTaker::Finish(std::uint32_t lastFrame) {
    // The largest frame number matches every queued request, and all of them show the last frame's
    // drawing.
    bool written = Take(lastFrame, TakeRequestsUpTo(UINT32_MAX));
    if (next_ < scheduled_.size()) {
        std::fprintf(stderr, "tolvane-game: %zu picture(s) not taken: the game stopped after frame %u\n",
                     scheduled_.size() - next_, lastFrame);
        written = false;
    }
    return written;
}

bool PictureTaker::Take(std::uint32_t frame, const std::vector<std::string> &paths) {
    if (paths.empty())
        return true;
    // Fetched once, so all pictures of this frame show the same drawing. One that fails does not
    // stop the rest.
    const FrameDrawing drawing = DrawingOfFrame(frame);
    bool written = true;
    for (const std::string &path : paths) {
        if (std::string why = WritePicture(drawing, path); !why.empty()) {
            std::fprintf(stderr, "tolvane-game: cannot write the picture %s: %s\n", path.c_str(), why.c_str());
            written = false;
        }
    }
    return written;
}

}  // namespace tolvane::game

std::uint32_t tvgame_picture(const char *path) {
    using namespace tolvane::game;
    if (path == nullptr || *path == '\0')
        return 0;
    std::error_code error;
    // Resolved at once, since the file is written later and the working directory could differ by
    // then. If that fails, the path is kept as given.
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Zero is the answer for failure, so a request made in frame 0 counts as frame 1.
    const std::uint32_t frame = std::max<std::uint32_t>(tolvane::platform::CurrentFrame(), 1);
    ScriptRequests &requests = Requests();
    std::lock_guard lock(requests.mutex);
    requests.pending.push_back(PictureRequest{frame, error ? std::string(path) : absolute.string()});
    return frame;
}
