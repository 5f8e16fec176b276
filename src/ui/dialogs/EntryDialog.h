#pragma once

#include "document/ListEntry.h"
#include "models/EntryChecks.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TMessages;
class TNumberEdit;

// Asks for a picture file (native path); nullopt when cancelled.
using TPictureChooser = std::function<std::optional<QString>(QWidget*, const QString& initial)>;

// The common part of the entry dialogs: the number, the image file name with its browse
// button, and the rule that enables OK. The dialogs never change the list themselves.
class TEntryDialog : public QDialog {
    Q_OBJECT
  public:
    // rows: the main window's entries, for the number check; createMode: its "CreateMode".
    TEntryDialog(TMessages& messages, int createMode, const TListEntries& rows,
                 QWidget* parent = nullptr);

    // The browse dialog's initial file.
    void SetPictureFile(const QString& nativePath) { pictureFile_ = nativePath; }
    // Replaces the picture open dialog (tests).
    void SetPictureChooser(TPictureChooser chooser) { chooser_ = std::move(chooser); }

    QLabel* numberLabel = nullptr;
    TNumberEdit* numberEdit = nullptr;
    QLabel* fileNameLabel = nullptr;
    QLineEdit* fileNameEdit = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QLabel* offsetXLabel = nullptr;
    QLineEdit* offsetXEdit = nullptr;
    QLabel* offsetYLabel = nullptr;
    QLineEdit* offsetYEdit = nullptr;
    QLabel* axisYLabel = nullptr;
    QLineEdit* axisYEdit = nullptr;

  public slots:
    void NumberChanged();
    void FileNameChanged();
    void BrowseClicked();

  protected:
    // The add and properties dialogs: offsets and Y axis on the second row, OK runs the checks.
    void CreateEntryLayout();
    // Shows the first failing check and focuses its field, or accepts the dialog.
    void RunOkChecks(std::optional<int32_t> formerNumber);

  private:
    void CreateCommonControls();
    void UpdateOkEnabled();
    QLineEdit* FieldOf(TEntryField field) const;

    TMessages& messages_;
    int createMode_;
    const TListEntries& rows_;
    QString pictureFile_;
    TPictureChooser chooser_;
};

// Fills an edit from a row: its length limit holds back typing only, so a longer stored text is
// shown whole rather than cut.
void SetTextBeyondLimit(QLineEdit* edit, const QString& text);

// Opens a picture open dialog ("画像ファイルの選択", bitmaps only, the file must exist).
std::optional<QString> ChoosePictureFile(QWidget* parent, const QString& initial);
