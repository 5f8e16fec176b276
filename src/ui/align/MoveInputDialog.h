#pragma once

#include "models/AlignMoveInput.h"
#include "platform/Messages.h"

#include <QDialog>

#include <optional>
#include <utility>

class QLineEdit;
class QPushButton;

// The direct entry dialog "オフセット直接入力" of both tool windows.
class TMoveInputDialog : public QDialog {
    Q_OBJECT
  public:
    TMoveInputDialog(TMessages& messages, QWidget* parent);

    int32_t XValue() const { return model_.XValue(); }
    int32_t YValue() const { return model_.YValue(); }
    void SetXValue(int32_t value);
    void SetYValue(int32_t value);

    QLineEdit* xEdit = nullptr;
    QLineEdit* yEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

  public slots:
    void XYChanged();
    void OkClicked();

  private:
    QLineEdit* MakeEdit(const char* name);

    TMessages& messages_;
    TMoveInputModel model_;
};

// Opens the dialog on owner with the two values; the values taken on OK, else nothing.
std::optional<std::pair<int, int>> RunMoveInput(QWidget* owner, TMessages& messages, int x, int y);
