#include "ui/about/ChgVerDlg.h"

#include "ui/main/Fonts.h"
#include "ui/main/QtText.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

TfrmChgVer::TfrmChgVer(const std::string& productName, const std::string& previous,
                       const std::string& now, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmChgVer"));
    setWindowTitle(Q(productName));
    setFixedSize(313, 152);
    QFont bold = ProportionalFont(12);
    bold.setBold(true);
    setFont(bold);

    auto* notice = MakeLabel(this, "VisualLabel1",
                             QStringLiteral("このアプリケーションのバージョンが変更されました。"),
                             QRect(8, 8, 297, 28), Qt::AlignHCenter);
    notice->setFrameShape(QFrame::Box);
    notice->setStyleSheet(
        QStringLiteral("QLabel { color: yellow; background: gray; border: 1px solid black; }"));
    MakeLabel(this, "Label1", QStringLiteral("以前のﾊﾞｰｼﾞｮﾝ ： Version"), QRect(8, 44, 160, 18),
              Qt::AlignRight);
    lblLastVersion =
        MakeLabel(this, "lblLastVersion", Q(previous), QRect(172, 44, 130, 18), Qt::AlignLeft);
    MakeLabel(this, "Label3", QStringLiteral("↓"), QRect(8, 64, 297, 18), Qt::AlignHCenter);
    MakeLabel(this, "Label2", QStringLiteral("今のﾊﾞｰｼﾞｮﾝ ： Version"), QRect(8, 84, 160, 18),
              Qt::AlignRight);
    lblNowVersion =
        MakeLabel(this, "lblNowVersion", Q(now), QRect(172, 84, 130, 18), Qt::AlignLeft);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setToolTip(QStringLiteral("このﾀﾞｲｱﾛｸﾞﾎﾞｯｸｽを閉じます"));
    btnOk->setDefault(true);
    // The help button is hidden, so OK sits in the middle.
    btnOk->setGeometry(width() / 2 - 75 / 2, 114, 75, 25);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}
