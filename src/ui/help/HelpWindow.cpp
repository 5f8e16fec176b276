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
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setSource(HelpPage());
    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("searchEdit"));
    searchEdit_->setPlaceholderText(HelpTexts::SearchPlaceholder());
    auto* findButton = new QPushButton(HelpTexts::FindNextButton(), this);
    findButton->setObjectName(QStringLiteral("findButton"));
    auto* contentsButton = new QPushButton(HelpTexts::ContentsButton(), this);
    resultLabel_ = new QLabel(this);
    resultLabel_->setObjectName(QStringLiteral("resultLabel"));
    resultLabel_->setStyleSheet(QStringLiteral("color: red;"));
    connect(searchEdit_, &QLineEdit::textChanged, resultLabel_, &QLabel::clear);
    connect(searchEdit_, &QLineEdit::returnPressed, this, &THelpWindow::FindNext);
    connect(findButton, &QPushButton::clicked, this, &THelpWindow::FindNext);
    connect(contentsButton, &QPushButton::clicked, this, &THelpWindow::ShowContents);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(HelpTexts::SearchLabel(), this));
    bar->addWidget(searchEdit_, 1);
    bar->addWidget(resultLabel_);
    bar->addWidget(findButton);
    bar->addWidget(contentsButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);
    resize(640, 560);
}

void THelpWindow::ShowContents() {
    browser_->setSource(HelpPage());
    browser_->scrollToAnchor(QStringLiteral("contents"));
    // show() does nothing for a window already open behind another one; raise() and
    // activateWindow() bring it forward.
    show();
    raise();
    activateWindow();
}

void THelpWindow::ShowTopicSearch() {
    show();
    raise();
    activateWindow();
    searchEdit_->setFocus();
    searchEdit_->selectAll();
}

bool THelpWindow::FindNext() {
    const QString text = searchEdit_->text();
    resultLabel_->clear();
    if (text.isEmpty()) return false;
    if (browser_->find(text)) return true;
    QTextCursor start = browser_->textCursor();
    start.movePosition(QTextCursor::Start);
    browser_->setTextCursor(start);
    if (browser_->find(text)) return true;
    resultLabel_->setText(HelpTexts::NotFound());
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
