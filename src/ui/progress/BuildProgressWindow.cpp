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
    workingLabel = MakeLabel(this, "workingLabel", ProgressTexts::WorkingLabel());
    entryNumberLabel = MakeLabel(this, "entryNumberLabel", QString());
    entryNumberLabel->setMinimumWidth(WidestNumberWidth(entryNumberLabel));
    entryNameLabel = MakeLabel(this, "entryNameLabel", QString());
    // The path is shortened to the label's width, so the label never widens the window.
    entryNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    entryNameLabel->setMinimumWidth(200);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setTextVisible(false);
    progressBar->setRange(0, 0 < static_cast<int>(settings_.List.size())
                                 ? static_cast<int>(settings_.List.size())
                                 : 1);
    progressBar->setValue(0);
    cancelButton = new QPushButton(DialogTexts::CancelButton(), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);

    auto* info = new QHBoxLayout;
    info->addWidget(workingLabel);
    info->addWidget(entryNumberLabel);
    info->addWidget(entryNameLabel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(headlineLabel);
    layout->addLayout(info);
    layout->addWidget(progressBar);
    layout->addWidget(cancelButton, 0, Qt::AlignHCenter);
    // As large as the texts need, at least the designed width; a longer headline widens it.
    headlineLabel->setMinimumWidth(308 - 16);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitTitle(*this);
    connect(cancelButton, &QPushButton::clicked, this, &TBuildProgressWindow::CancelClicked);
}

void TBuildProgressWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    QTimer::singleShot(100, this, &TBuildProgressWindow::BuildDelayElapsed);
}

void TBuildProgressWindow::closeEvent(QCloseEvent* event) {
    // No close box: the window goes only with the build's result.
    if (!finished_) event->ignore();
}

void TBuildProgressWindow::BuildDelayElapsed() {
    const TBuildResult result = RunBuild(settings_, *this, messages_);
    finished_ = true;
    done(result);
}

void TBuildProgressWindow::BuildStarted(const std::string& headline, int entryCount) {
    progressBar->setRange(0, entryCount);
    progressBar->setValue(0);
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
    progressBar->setValue(index);
    entryNumberLabel->setText(Q(numberText));
    QString shown = Q(relativePath);
    shown.replace(QLatin1Char('\\'), QLatin1Char('/'));
    entryNameLabel->setText(ShortenPath(QDir::toNativeSeparators(shown),
                                        entryNameLabel->fontMetrics(), entryNameLabel->width()));
}

void TBuildProgressWindow::CuttingDone() {
    progressBar->setValue(progressBar->maximum());
    progressBar->repaint();
}

void TBuildProgressWindow::ReductionStarted(const std::string& headline) {
    workingLabel->hide();
    entryNumberLabel->hide();
    entryNameLabel->hide();
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    headlineLabel->setText(Q(headline));
}

void TBuildProgressWindow::ReductionProgress(int percent) {
    progressBar->setValue(percent);
}

bool TBuildProgressWindow::CancelRequested() {
    QCoreApplication::processEvents();
    return cancelRequested_;
}
