// The main window's undo and redo: every change of the list is one step of a QUndoStack, and the
// modified mark follows the stack's clean state.
#include "ui/main/MainWindow.h"

#include "models/ListEdits.h"
#include "ui/budget/BudgetDock.h"
#include "ui/main/MainTexts.h"
#include "ui/main/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>

#include <utility>

namespace {

// One list edit on the stack; the edit itself is the Qt-free command.
class TListEditCommand : public QUndoCommand {
  public:
    TListEditCommand(TMainWindow& main, TListEntries& rows, std::unique_ptr<TListEdit> edit,
                     bool alreadyApplied)
        : QUndoCommand(Q(edit->Name())), main_(main), rows_(rows), edit_(std::move(edit)),
          skipApply_(alreadyApplied) {}

    void redo() override {
        if (std::exchange(stayed_, false)) return;
        if (skipApply_)
            main_.ShowRowsInPlace(); // the offset window is still open on the rows
        else if (WroteFiles(true)) {
            edit_->Apply(rows_);
            main_.ShowEditedRows(*edit_, true);
        }
        skipApply_ = false;
    }
    void undo() override {
        if (std::exchange(stayed_, false) || !WroteFiles(false)) return;
        edit_->Revert(rows_);
        main_.ShowEditedRows(*edit_, false);
    }
    TListEdit& Edit() const { return *edit_; }
    // Whether the step's files could not be written, so that it stayed as it was; the stack is
    // then moved back over it without running it again.
    bool Stayed() const { return stayed_; }

  private:
    bool WroteFiles(bool applied) {
        const std::string error = edit_->WriteFiles(applied);
        if (error.empty()) return true;
        stayed_ = true;
        main_.ShowStepError(error);
        return false;
    }

    TMainWindow& main_;
    TListEntries& rows_;
    std::unique_ptr<TListEdit> edit_;
    bool skipApply_;
    bool stayed_ = false;
};

} // namespace

void TMainWindow::CreateUndoStack() {
    undoStack_ = new QUndoStack(this);
    connect(undoStack_, &QUndoStack::indexChanged, this, [this] {
        UpdateUndoCaptions();
        UpdateCommands();
    });
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        SetModified(!clean);
        // Back as saved: a change of the file told over the undone edits is offered again.
        if (clean) QTimer::singleShot(0, this, &TMainWindow::CheckListFileOnDisk);
    });
}

void TMainWindow::CreateEditMenu() {
    QMenu* edit = menuBar()->addMenu(MainTexts::EditMenu());
    edit->setObjectName(QStringLiteral("editMenu"));
    edit->addActions({undoAction, redoAction});
    UpdateUndoCaptions();
}

void TMainWindow::UpdateUndoCaptions() {
    undoAction->setText(MainTexts::UndoCaption(undoStack_->undoText()));
    redoAction->setText(MainTexts::RedoCaption(undoStack_->redoText()));
}

void TMainWindow::UndoTriggered() {
    undoStack_->undo();
    // An undo whose files stayed: the step is still done, so the stack goes back to it.
    const auto* undone =
        static_cast<const TListEditCommand*>(undoStack_->command(undoStack_->index()));
    if (undone && undone->Stayed()) undoStack_->redo();
}

void TMainWindow::RedoTriggered() {
    undoStack_->redo();
    const int index = undoStack_->index();
    const auto* redone =
        index > 0 ? static_cast<const TListEditCommand*>(undoStack_->command(index - 1)) : nullptr;
    if (redone && redone->Stayed()) undoStack_->undo();
}

void TMainWindow::ShowStepError(const std::string& error) {
    services_.Messages->Error(error);
}

void TMainWindow::ClearHistory() {
    undoStack_->clear();
    UpdateUndoCaptions();
    UpdateCommands();
}

void TMainWindow::PushEdit(std::unique_ptr<TListEdit> edit, bool alreadyApplied) {
    undoStack_->push(new TListEditCommand(*this, doc_.Rows, std::move(edit), alreadyApplied));
}

void TMainWindow::RebaseHistory(const std::string& oldFolder, const std::string& newFolder) {
    if (oldFolder == newFolder) return;
    for (int i = 0; i < undoStack_->count(); ++i)
        static_cast<const TListEditCommand*>(undoStack_->command(i))
            ->Edit()
            .Rebase(oldFolder, newFolder);
}

void TMainWindow::ShowRowsInPlace() {
    RefreshRowTexts();
    budget_->ListChanged();
}

void TMainWindow::ShowEditedRows(const TListEdit& edit, bool applied) {
    FillListView();
    ShareWidth(false);
    ShowCounts(CountImageFiles(doc_.Rows, doc_.Folder()));
    budget_->ListChanged(); // also when the step leaves the modified mark as it was
    if (!(applied && edit.KeepsKeyColorOnApply())) session_.UpdateKeyColor();
    const std::optional<int32_t> number =
        applied ? edit.SelectedAfterApply() : edit.SelectedAfterRevert();
    for (size_t i = 0; number && i < doc_.Rows.size(); ++i) {
        if (doc_.Rows[i].Number != *number) continue;
        QTreeWidgetItem* item = entryList_->topLevelItem(static_cast<int>(i));
        entryList_->scrollToItem(item);
        entryList_->setCurrentItem(item); // the selection handler shows it
        entryList_->setFocus();
        return;
    }
    EntrySelectionChanged();
}
