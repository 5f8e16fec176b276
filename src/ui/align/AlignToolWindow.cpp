#include "ui/align/AlignToolWindow.h"

#include "ui/align/AlignTexts.h"
#include "ui/align/MoveInputDialog.h"
#include "ui/main/Fonts.h"
#include "ui/main/QtText.h"
#include "ui/main/StageImage.h"
#include "ui/main/WindowPlace.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int DesignWidth = 334;
constexpr int DesignHeight = 404;
constexpr int MinimumHeight = 382;
constexpr int ScrollRestoreDelay = 55; // ms after showing, once the scroll box has its size

QComboBox* MakeList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(12);
    return list;
}

} // namespace

TAlignKey AlignKeyOf(const QKeyEvent& event) {
    TAlignKey key;
    key.Ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    const int code = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (code >= Qt::Key_0 && code <= Qt::Key_9)
            key.Keypad = static_cast<char>('0' + code - Qt::Key_0);
        else if (code == Qt::Key_Asterisk)
            key.Keypad = '*';
        else if (code == Qt::Key_Slash)
            key.Keypad = '/';
        else if (code == Qt::Key_Plus)
            key.Keypad = '+';
        else if (code == Qt::Key_Minus)
            key.Keypad = '-';
    } else if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        key.Letter = static_cast<char>('A' + code - Qt::Key_A);
    }
    return key;
}

TAlignToolWindow::TAlignToolWindow(TAlignTool& tool, TMessages& messages, const QString& caption,
                                   const QString& panelCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      messages_(messages), tool_(tool) {
    setWindowTitle(caption);
    setFont(ProportionalFont(12));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);

    auto* lists = new QGridLayout;
    targetChoice = MakeList(this, "targetChoice");
    layerChoice = MakeList(this, "layerChoice");
    lists->addWidget(new QLabel(AlignTexts::TargetLabel(), this), 0, 0);
    lists->addWidget(targetChoice, 0, 1);
    lists->addWidget(new QLabel(AlignTexts::LayerLabel(), this), 1, 0);
    lists->addWidget(layerChoice, 1, 1);
    lists->setColumnStretch(1, 1);
    column->addLayout(lists);

    optionRow_ = new QHBoxLayout;
    zoomChoice = new QComboBox(this);
    zoomChoice->setObjectName(QStringLiteral("zoomChoice"));
    zoomChoice->addItems({QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x4")});
    optionRow_->addWidget(new QLabel(AlignTexts::ZoomLabel(), this));
    optionRow_->addWidget(zoomChoice);
    column->addLayout(optionRow_);

    panelRow_ = new QHBoxLayout;
    xPanel = MakePanel("xPanel");
    yPanel = MakePanel("yPanel");
    const QString hint = AlignTexts::ShiftHint();
    xPanel->setToolTip(hint);
    yPanel->setToolTip(hint);
    panelRow_->addWidget(new QLabel(panelCaption, this));
    panelRow_->addWidget(xPanel);
    panelRow_->addWidget(new QLabel(AlignTexts::YLabel(), this));
    panelRow_->addWidget(yPanel);
    column->addLayout(panelRow_);

    pictureArea = new QScrollArea(this);
    pictureArea->setObjectName(QStringLiteral("pictureArea"));
    pictureArea->setWidgetResizable(false);
    pictureArea->setAlignment(Qt::AlignCenter);
    pictureFrame = new QFrame;
    pictureFrame->setObjectName(QStringLiteral("pictureFrame"));
    pictureFrame->setFrameShape(QFrame::Box);
    pictureFrame->setLineWidth(1);
    pictureImage = new TStageImage(pictureFrame);
    pictureImage->setObjectName(QStringLiteral("pictureImage"));
    pictureImage->move(1, 1);
    // The frame has no layout, so it gets its size here, before the first zoom change.
    pictureFrame->setFixedSize(StageWidth + 2, StageHeight + 2);
    pictureArea->setWidget(pictureFrame);
    column->addWidget(pictureArea, 1);

    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setTextFormat(Qt::PlainText);
    column->addWidget(statusLabel);

    buttonRow_ = new QHBoxLayout;
    column->addLayout(buttonRow_);
    closeButton = MakeButton("closeButton", AlignTexts::CloseButton());

    scrollTimer = new QTimer(this);
    scrollTimer->setObjectName(QStringLiteral("scrollTimer"));
    scrollTimer->setInterval(ScrollRestoreDelay);
    scrollTimer->setSingleShot(true);

    connect(targetChoice, &QComboBox::activated, this, [this](int line) {
        LayerChosen();
        if (line != tool_.TargetLine()) TargetChanged(line);
    });
    connect(layerChoice, &QComboBox::activated, this, [this] { LayerChosen(); });
    connect(zoomChoice, &QComboBox::currentIndexChanged, this, [this] { ZoomChanged(); });
    connect(closeButton, &QPushButton::clicked, this, &TAlignToolWindow::CloseClicked);
    connect(scrollTimer, &QTimer::timeout, this, &TAlignToolWindow::ScrollTimerTimedOut);
}

void TAlignToolWindow::FinishLayout() {
    optionRow_->addStretch(1);
    panelRow_->addStretch(1);
    buttonRow_->addStretch(1);
    buttonRow_->addWidget(closeButton);
    targetChoice->blockSignals(true);
    layerChoice->blockSignals(true);
    layerChoice->addItem(AlignTexts::NoLayer());
    for (const TAlignLine& line : tool_.Lines()) {
        targetChoice->addItem(Q(line.Text));
        layerChoice->addItem(Q(line.Text));
    }
    targetChoice->setCurrentIndex(tool_.TargetLine());
    targetChoice->blockSignals(false);
    layerChoice->blockSignals(false);
    setMinimumSize(DesignWidth, MinimumHeight);
    resize(DesignWidth, DesignHeight);
    // Every key is seen here first, whichever control has the focus.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

QPushButton* TAlignToolWindow::MakeButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* TAlignToolWindow::MakePanel(const char* name) {
    auto* panel = new QLabel(QStringLiteral("  0"), this);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFont(FixedPitchFont(12));
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setMinimumWidth(52);
    panel->setAutoFillBackground(true);
    return panel;
}

void TAlignToolWindow::AddToOptionRow(QWidget* widget) {
    optionRow_->addWidget(widget);
}

void TAlignToolWindow::AddToPanelRow(QWidget* widget) {
    panelRow_->addWidget(widget);
}

void TAlignToolWindow::AddToButtonRow(QWidget* widget) {
    buttonRow_->addWidget(widget);
}

int TAlignToolWindow::TargetRow() const {
    const int line = tool_.TargetLine();
    if (line < 0 || line >= static_cast<int>(tool_.Lines().size())) return -1;
    return tool_.Lines()[line].RowIndex;
}

void TAlignToolWindow::ResizePicture() {
    ZoomStageView(pictureArea, pictureFrame, pictureImage, tool_.ZoomIndex(), BoxCentre());
}

QPoint TAlignToolWindow::BoxCentre() const {
    return AlignBoxCentre;
}

void TAlignToolWindow::ShowState() {
    if (pictureImage->ZoomRate() != tool_.ZoomIndex()) ResizePicture();
    for (auto [list, index] :
         {std::pair{targetChoice, tool_.TargetLine()}, std::pair{layerChoice, tool_.LayerLine()},
          std::pair{zoomChoice, tool_.ZoomIndex()}}) {
        list->blockSignals(true);
        list->setCurrentIndex(index);
        list->blockSignals(false);
    }
    pictureImage->ShowStage(tool_.Stage(), QString());
    statusLabel->setText(Q(tool_.LoadStatus()));
    xPanel->setText(Q(tool_.PanelX()));
    yPanel->setText(Q(tool_.PanelY()));
}

void TAlignToolWindow::OpenAtRememberedZoom() {
    tool_.ChooseZoom(state_.ZoomIndex);
    tool_.Open();
    ShowState();
}

void TAlignToolWindow::PanelDoubleClicked() {
    if (!tool_.CanEnterDirectly()) return;
    const auto values = RunMoveInput(this, messages_, tool_.DirectX(), tool_.DirectY());
    if (!values) return;
    tool_.ApplyDirectEntry(values->first, values->second);
    ShowState();
}

void TAlignToolWindow::TargetChanged(int line) {
    tool_.ChooseTarget(line);
    ShowState();
}

void TAlignToolWindow::LayerChosen() {
    tool_.ChooseLayer(layerChoice->currentIndex());
    ShowState();
}

void TAlignToolWindow::ZoomChanged() {
    tool_.ChooseZoom(zoomChoice->currentIndex());
    ShowState();
}

void TAlignToolWindow::FilesChangedOnDisk() {
    const TDiskChanges changes = tool_.ChangedOnDisk();
    if (!changes.Any()) return;
    tool_.ReloadChanged(changes);
    ShowState();
}

void TAlignToolWindow::PlaceWindow() {
    // Large enough for the whole picture at the zoom it opens with, where the screen allows.
    const int z = std::clamp(state_.ZoomIndex, 0, 2);
    const QSize picture((StageWidth << z) + 2, (StageHeight << z) + 2);
    ::PlaceWindow(*this, state_.Bounds, *pictureArea, picture, QSize(DesignWidth, DesignHeight));
}

void TAlignToolWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    PlaceWindow();
    OpenAtRememberedZoom();
    CentreStageView(pictureArea, pictureImage->ZoomRate(), BoxCentre());
    // The remembered scroll position, or the box's centre, once the window has its final size.
    scrollTimer->start();
}

void TAlignToolWindow::ScrollTimerTimedOut() {
    scrollTimer->stop();
    if (state_.ScrollX == 0 && state_.ScrollY == 0) {
        CentreStageView(pictureArea, pictureImage->ZoomRate(), BoxCentre());
        return;
    }
    if (state_.ScrollX != 0) pictureArea->horizontalScrollBar()->setValue(state_.ScrollX);
    if (state_.ScrollY != 0) pictureArea->verticalScrollBar()->setValue(state_.ScrollY);
}

void TAlignToolWindow::CloseClicked() {
    reject();
}

// Every way of closing (Esc, closeButton, the window system) remembers the window's state.
void TAlignToolWindow::reject() {
    const QRect bounds = geometry();
    state_.Bounds = {bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                     bounds.top() + bounds.height()};
    state_.ZoomIndex = zoomChoice->currentIndex();
    state_.ScrollX = pictureArea->horizontalScrollBar()->value();
    state_.ScrollY = pictureArea->verticalScrollBar()->value();
    QDialog::reject();
}

bool TAlignToolWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
        keyHandled_ = false; // a new key press follows
        break;
    case QEvent::KeyPress:
        // An unconsumed key climbs from the focused control to its parents: act once.
        if (keyHandled_) break;
        keyHandled_ = true;
        return PreviewKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonDblClick:
        if (watched == xPanel || watched == yPanel) {
            PanelDoubleClicked();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool TAlignToolWindow::PreviewKey(QKeyEvent* event) {
    const TAlignKey key = AlignKeyOf(*event);
    if (key.Letter == 0 && key.Keypad == 0) return false;
    const TAlignKeyResult result = KeyPressed(key);
    ShowState();
    if (result.OpenDirectEntry) PanelDoubleClicked();
    return result.Consumed;
}
