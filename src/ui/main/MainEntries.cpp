// The main window's entry commands: add, delete, properties and the bulk add of dropped files.
#include "models/ModelTexts.h"
#include "ui/main/MainTexts.h"
#include "ui/main/MainWindow.h"

#include "models/CollectBitmaps.h"
#include "models/EntryChecks.h"
#include "models/FreeNumbers.h"
#include "models/ListEdits.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "stage/Stage.h"
#include "ui/dialogs/AddEntryDialog.h"
#include "ui/dialogs/BulkAddDialog.h"
#include "ui/dialogs/NumberEdit.h"
#include "ui/dialogs/PropertiesDialog.h"
#include "ui/main/QtText.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Used on the number-free text fields before they are normalised; only the property dialog's file
// name goes round it.
std::string TrimmedText(const QLineEdit* edit) {
    return Trim(S(edit->text()));
}

} // namespace

std::optional<size_t> TMainWindow::SelectedIndex() const {
    const QList<QTreeWidgetItem*> selected = entryList_->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    const int index = entryList_->indexOfTopLevelItem(selected.front());
    if (index < 0 || index >= static_cast<int>(doc_.Rows.size())) return std::nullopt;
    return static_cast<size_t>(index);
}

int32_t TMainWindow::FindFreeNumber() const {
    return ::FindFreeNumber(doc_.Rows, SelectedIndex(), HighestImageNumber(settings_.Choices.Mode));
}

void TMainWindow::AddEntryTriggered() {
    const int32_t number = FindFreeNumber();
    if (number < 0) {
        services_.Messages->Error(ModelTexts::ListFull());
        return;
    }
    TAddEntryDialog dialog(*services_.Messages, settings_.Choices.Mode, doc_.Rows, this);
    dialog.numberEdit->SetValue(static_cast<uint32_t>(number));
    // Browsing starts in the list's folder.
    if (!doc_.Folder().empty()) dialog.SetPictureFile(Q(ToNativePath(doc_.Folder())));
    if (dialog.exec() != QDialog::Accepted) return;
    TListEntry row;
    row.Number = static_cast<int32_t>(dialog.numberEdit->Value());
    row.OffsetX = NormalizeOffsetText(TrimmedText(dialog.offsetXEdit));
    row.OffsetY = NormalizeOffsetText(TrimmedText(dialog.offsetYEdit));
    row.AxisY = NormalizeAxisText(TrimmedText(dialog.axisYEdit));
    row.FileName = NormalizeEntryFileName(TrimmedText(dialog.fileNameEdit), doc_.Folder());
    PushEdit(MakeAddEdit({row}, false));
}

void TMainWindow::DeleteEntryTriggered() {
    const std::optional<size_t> index = SelectedIndex();
    if (!index) return;
    const TListEntry& row = doc_.Rows[*index];
    if (!services_.Messages->Question(
            MainTexts::DeleteQuestion(row.Number, MessagePath(row.FileName))))
        return;
    // The key colour stays until the next change that recomputes it.
    PushEdit(MakeDeleteEdit(doc_.Rows, *index));
}

void TMainWindow::PropertiesTriggered() {
    const std::optional<size_t> index = SelectedIndex();
    if (!index) return;
    const std::string folder = doc_.Folder();
    const TListEntry& row = doc_.Rows[*index];
    TPropertiesDialog dialog(*services_.Messages, settings_.Choices.Mode, doc_.Rows, this);
    // The stored number as it is, even beyond the mode's range: OK then stays disabled.
    dialog.numberEdit->SetValue(static_cast<uint32_t>(row.Number));
    SetTextBeyondLimit(dialog.numberEdit, QString::number(row.Number));
    dialog.FormerNumber = row.Number;
    SetTextBeyondLimit(dialog.offsetXEdit, Q(row.OffsetX));
    SetTextBeyondLimit(dialog.offsetYEdit, Q(row.OffsetY));
    SetTextBeyondLimit(dialog.axisYEdit, Q(row.AxisY));
    if (!row.FileName.empty()) {
        const QString absolute = Q(ListedNativePath(ResolveFileName(row.FileName, folder)));
        SetTextBeyondLimit(dialog.fileNameEdit, absolute);
        dialog.SetPictureFile(absolute);
    }
    if (dialog.exec() != QDialog::Accepted) return;
    TListEntry after;
    after.Number = static_cast<int32_t>(dialog.numberEdit->Value());
    after.OffsetX = NormalizeOffsetText(TrimmedText(dialog.offsetXEdit));
    after.OffsetY = NormalizeOffsetText(TrimmedText(dialog.offsetYEdit));
    after.AxisY = NormalizeAxisText(TrimmedText(dialog.axisYEdit));
    // Taken as typed: a name may begin or end with blanks.
    after.FileName = NormalizeEntryFileName(S(dialog.fileNameEdit->text()), folder);
    PushEdit(MakePropertyEdit(row, after));
}

void TMainWindow::AddDroppedFiles(const QStringList& paths) {
    const std::string base = doc_.Folder();
    std::vector<std::string> found;
    TVisitedFolders visited;
    for (const QString& path : paths)
        CollectBitmaps(S(path), found, visited);
    std::vector<std::string> names;
    for (const std::string& native : found)
        names.push_back(FromNativePath(native));
    const int32_t highest = HighestImageNumber(settings_.Choices.Mode);
    const TBulkPlan plan = PlanBulkAdd(doc_.Rows, SelectedIndex(), highest, names, base);
    if (!plan.Error.empty()) {
        services_.Messages->Error(plan.Error);
        return;
    }
    TBulkAddDialog dialog(*services_.Messages, this);
    dialog.SetHighest(highest);
    dialog.SetEntries(NumbersOf(doc_.Rows));
    dialog.startNumberEdit->SetValue(static_cast<uint32_t>(plan.Start));
    std::vector<TBulkAddDialog::TFile> files;
    for (size_t i = 0; i < plan.Names.size(); ++i)
        files.push_back({plan.Names[i], plan.Numbers[i]});
    dialog.SetFiles(files);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string x = NormalizeOffsetText(TrimmedText(dialog.offsetXEdit));
    const std::string y = NormalizeOffsetText(TrimmedText(dialog.offsetYEdit));
    const std::string axis = NormalizeAxisText(TrimmedText(dialog.axisYEdit));
    files = dialog.Files();
    TListEntries added;
    for (const TBulkAddDialog::TFile& file : files)
        added.push_back({file.Number, x, y, axis,
                         MakeRelativeFileName(ResolveFileName(file.Name, base), base)});
    PushEdit(MakeAddEdit(std::move(added), true));
}
