#pragma once

#include "models/AskMessages.h"
#include "models/KeyValueStore.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

// The common file dialogs, replaceable by tests. Names are native paths.
class TFileDialogs {
  public:
    virtual ~TFileDialogs() = default;
    virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& title,
                                                const QString& initialFile) = 0;
    // Asks before overwriting an existing file; the folder must exist.
    virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& title,
                                                const QString& folder) = 0;
};

// What the main window is given from outside: where messages, settings and file names come from.
struct TMainServices {
    TAskMessages* Messages = nullptr;
    TKeyValueStore* Store = nullptr;
    TFileDialogs* Dialogs = nullptr;
    // Shows the version-change notice (previous version, running version); empty = the dialog.
    std::function<void(const std::string&, const std::string&)> ShowVersionNotice;
};
