#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TMessages;
class TNumberEdit;

// "画像一括追加": the dropped bitmaps with the numbers they will get, a start number that
// renumbers them, and the common offsets and Y axis. The dialog never changes the list itself.
class TBulkAddDialog : public QDialog {
    Q_OBJECT
  public:
    struct TFile {
        std::string Name; // relative to the list file's folder where possible
        int32_t Number = 0;
        bool operator==(const TFile&) const = default;
    };

    explicit TBulkAddDialog(TMessages& messages, QWidget* parent = nullptr);

    // The main window's entry numbers (ascending) and the highest allowed number.
    void SetEntries(std::vector<int32_t> numbers) { entries_ = std::move(numbers); }
    void SetHighest(int32_t highest);
    int32_t Highest() const { return highest_; }
    void SetFiles(const std::vector<TFile>& files);
    std::vector<TFile> Files() const;

    QLabel* startNumberLabel = nullptr;
    TNumberEdit* startNumberEdit = nullptr;
    QLabel* offsetXLabel = nullptr;
    QLineEdit* offsetXEdit = nullptr;
    QLabel* offsetYLabel = nullptr;
    QLineEdit* offsetYEdit = nullptr;
    QLabel* axisYLabel = nullptr;
    QLineEdit* axisYEdit = nullptr;
    QListWidget* fileList = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

  public slots:
    void StartNumberChanged();
    void OkClicked();

  private:
    void CreateFields();
    void CreateButtons();
    void ShowFile(int row, const TFile& file);

    TMessages& messages_;
    std::vector<int32_t> entries_;
    int32_t highest_ = 0;
};

// The text of a row of the file list: "%5d %s".
std::string AddManyRowText(int32_t number, const std::string& name);
