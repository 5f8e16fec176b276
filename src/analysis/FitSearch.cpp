#include "analysis/FitSearch.h"

#include "analysis/FitCells.h"
#include "buildrun/BuildCommand.h"
#include "pattern/Screen.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int MostPasses = 64;

int MoveOf(int phase) {
    return phase % CellSize + phase / CellSize;
}

// A choice of phases and what it costs: how many entries use each cell.
class TFitState {
  public:
    explicit TFitState(const TFitCells& cells)
        : cells_(cells), phases_(cells.Pictures.size(), 0), users_(cells.Ids, 0),
          stamps_(cells.Ids, 0) {
        for (size_t e = 0; e < phases_.size(); ++e)
            Add(e);
    }

    uint32_t Total() const { return total_; }
    uint64_t Steps() const { return steps_; }
    const std::vector<int>& Phases() const { return phases_; }
    void SetPhases(const std::vector<int>& phases) {
        for (size_t e = 0; e < phases.size(); ++e)
            Move(e, phases[e]);
    }

    void Remove(size_t entry) {
        for (uint32_t id : cells_.CellsAt(entry, phases_[entry]))
            if (--users_[id] == 0) --total_;
    }
    void Add(size_t entry) {
        for (uint32_t id : cells_.CellsAt(entry, phases_[entry]))
            if (users_[id]++ == 0) ++total_;
    }
    // The phase of an entry that is removed.
    void SetRemoved(size_t entry, int phase) { phases_[entry] = phase; }
    void Move(size_t entry, int phase) {
        if (phases_[entry] == phase) return;
        Remove(entry);
        phases_[entry] = phase;
        Add(entry);
    }

    // Cells that the entries at the phases would add, with those entries removed; each cell
    // once. Counts one step per entry.
    uint32_t Added(const std::vector<std::pair<size_t, int>>& placed) {
        // A stamp marks the cells met in this call; after 2^32 calls the old marks go.
        if (++stamp_ == 0) {
            std::fill(stamps_.begin(), stamps_.end(), 0);
            stamp_ = 1;
        }
        uint32_t added = 0;
        for (const auto& [entry, phase] : placed) {
            ++steps_;
            for (uint32_t id : cells_.CellsAt(entry, phase))
                if (users_[id] == 0 && stamps_[id] != stamp_) {
                    stamps_[id] = stamp_;
                    ++added;
                }
        }
        return added;
    }

  private:
    const TFitCells& cells_;
    std::vector<int> phases_;
    std::vector<uint32_t> users_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
    uint32_t total_ = 0;
    uint64_t steps_ = 0;
};

// A move of some entries: each to a phase, and its size (the pixels the pictures move).
struct TMove {
    std::vector<std::pair<size_t, int>> Placed;
    int Size = 0;
    void Clear() {
        Placed.clear();
        Size = 0;
    }
    void Put(size_t entry, int phase) {
        Placed.push_back({entry, phase});
        Size += MoveOf(phase);
    }
};

class TFitSearch {
  public:
    TFitSearch(const TFitCells& cells, uint64_t effort)
        : cells_(cells), state_(cells), effort_(effort) {
        for (size_t e = 0; e < cells.Pictures.size(); ++e) {
            const TFitPicture& picture = cells.Pictures[e];
            if (!picture.Draws) continue;
            movable_.push_back(e);
            if (picture.Clipped) continue;
            const size_t cluster = size_t(cells.Contents[size_t(picture.Content)].Cluster);
            if (groups_.size() <= cluster) groups_.resize(cluster + 1);
            groups_[cluster].push_back(e);
        }
        std::erase_if(groups_, [](const std::vector<size_t>& g) { return g.empty(); });
    }

    std::vector<int> Run() {
        best_ = state_.Phases();
        bestTotal_ = state_.Total();
        SnapBoxes();
        Settle();
        std::vector<size_t> order(groups_.size());
        std::iota(order.begin(), order.end(), size_t{0});
        // Large groups first: the others settle around them.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return groups_[a].size() > groups_[b].size(); });
        Construct(order);
        uint32_t seed = 0x2545F491;
        while (state_.Steps() < effort_ && !movable_.empty()) {
            const uint32_t before = state_.Total();
            ShiftAll();
            PairGroups();
            if (state_.Total() < before) continue;
            if (!Restart(seed)) break;
        }
        return best_;
    }

    uint64_t Steps() const { return state_.Steps(); }

  private:
    void Keep() {
        if (state_.Total() < bestTotal_ ||
            (state_.Total() == bestTotal_ && MoveSum(state_.Phases()) < MoveSum(best_))) {
            best_ = state_.Phases();
            bestTotal_ = state_.Total();
        }
    }

    static int MoveSum(const std::vector<int>& phases) {
        return std::accumulate(phases.begin(), phases.end(), 0,
                               [](int sum, int phase) { return sum + MoveOf(phase); });
    }

    bool Allowed(size_t entry, int phase) const {
        return cells_.Pictures[entry].Allowed[size_t(phase)];
    }

    // Applies the cheapest of the entries' moves candidate(k, move), k = 0, 1, ... until it
    // gives false, or keeps their phases: fewer cells first, then the smaller move, then the
    // earlier. True when the cells became fewer.
    template <class TCandidate>
    bool Choose(const std::vector<size_t>& entries, TCandidate candidate) {
        for (size_t e : entries)
            state_.Remove(e);
        TMove move;
        for (size_t e : entries)
            move.Put(e, state_.Phases()[e]);
        const uint32_t current = state_.Added(move.Placed);
        uint32_t bestAdded = current;
        int bestSize = move.Size, bestK = -1;
        for (int k = 0; candidate(k, move); ++k) {
            const uint32_t added = state_.Added(move.Placed);
            if (added < bestAdded || (added == bestAdded && move.Size < bestSize))
                bestAdded = added, bestSize = move.Size, bestK = k;
        }
        for (size_t e : entries)
            state_.Add(e);
        if (bestK < 0) return false;
        candidate(bestK, move);
        for (const auto& [entry, phase] : move.Placed)
            state_.Move(entry, phase);
        return bestAdded < current;
    }

    // The group's entries with their box corners at one place of the grid.
    bool MoveGroup(const std::vector<size_t>& group) {
        return Choose(group, [&](int place, TMove& move) {
            if (place == PhaseCount) return false;
            GroupAt(group, place, move);
            return true;
        });
    }

    bool MoveEntry(size_t entry) {
        return Choose({entry}, [&](int phase, TMove& move) {
            if (phase == PhaseCount) return false;
            move.Clear();
            move.Put(entry, Allowed(entry, phase) ? phase : state_.Phases()[entry]);
            return true;
        });
    }

    // Every picture's box of drawn pixels on the grid, where that is allowed.
    void SnapBoxes() {
        for (const std::vector<size_t>& group : groups_)
            for (size_t e : group)
                if (const int phase = PhaseOfPlace(cells_.Pictures[e], 0); Allowed(e, phase))
                    state_.Move(e, phase);
        Keep();
    }

    // The groups placed one after another in order, each where it adds the fewest cells to
    // those placed before it, then settled.
    void Construct(const std::vector<size_t>& order) {
        for (size_t e : movable_)
            state_.Remove(e);
        std::vector<bool> placed(cells_.Pictures.size(), false);
        TMove move;
        for (size_t g : order) {
            uint32_t bestAdded = UINT32_MAX;
            int bestSize = 0, bestPlace = 0;
            for (int place = 0; place < PhaseCount; ++place) {
                GroupAt(groups_[g], place, move);
                const uint32_t added = state_.Added(move.Placed);
                if (added < bestAdded || (added == bestAdded && move.Size < bestSize))
                    bestAdded = added, bestSize = move.Size, bestPlace = place;
            }
            GroupAt(groups_[g], bestPlace, move);
            for (const auto& [entry, phase] : move.Placed) {
                state_.SetRemoved(entry, phase);
                state_.Add(entry);
                placed[entry] = true;
            }
        }
        for (size_t e : movable_)
            if (!placed[e]) state_.Add(e);
        Settle();
    }

    // The group's entries with their box corners at place, where that is allowed.
    void GroupAt(const std::vector<size_t>& group, int place, TMove& move) const {
        move.Clear();
        for (size_t e : group) {
            const int phase = PhaseOfPlace(cells_.Pictures[e], place);
            move.Put(e, Allowed(e, phase) ? phase : state_.Phases()[e]);
        }
    }

    // Group by group, then entry by entry, until a whole pass gains nothing.
    void Settle() {
        for (int pass = 0; pass < MostPasses; ++pass) {
            bool gained = false;
            for (const std::vector<size_t>& group : groups_)
                gained = MoveGroup(group) || gained;
            for (size_t e : movable_)
                gained = MoveEntry(e) || gained;
            Keep();
            if (!gained) break;
        }
    }

    // Every entry by one more phase together.
    void ShiftAll() {
        Choose(movable_, [&](int k, TMove& move) {
            const int delta = k + 1;
            if (delta == PhaseCount) return false;
            move.Clear();
            for (size_t e : movable_) {
                const int now = state_.Phases()[e];
                const int phase = (now % CellSize + delta % CellSize) % CellSize +
                                  CellSize * ((now / CellSize + delta / CellSize) % CellSize);
                move.Put(e, Allowed(e, phase) ? phase : now);
            }
            return true;
        });
        Keep();
    }

    // Two groups after one another (in the order of their first entries), moved to one place of
    // the grid together.
    void PairGroups() {
        for (size_t a = 0; a + 1 < groups_.size() && state_.Steps() < effort_; ++a) {
            std::vector<size_t> both = groups_[a];
            both.insert(both.end(), groups_[a + 1].begin(), groups_[a + 1].end());
            MoveGroup(both);
        }
        Keep();
    }

    // From the best found, a few groups to random places, then settled; false when nothing is
    // left to try.
    bool Restart(uint32_t& seed) {
        if (groups_.empty()) return false;
        state_.SetPhases(best_);
        std::vector<size_t> order(groups_.size());
        std::iota(order.begin(), order.end(), size_t{0});
        for (size_t i = order.size(); i > 1; --i) {
            seed = seed * 1664525u + 1013904223u;
            std::swap(order[i - 1], order[(seed >> 8) % i]);
        }
        // Every other restart moves a few groups to random places instead.
        if (++restarts_ % 2 == 0) {
            Construct(order);
        } else {
            for (size_t k = 0; k < std::min<size_t>(3, order.size()); ++k) {
                seed = seed * 1664525u + 1013904223u;
                const int place = int((seed >> 8) % PhaseCount);
                for (size_t e : groups_[order[k]])
                    if (const int phase = PhaseOfPlace(cells_.Pictures[e], place);
                        Allowed(e, phase))
                        state_.Move(e, phase);
            }
            Settle();
        }
        return true;
    }

    const TFitCells& cells_;
    TFitState state_;
    uint64_t effort_;
    std::vector<size_t> movable_;
    std::vector<std::vector<size_t>> groups_;
    std::vector<int> best_;
    uint32_t bestTotal_ = 0;
    uint64_t restarts_ = 0;
};

// Cells of each entry's frame, and those no earlier entry draws, at the phases.
void CountEntries(const TFitCells& cells, const std::vector<int>& phases, bool fitted,
                  std::vector<TFitEntry>& entries, uint32_t& total) {
    std::vector<bool> seen(cells.Ids, false);
    total = 0;
    for (size_t e = 0; e < entries.size(); ++e) {
        const std::vector<uint32_t>& drawn = cells.CellsAt(e, phases[e]);
        uint32_t added = 0;
        for (uint32_t id : drawn)
            if (!seen[id]) seen[id] = true, ++added;
        total += added;
        (fitted ? entries[e].DrawnAfter : entries[e].DrawnBefore) = uint32_t(drawn.size());
        (fitted ? entries[e].NewAfter : entries[e].NewBefore) = added;
    }
}

void DescribeGroups(const TFitCells& cells, TFitResult& result) {
    std::vector<std::vector<size_t>> members(size_t(cells.Clusters));
    std::vector<bool> exact(size_t(cells.Clusters), true);
    for (size_t e = 0; e < cells.Pictures.size(); ++e) {
        const TFitPicture& picture = cells.Pictures[e];
        if (!picture.Draws || picture.Clipped) continue;
        const TFitContent& content = cells.Contents[size_t(picture.Content)];
        members[size_t(content.Cluster)].push_back(e);
        exact[size_t(content.Cluster)] = exact[size_t(content.Cluster)] && content.Exact;
    }
    std::vector<std::pair<size_t, size_t>> order; // first entry, cluster
    for (size_t c = 0; c < members.size(); ++c)
        if (members[c].size() > 1) order.push_back({members[c][0], c});
    std::sort(order.begin(), order.end());
    for (const auto& [first, c] : order) {
        TFitGroup group;
        group.Exact = exact[c];
        for (size_t e : members[c]) {
            group.Entries.push_back(cells.Pictures[e].Number);
            result.Entries[e].Group = static_cast<int>(result.Groups.size());
        }
        result.Groups.push_back(std::move(group));
    }
}

} // namespace

TPhaseTable TFitResult::Table() const {
    TPhaseTable table;
    for (const TFitEntry& entry : Entries)
        if (!entry.Phase.Zero()) table[entry.Number] = entry.Phase;
    return table;
}

TFitResult FitPhases(const TBuildList& list, const TBuildChoices& choices,
                     const TProgressReport& report, TFitTarget target) {
    TFitResult result;
    result.CreateMode = choices.Mode;
    result.Limit = CellLimit(choices.Mode);
    const TFitCells cells = CutFitCells(list, choices, report, target);
    if (!cells.Error.empty()) {
        result.Error = cells.Error;
        return result;
    }
    TFitSearch search(cells, choices.FitEffort);
    const std::vector<int> phases = search.Run();
    result.Steps = search.Steps();
    for (const TFitPicture& picture : cells.Pictures) {
        TFitEntry entry;
        entry.Number = picture.Number;
        entry.FileName = picture.FileName;
        entry.Fixed =
            picture.Draws && std::count(picture.Allowed.begin(), picture.Allowed.end(), true) == 1;
        result.Entries.push_back(std::move(entry));
    }
    for (size_t e = 0; e < phases.size(); ++e)
        result.Entries[e].Phase = {phases[e] % CellSize, phases[e] / CellSize};
    CountEntries(cells, std::vector<int>(phases.size(), 0), false, result.Entries, result.Before);
    CountEntries(cells, phases, true, result.Entries, result.After);
    DescribeGroups(cells, result);
    return result;
}

TFitResult FitDocumentPhases(const TListDocument& document, const TBuildChoices& choices,
                             const TProgressReport& report, TFitTarget target) {
    TBuildListResult built = MakeResolvedBuildList(document, choices.Mode, choices.Jobs);
    if (!built.Error.empty()) {
        TFitResult result;
        result.CreateMode = choices.Mode;
        result.Error = built.Error;
        return result;
    }
    return FitPhases(built.List, choices, report, target);
}
