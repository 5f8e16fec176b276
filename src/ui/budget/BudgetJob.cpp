#include "ui/budget/BudgetJob.h"

#include <QMetaObject>

#include <exception>

namespace {

constexpr uint64_t PanelFitEffort = 2'000'000;

} // namespace

TBudgetJob::~TBudgetJob() {
    Stop();
}

// The builder looks at the stop flag before each image, so a stopped job ends soon.
void TBudgetJob::Stop() {
    if (stop_) *stop_ = true;
    // Joining is also required before Start assigns a new thread, since assigning to a joinable
    // std::thread ends the program.
    if (thread_.joinable()) thread_.join();
    running_ = false;
}

void TBudgetJob::Start(TBuildList list, TBudgetOptions options, bool listCells) {
    Stop();
    stop_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    const unsigned generation = ++generation_;
    thread_ =
        std::thread([this, stop = stop_, generation, list = std::move(list), options, listCells] {
            auto result = std::make_shared<TBudgetResult>();
            try {
                result->Budget = MeasureCellBudget(
                    list, options,
                    [&stop](int, int32_t, const std::string&, bool& halt) { halt = *stop; });
                if (listCells && !*stop)
                    result->Cells = std::make_shared<TListCells>(result->Budget);
                if (result->Budget.Error.empty() && !*stop) {
                    // A quicker search than the build's: the panel follows every edit.
                    TBuildChoices choices = options.Choices;
                    choices.FitEffort = PanelFitEffort;
                    const TFitResult fit = FitPhases(
                        list, choices,
                        [&stop](int, int32_t, const std::string&, bool& halt) { halt = *stop; });
                    if (fit.Error.empty()) result->Fitted = fit.After;
                }
            } catch (const std::exception& error) {
                result->Budget.Error = error.what();
            }
            if (*stop) return;
            // Delivered on the window's thread; dropped if the job is gone by then.
            QMetaObject::invokeMethod(
                this,
                [this, generation, result] {
                    if (generation != generation_) return;
                    running_ = false;
                    result_ = result;
                    emit Finished();
                },
                Qt::QueuedConnection);
        });
}

void TBudgetJob::Fail(const std::string& error) {
    Stop();
    // Keeps a result still queued from an earlier run from replacing this error.
    ++generation_;
    auto result = std::make_shared<TBudgetResult>();
    result->Budget.Error = error;
    result_ = result;
    emit Finished();
}
