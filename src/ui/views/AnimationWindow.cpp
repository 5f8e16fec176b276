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

    cboSource = new QComboBox(this);
    cboSource->setObjectName(QStringLiteral("cboSource"));
    cboSource->addItems({ViewTexts::PicturesSource(), ViewTexts::BuiltFilesSource()});
    edtRange = new QLineEdit(this);
    edtRange->setObjectName(QStringLiteral("edtRange"));
    edtRange->setPlaceholderText(ViewTexts::RangePlaceholder());
    edtRange->setToolTip(ViewTexts::RangeTip());
    nedtRate = new QSpinBox(this);
    nedtRate->setObjectName(QStringLiteral("nedtRate"));
    nedtRate->setRange(TAnimationPlayer::MinRate, TAnimationPlayer::MaxRate);
    nedtRate->setSuffix(QStringLiteral(" fps"));
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->addItems({QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("400%")});
    btnPrev = new QPushButton(ViewTexts::PreviousButton(), this);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnPlay = new QPushButton(this);
    btnPlay->setObjectName(QStringLiteral("btnPlay"));
    btnNext = new QPushButton(ViewTexts::NextButton(), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    lblNumber = new QLabel(this);
    lblNumber->setObjectName(QStringLiteral("lblNumber"));
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setStyleSheet(QStringLiteral("color: #b00000"));
    for (QWidget* button : std::initializer_list<QWidget*>{btnPrev, btnPlay, btnNext})
        button->setFocusPolicy(Qt::NoFocus); // Space and the arrows belong to the player

    imgStage = new TStageImage(this);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidget(imgStage);
    ScrollBox->setAlignment(Qt::AlignCenter);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(ViewTexts::SourceLabel(), this));
    options->addWidget(cboSource);
    options->addWidget(new QLabel(ViewTexts::RangeLabel(), this));
    options->addWidget(edtRange, 1);
    options->addWidget(new QLabel(ViewTexts::SpeedLabel(), this));
    options->addWidget(nedtRate);
    options->addWidget(new QLabel(ViewTexts::ZoomLabel(), this));
    options->addWidget(cboZoom);
    auto* controls = new QHBoxLayout;
    controls->addWidget(btnPrev);
    controls->addWidget(btnPlay);
    controls->addWidget(btnNext);
    controls->addWidget(lblNumber, 1);
    controls->addWidget(new QLabel(ViewTexts::KeysHelp(), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(controls);
    layout->addWidget(lblNote);
    layout->addWidget(ScrollBox, 1);

    PlayTimer = new QTimer(this);
    PlayTimer->setObjectName(QStringLiteral("PlayTimer"));

    // Every child passes its keys here first, so Space and the arrows work wherever the focus is
    // (only the range box keeps its own, for editing).
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);

    cboSource->setCurrentIndex(settings_.AnimationSource);
    edtRange->setText(Q(settings_.AnimationRange));
    nedtRate->setValue(settings_.AnimationRate);
    cboZoom->setCurrentIndex(settings_.AnimationZoom);
    player_.SetRate(settings_.AnimationRate, Now());
    imgStage->SetZoomRate(settings_.AnimationZoom);
    connect(cboSource, &QComboBox::currentIndexChanged, this, &TAnimationWindow::cboSourceChange);
    connect(edtRange, &QLineEdit::textChanged, this, &TAnimationWindow::edtRangeChange);
    connect(nedtRate, &QSpinBox::valueChanged, this, &TAnimationWindow::nedtRateChange);
    connect(cboZoom, &QComboBox::currentIndexChanged, this, &TAnimationWindow::cboZoomChange);
    connect(btnPlay, &QPushButton::clicked, this, &TAnimationWindow::btnPlayClick);
    connect(btnPrev, &QPushButton::clicked, this, &TAnimationWindow::btnPrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TAnimationWindow::btnNextClick);
    connect(PlayTimer, &QTimer::timeout, this, &TAnimationWindow::PlayTimerTimer);
    cboSourceChange();
    edtRangeChange();
    player_.Play(Now());
    ShowPlaying();
}

TViewSettings TAnimationWindow::Settings() const {
    TViewSettings settings = settings_;
    settings.AnimationSource = cboSource->currentIndex();
    settings.AnimationRange = S(edtRange->text().trimmed());
    settings.AnimationRate = nedtRate->value();
    settings.AnimationZoom = cboZoom->currentIndex();
    settings.AnimationGeometry = RectText(RectOf(geometry()));
    return settings;
}

void TAnimationWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placed_) return;
    placed_ = true;
    // Where the user left it, fitted to the screen; else large enough for the screen's box at
    // the zoom, within the screen's available area.
    const int zoom = 1 << cboZoom->currentIndex();
    PlaceWindow(*this, RectFromText(settings_.AnimationGeometry).value_or(TAlignRect()), *ScrollBox,
                QSize(320 * zoom + 48, 240 * zoom + 48), QSize(480, 360));
    // Scroll once the layout has given the view its size.
    QTimer::singleShot(0, this, [this] { CentreView(BoxCentreX, BoxCentreY); });
}

void TAnimationWindow::CentreView(double stageX, double stageY) {
    const int zoom = 1 << imgStage->ZoomRate();
    QScrollBar* h = ScrollBox->horizontalScrollBar();
    QScrollBar* v = ScrollBox->verticalScrollBar();
    h->setValue(static_cast<int>(stageX * zoom - h->pageStep() / 2.0));
    v->setValue(static_cast<int>(stageY * zoom - v->pageStep() / 2.0));
}

void TAnimationWindow::cboSourceChange() {
    sourceNote_.clear();
    sourceReady_ = true;
    if (cboSource->currentIndex() == 0) {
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

void TAnimationWindow::edtRangeChange() {
    const QString text = edtRange->text().trimmed();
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

void TAnimationWindow::nedtRateChange() {
    player_.SetRate(nedtRate->value(), Now());
    ShowPlaying();
}

void TAnimationWindow::cboZoomChange() {
    // The stage point in the middle of the view stays there across the zoom change.
    const int zoom = 1 << imgStage->ZoomRate();
    const QScrollBar* h = ScrollBox->horizontalScrollBar();
    const QScrollBar* v = ScrollBox->verticalScrollBar();
    const double x = (h->value() + h->pageStep() / 2.0) / zoom;
    const double y = (v->value() + v->pageStep() / 2.0) / zoom;
    imgStage->SetZoomRate(cboZoom->currentIndex());
    QTimer::singleShot(0, this, [this, x, y] { CentreView(x, y); });
}

void TAnimationWindow::btnPlayClick() {
    player_.TogglePlay(Now());
    ShowPlaying();
    ShowFrame();
}

void TAnimationWindow::btnPrevClick() {
    player_.Step(-1);
    ShowPlaying();
    ShowFrame();
}

void TAnimationWindow::btnNextClick() {
    player_.Step(1);
    ShowPlaying();
    ShowFrame();
}

void TAnimationWindow::PlayTimerTimer() {
    if (player_.Update(Now())) ShowFrame();
}

void TAnimationWindow::ShowPlaying() {
    btnPlay->setText(player_.Playing() ? ViewTexts::PauseButton() : ViewTexts::PlayButton());
    if (player_.Playing())
        PlayTimer->start(std::max(1, player_.IntervalMs() / 2)); // ticks finer than frames
    else
        PlayTimer->stop();
}

void TAnimationWindow::ShowFrame() {
    QString message;
    if (player_.Empty() || !sourceReady_) {
        FillStageBackground(stage_, inputs_.Look.Color1, inputs_.Look.Color2, inputs_.Look.Checker);
        lblNumber->setText(QStringLiteral("No -"));
    } else {
        message = Q(source_.Draw(player_.Current(), stage_, inputs_.Look));
        lblNumber->setText(ViewTexts::FrameCounter(player_.Current(),
                                                   static_cast<int>(player_.Index() + 1),
                                                   static_cast<int>(player_.Frames().size())));
    }
    QStringList notes;
    for (const QString& note : {sourceNote_, rangeNote_})
        if (!note.isEmpty()) notes << note;
    lblNote->setText(notes.join(QStringLiteral("\n")));
    lblNote->setVisible(!notes.isEmpty());
    imgStage->ShowStage(stage_, message);
}

bool TAnimationWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched == edtRange) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Space:
        btnPlayClick();
        return true;
    case Qt::Key_Left:
        btnPrevClick();
        return true;
    case Qt::Key_Right:
        btnNextClick();
        return true;
    default:
        return false;
    }
}
