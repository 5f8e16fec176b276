/*
 * Chooses the frame numbers to play and works out which one is due at a given time. While playing,
 * the frame is computed from an anchor, a frame index paired with the time it was shown, rather
 * than advanced tick by tick. Operations that change the pace or resume play therefore set a new
 * anchor.
 */
#include "models/AnimationPlayer.h"

#include "platform/IntText.h"

#include <algorithm>

namespace {

// Accepts digits only, so a sign or a blank between digits gives no number.
std::optional<int32_t> NumberOf(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::string digits = text.substr(first, last - first + 1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return TryStrToInt(digits);
}

} // namespace

std::optional<TNumberRange> ParseNumberRange(const std::string& text) {
    // Splits at the first dash. "5" gives 5 to 5, while "3-5-7" fails because the rest, "5-7", is
    // not a number.
    const size_t dash = text.find('-');
    const std::optional<int32_t> first = NumberOf(text.substr(0, dash));
    const std::optional<int32_t> last =
        dash == std::string::npos ? first : NumberOf(text.substr(dash + 1));
    if (!first || !last || *first > *last) return std::nullopt;
    return TNumberRange{*first, *last};
}

std::vector<int32_t> AnimationNumbers(const TListEntries& rows, const std::set<int32_t>& selected,
                                      const std::optional<TNumberRange>& range) {
    std::vector<int32_t> numbers;
    for (const TListEntry& row : rows) {
        // A range overrides the selection. A single selected row counts as no selection, so all
        // rows play.
        const bool wanted = range ? row.Number >= range->First && row.Number <= range->Last
                                  : selected.size() < 2 || selected.contains(row.Number);
        if (wanted) numbers.push_back(row.Number);
    }
    return numbers;
}

void TAnimationPlayer::SetFrames(std::vector<int32_t> numbers) {
    frames_ = std::move(numbers);
    index_ = 0;
    anchorIndex_ = 0;
}

int32_t TAnimationPlayer::Current() const {
    return frames_.empty() ? -1 : frames_[index_];
}

void TAnimationPlayer::Anchor(int64_t now) {
    anchorIndex_ = index_;
    anchorTime_ = now;
}

void TAnimationPlayer::SetRate(int framesPerSecond, int64_t now) {
    // Settles the frame reached at the old rate before the change; otherwise the time already
    // played would be counted again at the new rate.
    Update(now);
    rate_ = std::clamp(framesPerSecond, MinRate, MaxRate);
    Anchor(now);
}

void TAnimationPlayer::Play(int64_t now) {
    playing_ = true;
    // Restarts the count from the current frame, so the time spent paused skips no frames.
    Anchor(now);
}

void TAnimationPlayer::Pause(int64_t now) {
    Update(now);
    playing_ = false;
}

void TAnimationPlayer::TogglePlay(int64_t now) {
    if (playing_)
        Pause(now);
    else
        Play(now);
}

void TAnimationPlayer::Step(int delta) {
    playing_ = false;
    if (frames_.empty()) return;
    const auto count = static_cast<int64_t>(frames_.size());
    // The remainder of a negative number is negative in C++, hence the second round: from frame 0
    // of 5, a step of -1 gives -1, then 4.
    index_ = static_cast<size_t>(((static_cast<int64_t>(index_) + delta) % count + count) % count);
}

bool TAnimationPlayer::Update(int64_t now) {
    if (!playing_ || frames_.empty()) return false;
    // A time before the anchor counts as no time passed, which keeps the index from going
    // negative.
    const int64_t elapsed = std::max<int64_t>(0, now - anchorTime_);
    // At 10 frames per second, 250 ms give 2 frames. Counting from the anchor keeps the rounding
    // from adding up over many ticks.
    const int64_t advanced = elapsed * rate_ / 1000;
    const size_t next =
        (anchorIndex_ + static_cast<size_t>(advanced % static_cast<int64_t>(frames_.size()))) %
        frames_.size();
    const bool changed = next != index_;
    index_ = next;
    return changed;
}
