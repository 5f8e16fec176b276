#pragma once

#include "buildrun/BuildRun.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The build-run window: runs one build 100 ms after it is shown and ends with the build's
// result (1 done, 2 cancelled, 3 failed and already told).
class TBuildProgressWindow : public QDialog, public TBuildProgress {
    Q_OBJECT
  public:
    TBuildProgressWindow(TBuildRunSettings settings, TMessages& messages,
                         QWidget* parent = nullptr);

    void BuildStarted(const std::string& headline, int entryCount) override;
    void EntryStarted(int index, const std::string& numberText,
                      const std::string& relativePath) override;
    void CuttingDone() override;
    void ReductionStarted(const std::string& headline) override;
    void ReductionProgress(int percent) override;
    bool CancelRequested() override;

    QLabel* headlineLabel = nullptr;
    QLabel* workingLabel = nullptr;
    QLabel* entryNumberLabel = nullptr;
    QLabel* entryNameLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* cancelButton = nullptr;

    // The entry texts and the bar follow the build at most every ProgressInterval ms of this
    // clock (replaced in tests).
    static constexpr uint32_t ProgressInterval = 30;
    std::function<uint32_t()> ProgressClock;

  public slots:
    void CancelClicked() { cancelRequested_ = true; }
    // Esc presses Cancel; the window closes only with the build's result.
    void reject() override { CancelClicked(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildDelayElapsed();

    TBuildRunSettings settings_;
    TMessages& messages_;
    bool started_ = false;
    bool finished_ = false;
    bool cancelRequested_ = false;
    bool entryShown_ = false;
    uint32_t entryShownAt_ = 0;
};

// The path shown in entryNameLabel: leading folders give way to an ellipsis to fit width.
QString ShortenPath(const QString& path, const QFontMetrics& metrics, int width);
