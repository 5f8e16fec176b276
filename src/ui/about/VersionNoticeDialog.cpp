#include "ui/about/VersionNoticeDialog.h"

#include "ui/about/AboutTexts.h"
#include "ui/main/Fonts.h"
#include "ui/main/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

TVersionNoticeDialog::TVersionNoticeDialog(const std::string& productName,
                                           const std::string& previous, const std::string& now,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("versionNoticeDialog"));
    setWindowTitle(Q(productName));
    QFont bold = ProportionalFont(12);
    bold.setBold(true);
    setFont(bold);

    auto* notice = MakeLabel(this, "VisualLabel1", AboutTexts::VersionChanged(), Qt::AlignHCenter);
    notice->setFrameShape(QFrame::Box);
    notice->setMinimumHeight(28);
    notice->setStyleSheet(
        QStringLiteral("QLabel { color: yellow; background: gray; border: 1px solid black; }"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 12);
    grid->addWidget(notice, 0, 0, 1, 2);
    grid->addWidget(
        MakeLabel(this, "previousVersionLabel", AboutTexts::PreviousVersionLabel(), Qt::AlignRight),
        1, 0);
    lastVersionLabel = MakeLabel(this, "lastVersionLabel", Q(previous), Qt::AlignLeft);
    grid->addWidget(lastVersionLabel, 1, 1);
    grid->addWidget(MakeLabel(this, "arrowLabel", AboutTexts::DownArrow(), Qt::AlignHCenter), 2, 0,
                    1, 2);
    grid->addWidget(
        MakeLabel(this, "currentVersionLabel", AboutTexts::CurrentVersionLabel(), Qt::AlignRight),
        3, 0);
    nowVersionLabel = MakeLabel(this, "nowVersionLabel", Q(now), Qt::AlignLeft);
    grid->addWidget(nowVersionLabel, 3, 1);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setToolTip(AboutTexts::CloseTip());
    okButton->setDefault(true);
    // The help button is hidden, so OK sits in the middle.
    grid->addWidget(okButton, 4, 0, 1, 2, Qt::AlignHCenter);
    notice->setMinimumWidth(313 - 16);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}
