#include "ui/dialogs/NumberEdit.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <memory>

TNumberEditBase::TNumberEditBase(QWidget* parent) : QLineEdit(parent) {
    resize(121, 25);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(rules_.MaxLength());
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Text dropped from elsewhere would pass by the filters.
    setAcceptDrops(false);
    ShowStoredValue();
}

void TNumberEditBase::ShowStoredValue() {
    setText(QString::number(rules_.Value()));
}

void TNumberEditBase::SetMin(uint32_t min) {
    if (rules_.SetMin(min)) ShowStoredValue();
}

void TNumberEditBase::SetMax(uint32_t max) {
    const bool moved = rules_.SetMax(max);
    if (moved) ShowStoredValue();
    setMaxLength(rules_.MaxLength());
}

void TNumberEditBase::SetValue(uint32_t value) {
    if (rules_.SetValue(value)) ShowStoredValue();
}

uint32_t TNumberEditBase::Value() {
    if (const std::optional<uint32_t> value = rules_.Accept(text().toStdString())) return *value;
    if (!enableException_) return rules_.Value();
    setFocus();
    selectAll();
    QApplication::beep();
    throw EInvalidOperation(rules_.RangeMessage());
}

void TNumberEditBase::PasteFiltered() {
    if (!isReadOnly()) {
        const QString clip = QApplication::clipboard()->text();
        if (!rules_.PastePasses(clip.toStdU32String())) return;
    }
    paste();
}

void TNumberEditBase::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFiltered();
        event->accept();
        return;
    }
    // Enter goes on to the dialog's default button; it never reaches the text. Delete types
    // no character (X11 gives it the text DEL), so the filter does not see it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (char32_t ch : event->text().toStdU32String())
        if (!rules_.KeyPasses(ch)) {
            QApplication::beep();
            event->accept();
            return;
        }
    QLineEdit::keyPressEvent(event);
}

void TNumberEditBase::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
        connect(pasteAction, &QAction::triggered, this, &TNumberEditBase::PasteFiltered);
    }
    menu->exec(event->globalPos());
}

void TNumberEditBase::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection on X11; it passes the same filter.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        const QString clip = QApplication::clipboard()->text(QClipboard::Selection);
        if (isReadOnly() || !rules_.PastePasses(clip.toStdU32String())) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TNumberEditBase::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const bool leftDown = (QApplication::mouseButtons() & Qt::LeftButton) != 0;
    if (!(event->reason() == Qt::MouseFocusReason && leftDown)) selectAll();
}

void TNumberEditBase::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Leaving the window (a message box, another program) is no leaving of the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (rules_.Accept(text().toStdString()) || !enableException_) return;
    QTimer::singleShot(0, this, &TNumberEditBase::TakeFocusBack);
}

void TNumberEditBase::TakeFocusBack() {
    setFocus();
    selectAll();
    QApplication::beep();
    if (messages_) messages_->Error(rules_.RangeMessage());
}
