#pragma once

#include "ui/main/Services.h"

#include <QSettings>

#include <memory>

// Message boxes: errors, questions and notices with the system's captions and icons.
class TQtMessages : public TAskMessages {
  public:
    explicit TQtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Error(const std::string& text, const std::string& caption) override;
    void Notice(const std::string& text, const std::string& caption) override;
    bool Question(const std::string& text, const std::string& caption) override;
    TAnswer QuestionYesNoCancel(const std::string& text, const std::string& caption) override;

  private:
    QWidget* parent_;
};

// The settings key through QSettings (organisation "Ostrel", application "VexaZedudadIvuve"):
// the registry key on Windows, an ini file elsewhere; or an ini file of the caller's choosing.
class TQtSettingsStore : public TKeyValueStore {
  public:
    TQtSettingsStore();
    explicit TQtSettingsStore(const QString& iniFile);
    std::optional<std::string> Read(const std::string& section,
                                    const std::string& name) const override;
    void Write(const std::string& section, const std::string& name,
               const std::string& value) override;
    void DeleteAll() override;

  private:
    std::unique_ptr<QSettings> settings_;
};

class TQtFileDialogs : public TFileDialogs {
  public:
    std::optional<QString> OpenFileName(QWidget* parent, const QString& title,
                                        const QString& initialFile) override;
    std::optional<QString> SaveFileName(QWidget* parent, const QString& title,
                                        const QString& folder) override;
};

class QFileDialog;
// Every file dialog opens wide enough for its names, sizes and types to show whole.
void SizeFileDialog(QFileDialog& dialog);

// The list files' filter of both dialogs: "画像ﾘｽﾄﾌｧｲﾙ(*.lst)".
QString ListFileFilter();
