#pragma once

#include "analysis/CellBudget.h"
#include "analysis/FitSearch.h"
#include "analysis/ShiftCost.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

struct TBudgetResult {
    TCellBudget Budget;
    uint32_t Fitted = 0; // the cells of the fitted build (analysis/FitSearch.h); 0: not found
    std::shared_ptr<const TListCells> Cells; // only when asked for
};

// Measures a list's cells on a thread of its own, so the window never waits for the build; a
// newer request stops the one running and only the newest result is handed on.
class TBudgetJob : public QObject {
    Q_OBJECT
  public:
    explicit TBudgetJob(QObject* parent = nullptr) : QObject(parent) {}
    ~TBudgetJob() override;

    // list: image names absolute; listCells: also hash the cells for pricing shifts.
    void Start(TBuildList list, TBudgetOptions options, bool listCells);
    // A list that cannot even be made: the error becomes the result at once.
    void Fail(const std::string& error);
    bool Running() const { return running_; }
    // The newest finished result; null before the first.
    const std::shared_ptr<const TBudgetResult>& Result() const { return result_; }

  signals:
    void Finished();

  private:
    void Stop();

    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> stop_;
    unsigned generation_ = 0;
    bool running_ = false;
    std::shared_ptr<const TBudgetResult> result_;
};
