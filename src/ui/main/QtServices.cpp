#include "ui/main/QtServices.h"

#include "ui/dialogs/DialogTexts.h"
#include "ui/main/MainTexts.h"
#include "ui/main/QtText.h"
#include "ui/main/WindowPlace.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include <utility>

namespace {

// The buttons as the Japanese system labels them, whatever translations Qt has at hand.
void LabelButtons(QMessageBox& box) {
    // One table serves every box: button() returns null for a button the box does not have, and
    // that row is skipped.
    const std::pair<QMessageBox::StandardButton, QString> labels[] = {
        {QMessageBox::Yes, MainTexts::YesButton()},
        {QMessageBox::No, MainTexts::NoButton()},
        {QMessageBox::Cancel, DialogTexts::CancelButton()},
        {QMessageBox::Ok, QStringLiteral("OK")},
    };
    for (const auto& [button, label] : labels)
        if (QAbstractButton* shown = box.button(button)) shown->setText(label);
}

// Boxes belong to the window the user works in: a modal tool window, else the active window.
QWidget* OwnerOf(QWidget* fallback) {
    // The modal window comes first, as it is the one that takes input while it is open. With
    // neither a modal nor an active window the fallback is used, which may be null and then leaves
    // the box without an owner.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallback;
}

// Labels the buttons and keeps the caption whole, then shows the box.
int Run(QMessageBox& box) {
    LabelButtons(box);
    FitTitle(box);
    return box.exec();
}

QMessageBox::StandardButton Ask(QWidget* parent, const std::string& text,
                                const std::string& caption, QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Question, Q(caption), DisplayText(text), buttons, OwnerOf(parent));
    return static_cast<QMessageBox::StandardButton>(Run(box));
}

} // namespace

void TQtMessages::Error(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Critical, Q(caption), DisplayText(text), QMessageBox::Ok,
                    OwnerOf(parent_));
    Run(box);
}

void TQtMessages::Notice(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Information, Q(caption), DisplayText(text), QMessageBox::Ok,
                    OwnerOf(parent_));
    Run(box);
}

bool TQtMessages::Question(const std::string& text, const std::string& caption) {
    // Only Yes counts as consent; closing the box in some other way gives false.
    return Ask(parent_, text, caption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

TAnswer TQtMessages::QuestionYesNoCancel(const std::string& text, const std::string& caption) {
    const auto answer =
        Ask(parent_, text, caption, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Whatever is neither Yes nor No becomes Cancel, so a dismissed box never passes for a
    // decision.
    return answer == QMessageBox::Yes  ? TAnswer::Yes
           : answer == QMessageBox::No ? TAnswer::No
                                       : TAnswer::Cancel;
}

// The names are given here explicitly, so the store does not depend on SetUpApplication having
// run. They equal the names set there, and changing one pair alone would make a plain QSettings
// open a different place.
TQtSettingsStore::TQtSettingsStore()
    : settings_(std::make_unique<QSettings>(QStringLiteral("Ostrel"),
                                            QStringLiteral("VexaZedudadIvuve"))) {}

// Uses the ini format on every platform, so on Windows too this store stays out of the registry.
TQtSettingsStore::TQtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

std::optional<std::string> TQtSettingsStore::Read(const std::string& section,
                                                  const std::string& name) const {
    // The slash is QSettings' group separator: section "A" and name "B" become entry B in group A.
    // Write must build the key in the same way, or stored values would not be found again.
    const QString key = Q(section + "/" + name);
    // Tells a missing entry from one stored as empty text, which value() alone would turn into the
    // same empty string.
    if (!settings_->contains(key)) return std::nullopt;
    return S(settings_->value(key).toString());
}

void TQtSettingsStore::Write(const std::string& section, const std::string& name,
                             const std::string& value) {
    settings_->setValue(Q(section + "/" + name), Q(value));
}

void TQtSettingsStore::DeleteAll() {
    // Clears every section, not just one; sync() then writes the change out at once instead of
    // leaving it to QSettings' own later moment.
    settings_->clear();
    settings_->sync();
}

void SizeFileDialog(QFileDialog& dialog) {
    // The larger value wins on each axis separately: a hint of 600 x 500 gives 760 x 500.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 460)));
    // Qt's own dialog (no desktop's one under a bare window manager): columns and places fit.
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The widest entry plus the frame on both sides and 8 pixels to spare: an entry of 120 with a
    // frame of 1 gives 130. Like the tree view, the sidebar is found by its object name and left
    // alone when there is none.
    if (auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar")))
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() + 8);
}

QString ListFileFilter() {
    return MainTexts::ListFileFilter();
}

std::optional<QString> TQtFileDialogs::OpenFileName(QWidget* parent, const QString& title,
                                                    const QString& initialFile) {
    QFileDialog dialog(parent, title, initialFile, ListFileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("lst"));
    SizeFileDialog(dialog);
    // A folder only says where the dialog starts.
    if (!initialFile.isEmpty() && !QFileInfo(initialFile).isDir()) dialog.selectFile(initialFile);
    // The check for an empty list guards front() below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> TQtFileDialogs::SaveFileName(QWidget* parent, const QString& title,
                                                    const QString& folder) {
    QFileDialog dialog(parent, title, folder, ListFileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile allows a name that does not exist yet; with the default suffix, typing "holiday"
    // yields "holiday.lst".
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("lst"));
    SizeFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}
