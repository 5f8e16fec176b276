#pragma once

#include "document/ListEntry.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// "FIRST-LAST" (blanks allowed around the numbers, FIRST <= LAST, both 0 or more), or one number.
struct TNumberRange {
    int32_t First = 0;
    int32_t Last = 0;
};
std::optional<TNumberRange> ParseNumberRange(const std::string& text);

// The numbers an animation plays, in list order: the rows within range when one is given,
// otherwise the selected rows when there are two or more, otherwise every row.
std::vector<int32_t> AnimationNumbers(const TListEntries& rows, const std::set<int32_t>& selected,
                                      const std::optional<TNumberRange>& range);

// Which frame an animation shows. Time is a steady millisecond clock given by the caller, so
// the frame follows the clock, not the count of timer ticks (a late tick skips frames).
class TAnimationPlayer {
  public:
    static constexpr int MinRate = 1;
    static constexpr int MaxRate = 60;
    static constexpr int DefaultRate = 10;

    void SetFrames(std::vector<int32_t> numbers); // back to the first frame
    const std::vector<int32_t>& Frames() const { return frames_; }
    bool Empty() const { return frames_.empty(); }
    size_t Index() const { return index_; }
    // The number of the frame shown; -1 when there is none.
    int32_t Current() const;

    int Rate() const { return rate_; }
    void SetRate(int framesPerSecond, int64_t now); // clamped to MinRate..MaxRate
    // Milliseconds from one frame to the next, rounded down (a timer's interval).
    int IntervalMs() const { return 1000 / rate_; }

    bool Playing() const { return playing_; }
    void Play(int64_t now);
    void Pause(int64_t now);
    void TogglePlay(int64_t now);
    // Moves by delta frames, looping, and pauses: stepping is for looking at one frame.
    void Step(int delta);
    // The frame for now while playing; true when it changed.
    bool Update(int64_t now);

  private:
    void Anchor(int64_t now);

    std::vector<int32_t> frames_;
    size_t index_ = 0;
    int rate_ = DefaultRate;
    bool playing_ = false;
    size_t anchorIndex_ = 0;
    int64_t anchorTime_ = 0;
};
