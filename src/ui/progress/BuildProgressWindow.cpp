#include "ui/progress/BuildProgressWindow.h"

#include "buildrun/BuildCommand.h"
#include "platform/Clock.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/main/Fonts.h"
#include "ui/main/QtText.h"
#include "ui/main/WindowPlace.h"
#include "ui/progress/ProgressTexts.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Room for the widest number the label shows: "No " and the ten digits of a mode 2 number,
// whichever digit is the widest in the font.
int WidestNumberWidth(QLabel* label) {
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        label->setText(QStringLiteral("No ") + QString(10, QLatin1Char(digit)));
        widest = std::max(widest, label->sizeHint().width());
    }
    label->clear();
    return widest;
}

} // namespace

QString ShortenPath(const QString& path, const QFontMetrics& metrics, int width) {
    // The leading folders go one by one behind an ellipsis; the file name always stays whole.
    const QChar separator = path.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    QStringList folders = path.split(separator);
    const QString name = folders.takeLast();
    QString shown = path;
    while (!folders.isEmpty() && metrics.horizontalAdvance(shown) > width) {
        folders.removeFirst();
        shown = folders.isEmpty() ? name
                                  : QStringLiteral("...") + separator + folders.join(separator) +
                                        separator + name;
    }
    return shown;
}

TBuildProgressWindow::TBuildProgressWindow(TBuildRunSettings settings, TMessages& messages,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ProgressClock(MilliSeconds), settings_(std::move(settings)), messages_(messages) {
    setObjectName(QStringLiteral("buildProgressWindow"));
    setWindowTitle(ProgressTexts::Caption());
    setFont(UiFont(12));
    headlineLabel = MakeLabel(this, "headlineLabel", Q(BuildHeadline(cmQoro, "")));
    headlineLabel->setAlignment(Qt::AlignCenter);
    lblInfoTitle = MakeLabel(this, "lblInfoTitle", ProgressTexts::WorkingLabel());
    lblInfoNum = MakeLabel(this, "lblInfoNum", QString());
    lblInfoNum->setMinimumWidth(WidestNumberWidth(lblInfoNum));
    lblInfoName = MakeLabel(this, "lblInfoName", QString());
    // The path is shortened to the label's width, so the label never widens the window.
    lblInfoName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblInfoName->setMinimumWidth(200);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 0 < static_cast<int>(settings_.List.size())
                                 ? static_cast<int>(settings_.List.size())
                                 : 1);
    ProgressBar->setValue(0);
    btnCancel = new QPushButton(DialogTexts::CancelButton(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto* info = new QHBoxLayout;
    info->addWidget(lblInfoTitle);
    info->addWidget(lblInfoNum);
    info->addWidget(lblInfoName, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(headlineLabel);
    layout->addLayout(info);
    layout->addWidget(ProgressBar);
    layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
    // As large as the texts need, at least the designed width; a longer headline widens it.
    headlineLabel->setMinimumWidth(308 - 16);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitTitle(*this);
    connect(btnCancel, &QPushButton::clicked, this, &TBuildProgressWindow::btnCancelClick);
}

void TBuildProgressWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    QTimer::singleShot(100, this, &TBuildProgressWindow::Timer1Timer);
}

void TBuildProgressWindow::closeEvent(QCloseEvent* event) {
    // No close box: the window goes only with the build's result.
    if (!finished_) event->ignore();
}

void TBuildProgressWindow::Timer1Timer() {
    const TBuildResult result = RunBuild(settings_, *this, messages_);
    finished_ = true;
    done(result);
}

void TBuildProgressWindow::BuildStarted(const std::string& headline, int entryCount) {
    ProgressBar->setRange(0, entryCount);
    ProgressBar->setValue(0);
    headlineLabel->setText(Q(headline));
    headlineLabel->repaint();
}

void TBuildProgressWindow::EntryStarted(int index, const std::string& numberText,
                                        const std::string& relativePath) {
    // Laying out and painting the texts for every entry took longer than the build itself; a
    // person cannot read faster anyway. Events are still processed at every entry, so Cancel
    // stays immediate.
    const uint32_t now = ProgressClock();
    if (entryShown_ && now - entryShownAt_ < ProgressInterval) return;
    entryShown_ = true;
    entryShownAt_ = now;
    ProgressBar->setValue(index);
    lblInfoNum->setText(Q(numberText));
    QString shown = Q(relativePath);
    shown.replace(QLatin1Char('\\'), QLatin1Char('/'));
    lblInfoName->setText(ShortenPath(QDir::toNativeSeparators(shown), lblInfoName->fontMetrics(),
                                     lblInfoName->width()));
}

void TBuildProgressWindow::CuttingDone() {
    ProgressBar->setValue(ProgressBar->maximum());
    ProgressBar->repaint();
}

void TBuildProgressWindow::ReductionStarted(const std::string& headline) {
    lblInfoTitle->hide();
    lblInfoNum->hide();
    lblInfoName->hide();
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    headlineLabel->setText(Q(headline));
}

void TBuildProgressWindow::ReductionProgress(int percent) {
    ProgressBar->setValue(percent);
}

bool TBuildProgressWindow::CancelRequested() {
    QCoreApplication::processEvents();
    return cancelRequested_;
}
