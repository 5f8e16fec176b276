#pragma once

#include "models/KeyValueStore.h"
#include "ui/about/AboutTexts.h"

#include <QDialog>
#include <QObject>

#include <functional>
#include <string>

class QCheckBox;

// The About component: names the settings key, tells of a changed program version, stores the
// running version at exit and, when asked in the About box, deletes the whole key at the end.
class TAbout : public QObject {
    Q_OBJECT
  public:
    using TNoticeShower = std::function<void(const std::string& previous, const std::string& now)>;

    TAbout(TKeyValueStore& store, TNoticeShower showNotice, QObject* parent = nullptr);
    ~TAbout() override;

    std::string Title() const { return AboutTexts::AboutCaption(); }
    std::string ProductName() const { return "Vexa Zedudad Ivuve"; }
    // The program's "FileVersion", from the project version.
    std::string Version() const;
    bool ShowDelReg = true;
    bool DeleteAtExit = false;

    bool CheckVersion(bool show);
    void StoreVersion();
    void ShowAboutBox(QWidget* parent);

  private:
    TKeyValueStore& store_;
    TNoticeShower showNotice_;
};

// The About box.
class TAboutDialog : public QDialog {
    Q_OBJECT
  public:
    TAboutDialog(const TAbout& about, QWidget* parent = nullptr);
    QCheckBox* deleteSettingsCheck = nullptr;
};
