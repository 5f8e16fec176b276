#include "ui/about/About.h"

#include "models/VersionCheck.h"
#include "ui/about/AboutTexts.h"
#include "ui/about/VersionNoticeDialog.h"
#include "ui/main/QtText.h"
#include "ui/main/WindowPlace.h"

#include "Version.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TAbout::TAbout(TKeyValueStore& store, TNoticeShower showNotice, QObject* parent)
    : QObject(parent), store_(store), showNotice_(std::move(showNotice)) {}

// The store is only referenced, so it must still exist at this point.
TAbout::~TAbout() {
    if (DeleteAtExit) store_.DeleteAll();
}

std::string TAbout::Version() const {
    return VZI_VERSION;
}

bool TAbout::CheckVersion(bool show) {
    const TVersionCheck check = ::CheckVersion(store_, Version());
    if (check.Changed && show) {
        if (showNotice_) {
            showNotice_(check.Previous, Version());
        } else {
            TVersionNoticeDialog notice(ProductName(), check.Previous, Version());
            notice.exec();
        }
    }
    return check.Changed;
}

void TAbout::StoreVersion() {
    ::StoreVersion(store_, Version());
}

void TAbout::ShowAboutBox(QWidget* parent) {
    TAboutDialog box(*this, parent);
    box.deleteSettingsCheck->setChecked(DeleteAtExit);
    box.exec();
    DeleteAtExit = box.deleteSettingsCheck->isChecked();
}

TAboutDialog::TAboutDialog(const TAbout& about, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(Q(about.Title()));
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logoImage"));
    logo->setPixmap(QPixmap(QStringLiteral(":/images/logo.png")));
    auto* product = new QLabel(Q(about.ProductName()), this);
    product->setObjectName(QStringLiteral("productNameLabel"));
    QFont big = product->font();
    big.setPixelSize(18);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel(QStringLiteral("Version %1").arg(Q(about.Version())), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    auto* copyright = new QLabel(AboutTexts::Description(), this);
    deleteSettingsCheck = new QCheckBox(AboutTexts::DeleteSettingsCheck(), this);
    deleteSettingsCheck->setObjectName(QStringLiteral("deleteSettingsCheck"));
    deleteSettingsCheck->setToolTip(AboutTexts::DeleteSettingsTip());
    deleteSettingsCheck->setVisible(about.ShowDelReg);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(version);
    texts->addWidget(copyright);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addLayout(texts);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(deleteSettingsCheck);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitTitle(*this);
}
