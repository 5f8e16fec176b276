#include "models/ListSession.h"

#include "models/ModelTexts.h"
#include "models/WatchedFiles.h"
#include "platform/FileNames.h"
#include "platform/PlatformTexts.h"
#include "stage/Stage.h"

#include <utility>

std::string ListFormOf(const std::string& native) {
    return WithRealFolder(FromNativePath(native));
}

std::string NativeOf(const std::string& listName) {
    return listName.empty() ? std::string() : ToNativePath(listName);
}

std::string ListFilePath(const std::string& path) {
    return path.empty() ? path : NativeOf(ListFormOf(path));
}

TListSession::TListSession(TAskMessages& messages, TMainSettings& settings)
    : messages_(messages), settings_(settings) {}

std::optional<TImageCount> TListSession::Load(const std::string& path) {
    const std::string listPath = ListFormOf(path);
    const std::string error = LoadListFile(doc_, listPath);
    if (!error.empty()) {
        messages_.Error(ModelTexts::ListFileError(error, path));
        return std::nullopt;
    }
    listStamp_ = StampOf(ToNativePath(listPath));
    unreadChange_ = false;
    keyColor_ =
        ::UpdateKeyColor(doc_.Rows, ExtractFilePath(listPath), settings_.Choices.PngKeyColor);
    settings_.History.Add(path);
    return CountImageFiles(doc_.Rows, ExtractFilePath(listPath));
}

bool TListSession::Save(const std::string& path) {
    const std::string listPath = ListFormOf(path);
    const std::string error = SaveListFile(doc_, listPath);
    if (!error.empty()) {
        messages_.Error(ModelTexts::ListFileError(error, path));
        return false;
    }
    if (listPath == doc_.CurrentFile) {
        listStamp_ = StampOf(ToNativePath(listPath));
        unreadChange_ = false; // the outside change is overwritten
    }
    openFileName_ = path;
    settings_.History.Add(path);
    return true;
}

TSaveChoice TListSession::AskToSave() {
    if (!doc_.Modified) return TSaveChoice::Continue;
    switch (messages_.QuestionYesNoCancel(ModelTexts::SaveChangesQuestion())) {
    case TAnswer::Yes:
        return doc_.CurrentFile.empty() ? TSaveChoice::SaveAs : TSaveChoice::Save;
    case TAnswer::No:
        return TSaveChoice::Continue;
    case TAnswer::Cancel:
        break;
    }
    return TSaveChoice::Cancel;
}

std::string TListSession::FolderOnDisk() const {
    const std::string folder = doc_.Folder();
    return !folder.empty() && DirectoryExists(folder) ? NativeOf(folder) : std::string();
}

void TListSession::StartNew() {
    doc_.Rows.clear();
    listOpen_ = true;
}

void TListSession::Opened(const std::string& path) {
    listOpen_ = true;
    openFileName_ = path;
}

bool TListSession::SetCurrentFile(const std::string& listPath) {
    if (listPath == doc_.CurrentFile) return false;
    doc_.CurrentFile = listPath;
    listStamp_ = listPath.empty() ? TFileStamp{} : StampOf(ToNativePath(listPath));
    unreadChange_ = false;
    return true;
}

void TListSession::UpdateKeyColor() {
    keyColor_ = ::UpdateKeyColor(doc_.Rows, doc_.Folder(), settings_.Choices.PngKeyColor);
}

std::vector<std::string> TListSession::WatchedFiles() {
    std::vector<std::string> files = ::WatchedFiles(doc_);
    std::map<std::string, TFileStamp> stamps;
    for (size_t i = doc_.CurrentFile.empty() ? 0 : 1; i < files.size(); ++i) {
        const auto known = pictureStamps_.find(files[i]);
        stamps[files[i]] = known != pictureStamps_.end() ? known->second : StampOf(files[i]);
    }
    pictureStamps_ = std::move(stamps);
    return files;
}

bool TListSession::PicturesChanged() {
    bool changed = false;
    for (auto& [path, stamp] : pictureStamps_) {
        const TFileStamp now = StampOf(path);
        if (now == stamp) continue;
        stamp = now;
        changed = true;
    }
    if (changed) UpdateKeyColor();
    return changed;
}

std::optional<TFileStamp> TListSession::ListFileChanged() const {
    if (doc_.CurrentFile.empty()) return std::nullopt;
    const TFileStamp now = StampOf(ToNativePath(doc_.CurrentFile));
    if (!now.Exists) return std::nullopt;
    // A change told over unsaved work is offered again once the rows are back as saved.
    if (now == listStamp_ && !(unreadChange_ && !doc_.Modified)) return std::nullopt;
    return now;
}

bool TListSession::AskToReload(const TFileStamp& now) {
    listStamp_ = now;
    unreadChange_ = doc_.Modified;
    const std::string path = ToNativePath(doc_.CurrentFile);
    if (!doc_.Modified) return messages_.Question(ModelTexts::ListChangedReload(path));
    messages_.Notice(ModelTexts::ListChangedOverUnsaved(path), PlatformTexts::QuestionCaption());
    return false;
}
