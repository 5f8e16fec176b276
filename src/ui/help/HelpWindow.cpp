#include "ui/help/HelpWindow.h"

#include "platform/Language.h"
#include "ui/help/HelpTexts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The page in the language of the texts.
QUrl HelpPage() {
    return QUrl(TextLanguage() == TLanguage::English ? QStringLiteral("qrc:/help/help_en.html")
                                                     : QStringLiteral("qrc:/help/help.html"));
}

} // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(HelpTexts::Caption());
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setSource(HelpPage());
    edtSearch_ = new QLineEdit(this);
    edtSearch_->setObjectName(QStringLiteral("edtSearch"));
    edtSearch_->setPlaceholderText(HelpTexts::SearchPlaceholder());
    auto* btnFind = new QPushButton(HelpTexts::FindNextButton(), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    auto* btnContents = new QPushButton(HelpTexts::ContentsButton(), this);
    lblResult_ = new QLabel(this);
    lblResult_->setObjectName(QStringLiteral("lblResult"));
    lblResult_->setStyleSheet(QStringLiteral("color: red;"));
    connect(edtSearch_, &QLineEdit::textChanged, lblResult_, &QLabel::clear);
    connect(edtSearch_, &QLineEdit::returnPressed, this, &THelpWindow::FindNext);
    connect(btnFind, &QPushButton::clicked, this, &THelpWindow::FindNext);
    connect(btnContents, &QPushButton::clicked, this, &THelpWindow::ShowContents);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(HelpTexts::SearchLabel(), this));
    bar->addWidget(edtSearch_, 1);
    bar->addWidget(lblResult_);
    bar->addWidget(btnFind);
    bar->addWidget(btnContents);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);
    resize(640, 560);
}

void THelpWindow::ShowContents() {
    browser_->setSource(HelpPage());
    browser_->scrollToAnchor(QStringLiteral("contents"));
    show();
    raise();
    activateWindow();
}

void THelpWindow::ShowTopicSearch() {
    show();
    raise();
    activateWindow();
    edtSearch_->setFocus();
    edtSearch_->selectAll();
}

bool THelpWindow::FindNext() {
    const QString text = edtSearch_->text();
    lblResult_->clear();
    if (text.isEmpty()) return false;
    if (browser_->find(text)) return true;
    QTextCursor start = browser_->textCursor();
    start.movePosition(QTextCursor::Start);
    browser_->setTextCursor(start);
    if (browser_->find(text)) return true;
    lblResult_->setText(HelpTexts::NotFound());
    return false;
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
    // The search field and the page leave Esc to the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
