// The main window's fit of the bitmaps: the fit of `vzi fit --apply` written into the bitmaps as
// one step of the history, whose undo writes their old bytes back.
#include "ui/main/MainWindow.h"

#include "analysis/FitSearch.h"
#include "models/FitApply.h"
#include "models/FitApplyEdit.h"
#include "models/ModelTexts.h"
#include "ui/main/MainTexts.h"

#include <QApplication>

void TMainWindow::FitBitmapsTriggered() {
    if (doc_.Rows.empty() || !services_.Messages->Question(MainTexts::FitBitmapsQuestion())) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TFitResult fit = FitDocumentPhases(doc_, settings_.Choices, nullptr, TFitTarget::Bitmaps);
    TListDocument fitted = doc_;
    std::vector<TRewrittenFile> files;
    TApplyResult applied;
    if (fit.Error.empty())
        applied =
            ApplyPhasesToBitmaps(fitted, fit.Table(), settings_.Choices, RecordRewrites(files));
    QApplication::restoreOverrideCursor();
    std::unique_ptr<TListEdit> edit = MakeFitApplyEdit(doc_.Rows, fitted.Rows, std::move(files));
    if (const std::string error = fit.Error.empty() ? applied.Error : fit.Error; !error.empty()) {
        // The bitmaps written before the failure go back, so none is left moved alone.
        const std::string restored = edit->WriteFiles(false);
        services_.Messages->Error(restored.empty() ? error : error + "\r\n" + restored);
        return;
    }
    std::string done = MainTexts::FitBitmapsDone(applied.Applied.size());
    for (const TKeptEntry& kept : applied.Kept)
        done += "\r\n" + MainTexts::FitBitmapKept(kept.Number, kept.Reason);
    if (!applied.Applied.empty()) PushEdit(std::move(edit));
    services_.Messages->Notice(done, ModelTexts::FitBitmapsStep());
}
