#pragma once

#include "document/ListFile.h"
#include "models/AskMessages.h"
#include "models/MainSettings.h"
#include "platform/FileStamp.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What asking about unsaved changes decided.
enum class TSaveChoice {
    Continue, // nothing to save, or the user chose not to
    Cancel,   // the command stops
    Save,     // save under the list's own name first
    SaveAs,   // the list has no name yet (rows from dropped bitmaps): ask for one, then save
};

// The list file the main window has open: the document, its name and the stamp the file had when
// last read or written, the stamps of the pictures it shows, the preview's key colour, and the
// decisions of loading, saving and asking to save. The recent files are the settings' history.
// Names given and returned are native paths unless they say list form.
class TListSession {
  public:
    TListSession(TAskMessages& messages, TMainSettings& settings);

    TListDocument& Document() { return doc_; }
    const TListDocument& Document() const { return doc_; }
    uint16_t KeyColor() const { return keyColor_; }
    // The list's folder (native) while it exists on disk, else empty: where file dialogs open.
    std::string FolderOnDisk() const;
    // A list file was opened or a new one named.
    bool ListOpen() const { return listOpen_; }
    // The Open dialog's preset file name ("LastFile").
    const std::string& OpenFileName() const { return openFileName_; }
    void SetOpenFileName(const std::string& path) { openFileName_ = path; }

    // Reads the list file: on failure tells why and keeps the rows; on success the stamp, the key
    // colour and the history follow. Returns the counts of the rows read, against the file's own
    // folder; none on failure.
    std::optional<TImageCount> Load(const std::string& path);
    // Writes the rows: on failure tells why; on success the file becomes the Open dialog's preset
    // and the top of the history. A write of the list's own file is no change by another program.
    bool Save(const std::string& path);
    // With unsaved changes, asks whether to save them first.
    TSaveChoice AskToSave();

    // New: no rows, and the file not yet written.
    void StartNew();
    // After Open, a reload, a drop or the start file: the list is open under path, as saved.
    void Opened(const std::string& path);
    // The list's name in list form; true when it changed (the stamp is then the new file's).
    bool SetCurrentFile(const std::string& listPath);
    // The first picture gives the key colour.
    void UpdateKeyColor();

    // The files to watch after the rows or the list's name changed; pictures seen before keep
    // their stamps, so a change not yet reported is still told.
    std::vector<std::string> WatchedFiles();
    // A shown picture changed on disk: the stamps and the key colour follow.
    bool PicturesChanged();
    // The list file's stamp when another program changed it since it was last read or written,
    // or when a change told over unsaved work is still unread and the rows are back as saved
    // (undone); none while the file is gone (an editor saving by rename brings it back).
    std::optional<TFileStamp> ListFileChanged() const;
    // Takes the changed file's stamp, then warns over unsaved work or asks to reload; true when
    // the file is to be read again.
    bool AskToReload(const TFileStamp& now);

  private:
    TAskMessages& messages_;
    TMainSettings& settings_;
    TListDocument doc_;
    uint16_t keyColor_ = 0;
    bool listOpen_ = false;
    std::string openFileName_;
    TFileStamp listStamp_;      // the list file as last read or written
    bool unreadChange_ = false; // changed by another program while the rows were modified
    std::map<std::string, TFileStamp> pictureStamps_; // the pictures as last shown
};

// A list file is named through its real folder, so that the ".." steps of its names mean the same
// on paper as on disk.
std::string ListFormOf(const std::string& native);
// The native path of a list-form name; empty for none.
std::string NativeOf(const std::string& listName);
// A list file's name as it enters the program (command line, drop, dialogs), made absolute once,
// so the history and "LastFile" hold names that still reach it from anywhere.
std::string ListFilePath(const std::string& path);
