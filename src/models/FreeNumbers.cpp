/*
 * Finds, counts and hands out free image numbers among rows that ascend by number. FindFreeNumber
 * picks where to start, CountFreeNumbers tells how much room there is, and AssignFileNumbers runs
 * a TNumberer that fills the gaps from the start, wraps once to 0 and stops on coming round.
 * Arithmetic that can pass the largest 32-bit number is done in 64 bits.
 */
#include "models/FreeNumbers.h"

#include <algorithm>

namespace {

// The bulk add's numbering as a small state machine over the entries E and a running number.
class TNumberer {
  public:
    TNumberer(const std::vector<int32_t>& entries, size_t count, int64_t start, int32_t highest)
        : entries_(entries), count_(count), start_(start), num_(start), highest_(highest) {
        // The first entry at or above the start is the next one to step over; lower entries matter
        // only after the wrap.
        k_ = static_cast<size_t>(std::lower_bound(entries_.begin(), entries_.end(), start) -
                                 entries_.begin());
    }

    // With entries 2 and 5, start 3 and highest 6, five files get 3, 4, 6, 0, 1. A sixth finds
    // nothing: after stepping over 2 the running number is back at 3, and the result stays at
    // five.
    std::vector<int32_t> Run() {
        while (out_.size() < count_ && !stuck_) {
            if (k_ == entries_.size()) {
                NumberToTheTop();
                // After the wrap the entries are walked again from the lowest, in step with the
                // number restarting at 0.
                k_ = 0;
            } else {
                NumberBelow(entries_[k_]);
                ++k_;
            }
        }
        return out_;
    }

  private:
    // Past the last entry: count on to the highest number, then wrap to 0 (once).
    void NumberToTheTop() {
        while (out_.size() < count_ && !stuck_) {
            if (num_ > highest_) {
                // Passing the top a second time ends the run. This covers a start above highest,
                // which the test in Give would not reach.
                stuck_ = wrapped_;
                wrapped_ = true;
                num_ = 0;
                return;
            }
            Give();
        }
    }

    // Below an entry's number: count on until reaching it, then step over it.
    void NumberBelow(int64_t used) {
        while (out_.size() < count_ && !stuck_) {
            if (num_ == used) {
                ++num_;
                return;
            }
            Give();
        }
    }

    // After the wrap, reaching the start again means every free number is taken.
    void Give() {
        if (wrapped_ && num_ >= start_) {
            stuck_ = true;
            return;
        }
        out_.push_back(static_cast<int32_t>(num_));
        ++num_;
    }

    // Held by reference, so the caller's vector must outlive the numberer.
    const std::vector<int32_t>& entries_;
    size_t count_;
    int64_t start_;
    // Wider than the numbers handed out, so it can go one past a highest of 2147483647 without
    // overflowing.
    int64_t num_;
    int64_t highest_;
    size_t k_ = 0;
    bool wrapped_ = false;
    bool stuck_ = false;
    std::vector<int32_t> out_;
};

} // namespace

int32_t FindFreeNumber(const TListEntries& rows, std::optional<size_t> selected, int32_t highest) {
    if (rows.empty()) return 0;
    const size_t n = rows.size();
    const size_t s = selected && *selected < n ? *selected : 0;
    for (size_t i = s; i < n; ++i) {
        const int64_t candidate = int64_t(rows[i].Number) + 1;
        // An inner row has a gap when the next number is not its successor; the last row only
        // needs to be below highest. Rows 0, 1, 4 with the first selected give 2, and with the
        // last selected give 5 if highest allows it.
        if (i + 1 < n ? candidate < rows[i + 1].Number : rows[i].Number < highest)
            return static_cast<int32_t>(candidate);
    }
    // Reached when nothing is free from the selected row on; i + 1 is at most s, so it stays a
    // valid index.
    for (size_t i = 0; i < s; ++i)
        if (int64_t(rows[i].Number) + 1 < rows[i + 1].Number) return rows[i].Number + 1;
    return -1;
}

// Rows 2 and 5 with highest 10 give 2 + 4 = 6: 3 and 4 between them, 6 to 9 above.
int64_t CountFreeNumbers(const TListEntries& rows, int32_t highest) {
    if (rows.empty()) return highest;
    int64_t count = 0;
    for (size_t i = 0; i < rows.size() && rows[i].Number < highest; ++i) {
        const int64_t next = i + 1 < rows.size() ? rows[i + 1].Number : highest;
        count += next - rows[i].Number - 1;
    }
    return count;
}

std::vector<int32_t> AssignFileNumbers(const std::vector<int32_t>& entries, size_t count,
                                       int64_t start, int32_t highest) {
    return TNumberer(entries, count, start, highest).Run();
}

std::vector<int32_t> NumbersOf(const TListEntries& rows) {
    std::vector<int32_t> numbers;
    numbers.reserve(rows.size());
    for (const TListEntry& row : rows)
        numbers.push_back(row.Number);
    return numbers;
}
