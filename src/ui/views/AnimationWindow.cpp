#include "ui/views/AnimationWindow.h"

#include "models/WindowPlacement.h"
#include "platform/Clock.h"
#include "platform/FileNames.h"
#include "stage/Stage.h"
#include "ui/main/QtText.h"
#include "ui/main/StageImage.h"
#include "ui/main/WindowPlace.h"
#include "ui/views/ViewTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

int64_t Now() {
    // Every time handed to the player comes from here, so starts, rate changes and ticks are
    // measured on the same clock.
    return MilliSeconds();
}

// The middle of the screen's box on the stage.
constexpr double BoxCentreX = 320;
constexpr double BoxCentreY = 248;

} // namespace

TAnimationWindow::TAnimationWindow(TAnimationInputs inputs, const TViewSettings& settings,
                                   QWidget* parent)
    : QDialog(parent), inputs_(std::move(inputs)), settings_(settings), stage_(MakeStage()) {
    setObjectName(QStringLiteral("animationWindow"));
    setWindowTitle(ViewTexts::AnimationCaption());

    sourceChoice = new QComboBox(this);
    sourceChoice->setObjectName(QStringLiteral("sourceChoice"));
    sourceChoice->addItems({ViewTexts::PicturesSource(), ViewTexts::BuiltFilesSource()});
    rangeEdit = new QLineEdit(this);
    rangeEdit->setObjectName(QStringLiteral("rangeEdit"));
    rangeEdit->setPlaceholderText(ViewTexts::RangePlaceholder());
    rangeEdit->setToolTip(ViewTexts::RangeTip());
    rateEdit = new QSpinBox(this);
    rateEdit->setObjectName(QStringLiteral("rateEdit"));
    rateEdit->setRange(TAnimationPlayer::MinRate, TAnimationPlayer::MaxRate);
    rateEdit->setSuffix(QStringLiteral(" fps"));
    zoomChoice = new QComboBox(this);
    zoomChoice->setObjectName(QStringLiteral("zoomChoice"));
    zoomChoice->addItems({QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("400%")});
    previousButton = new QPushButton(ViewTexts::PreviousButton(), this);
    previousButton->setObjectName(QStringLiteral("previousButton"));
    playButton = new QPushButton(this);
    playButton->setObjectName(QStringLiteral("playButton"));
    nextButton = new QPushButton(ViewTexts::NextButton(), this);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    numberLabel = new QLabel(this);
    numberLabel->setObjectName(QStringLiteral("numberLabel"));
    noteLabel = new QLabel(this);
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    noteLabel->setWordWrap(true);
    noteLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    for (QWidget* button : std::initializer_list<QWidget*>{previousButton, playButton, nextButton})
        button->setFocusPolicy(Qt::NoFocus); // Space and the arrows belong to the player

    stageImage = new TStageImage(this);
    stageArea = new QScrollArea(this);
    stageArea->setObjectName(QStringLiteral("stageArea"));
    stageArea->setWidget(stageImage);
    stageArea->setAlignment(Qt::AlignCenter);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(ViewTexts::SourceLabel(), this));
    options->addWidget(sourceChoice);
    options->addWidget(new QLabel(ViewTexts::RangeLabel(), this));
    options->addWidget(rangeEdit, 1);
    options->addWidget(new QLabel(ViewTexts::SpeedLabel(), this));
    options->addWidget(rateEdit);
    options->addWidget(new QLabel(ViewTexts::ZoomLabel(), this));
    options->addWidget(zoomChoice);
    auto* controls = new QHBoxLayout;
    controls->addWidget(previousButton);
    controls->addWidget(playButton);
    controls->addWidget(nextButton);
    controls->addWidget(numberLabel, 1);
    controls->addWidget(new QLabel(ViewTexts::KeysHelp(), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(controls);
    layout->addWidget(noteLabel);
    layout->addWidget(stageArea, 1);

    playTimer = new QTimer(this);
    playTimer->setObjectName(QStringLiteral("playTimer"));

    // Every child passes its keys here first, so Space and the arrows work wherever the focus is
    // (only the range box keeps its own, for editing).
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);

    sourceChoice->setCurrentIndex(settings_.AnimationSource);
    rangeEdit->setText(Q(settings_.AnimationRange));
    rateEdit->setValue(settings_.AnimationRate);
    zoomChoice->setCurrentIndex(settings_.AnimationZoom);
    player_.SetRate(settings_.AnimationRate, Now());
    stageImage->SetZoomRate(settings_.AnimationZoom);
    connect(sourceChoice, &QComboBox::currentIndexChanged, this, &TAnimationWindow::SourceChanged);
    connect(rangeEdit, &QLineEdit::textChanged, this, &TAnimationWindow::RangeChanged);
    connect(rateEdit, &QSpinBox::valueChanged, this, &TAnimationWindow::RateChanged);
    connect(zoomChoice, &QComboBox::currentIndexChanged, this, &TAnimationWindow::ZoomChanged);
    connect(playButton, &QPushButton::clicked, this, &TAnimationWindow::PlayClicked);
    connect(previousButton, &QPushButton::clicked, this, &TAnimationWindow::PreviousClicked);
    connect(nextButton, &QPushButton::clicked, this, &TAnimationWindow::NextClicked);
    connect(playTimer, &QTimer::timeout, this, &TAnimationWindow::PlayTimerTimedOut);
    SourceChanged();
    RangeChanged();
    player_.Play(Now());
    ShowPlaying();
}

TViewSettings TAnimationWindow::Settings() const {
    TViewSettings settings = settings_;
    settings.AnimationSource = sourceChoice->currentIndex();
    settings.AnimationRange = S(rangeEdit->text().trimmed());
    settings.AnimationRate = rateEdit->value();
    settings.AnimationZoom = zoomChoice->currentIndex();
    settings.AnimationGeometry = RectText(RectOf(geometry()));
    return settings;
}

void TAnimationWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placed_) return;
    placed_ = true;
    // Where the user left it, fitted to the screen; else large enough for the screen's box at
    // the zoom, within the screen's available area.
    const int zoom = 1 << zoomChoice->currentIndex();
    PlaceWindow(*this, RectFromText(settings_.AnimationGeometry).value_or(TAlignRect()), *stageArea,
                QSize(320 * zoom + 48, 240 * zoom + 48), QSize(480, 360));
    // Scroll once the layout has given the view its size.
    QTimer::singleShot(0, this, [this] { CentreView(BoxCentreX, BoxCentreY); });
}

void TAnimationWindow::CentreView(double stageX, double stageY) {
    const int zoom = 1 << stageImage->ZoomRate();
    QScrollBar* h = stageArea->horizontalScrollBar();
    QScrollBar* v = stageArea->verticalScrollBar();
    h->setValue(static_cast<int>(stageX * zoom - h->pageStep() / 2.0));
    v->setValue(static_cast<int>(stageY * zoom - v->pageStep() / 2.0));
}

void TAnimationWindow::SourceChanged() {
    sourceNote_.clear();
    sourceReady_ = true;
    if (sourceChoice->currentIndex() == 0) {
        source_.UsePictures(inputs_.Document.Rows, inputs_.Document.Folder(), inputs_.KeyColor);
    } else {
        const TBuiltFiles files = FindBuiltFiles(inputs_.Document, inputs_.Choices.Mode);
        if (!files.Exist)
            sourceNote_ = Q(ViewTexts::NoBuiltFiles(files.PatternPath, files.SheetPath));
        else if (std::string error = source_.UseBuiltFiles(files); !error.empty())
            sourceNote_ = Q(error);
        else if (files.Outdated)
            sourceNote_ = ViewTexts::BuiltFilesOutdated();
        sourceReady_ = files.Exist && (sourceNote_.isEmpty() || files.Outdated);
    }
    ShowFrame();
}

void TAnimationWindow::RangeChanged() {
    const QString text = rangeEdit->text().trimmed();
    std::optional<TNumberRange> range;
    rangeNote_.clear();
    if (!text.isEmpty()) {
        range = ParseNumberRange(S(text));
        if (!range) {
            rangeNote_ = ViewTexts::RangeInvalid();
            ShowFrame();
            return;
        }
    }
    player_.SetFrames(AnimationNumbers(inputs_.Document.Rows, inputs_.Selected, range));
    if (player_.Playing()) player_.Play(Now());
    if (player_.Empty() && rangeNote_.isEmpty()) rangeNote_ = ViewTexts::NothingToPlay();
    ShowFrame();
}

void TAnimationWindow::RateChanged() {
    player_.SetRate(rateEdit->value(), Now());
    ShowPlaying();
}

void TAnimationWindow::ZoomChanged() {
    // The stage point in the middle of the view stays there across the zoom change.
    const int zoom = 1 << stageImage->ZoomRate();
    const QScrollBar* h = stageArea->horizontalScrollBar();
    const QScrollBar* v = stageArea->verticalScrollBar();
    const double x = (h->value() + h->pageStep() / 2.0) / zoom;
    const double y = (v->value() + v->pageStep() / 2.0) / zoom;
    stageImage->SetZoomRate(zoomChoice->currentIndex());
    QTimer::singleShot(0, this, [this, x, y] { CentreView(x, y); });
}

void TAnimationWindow::PlayClicked() {
    player_.TogglePlay(Now());
    ShowPlaying();
    ShowFrame();
}

void TAnimationWindow::PreviousClicked() {
    player_.Step(-1);
    ShowPlaying();
    ShowFrame();
}

void TAnimationWindow::NextClicked() {
    player_.Step(1);
    ShowPlaying();
    ShowFrame();
}

void TAnimationWindow::PlayTimerTimedOut() {
    if (player_.Update(Now())) ShowFrame();
}

void TAnimationWindow::ShowPlaying() {
    playButton->setText(player_.Playing() ? ViewTexts::PauseButton() : ViewTexts::PlayButton());
    if (player_.Playing())
        playTimer->start(std::max(1, player_.IntervalMs() / 2)); // ticks finer than frames
    else
        playTimer->stop();
}

void TAnimationWindow::ShowFrame() {
    QString message;
    if (player_.Empty() || !sourceReady_) {
        FillStageBackground(stage_, inputs_.Look.Color1, inputs_.Look.Color2, inputs_.Look.Checker);
        numberLabel->setText(QStringLiteral("No -"));
    } else {
        message = Q(source_.Draw(player_.Current(), stage_, inputs_.Look));
        numberLabel->setText(ViewTexts::FrameCounter(player_.Current(),
                                                     static_cast<int>(player_.Index() + 1),
                                                     static_cast<int>(player_.Frames().size())));
    }
    QStringList notes;
    for (const QString& note : {sourceNote_, rangeNote_})
        if (!note.isEmpty()) notes << note;
    noteLabel->setText(notes.join(QStringLiteral("\n")));
    noteLabel->setVisible(!notes.isEmpty());
    stageImage->ShowStage(stage_, message);
}

bool TAnimationWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched == rangeEdit) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Space:
        PlayClicked();
        return true;
    case Qt::Key_Left:
        PreviousClicked();
        return true;
    case Qt::Key_Right:
        NextClicked();
        return true;
    default:
        return false;
    }
}
