#pragma once

#include "models/NumEditRules.h"

#include <QLineEdit>

class TMessages;

// A one-line edit for an unsigned whole number between Min and Max: only accepted digits can be
// typed or pasted, Value keeps the last valid number, and the text is checked when the focus
// leaves.
class TNumberEditBase : public QLineEdit {
    Q_OBJECT
  public:
    explicit TNumberEditBase(QWidget* parent = nullptr);

    uint32_t Min() const { return rules_.Min(); }
    uint32_t Max() const { return rules_.Max(); }
    void SetMin(uint32_t min);
    void SetMax(uint32_t max);
    // Reading checks the text: a valid number becomes the stored value; otherwise, with
    // EnableException, the control takes the focus and EInvalidOperation is thrown.
    uint32_t Value();
    void SetValue(uint32_t value);
    bool EnableException() const { return enableException_; }
    void SetEnableException(bool enable) { enableException_ = enable; }
    // Where the range message goes when the focus leaves an invalid text.
    void SetMessages(TMessages* messages) { messages_ = messages; }

    // A paste request with the clipboard filter.
    void PasteFiltered();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void ShowStoredValue();
    void TakeFocusBack();

    TNumEditRules rules_;
    bool enableException_ = true;
    TMessages* messages_ = nullptr;
};

class TNumberEdit : public TNumberEditBase {
    Q_OBJECT
  public:
    using TNumberEditBase::TNumberEditBase;
};
