#pragma once

#include <QWidget>

class QLineEdit;
class QTextBrowser;

// Our own help: one Japanese HTML page with a search field for the topic search.
class THelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit THelpWindow(QWidget* parent = nullptr);
    void ShowContents();
    void ShowTopicSearch();
    QTextBrowser* Browser() const { return browser_; }
    QLineEdit* SearchField() const { return edtSearch_; }

  public slots:
    // Finds the next place of the search text, wrapping at the end.
    bool FindNext();

  private:
    QTextBrowser* browser_ = nullptr;
    QLineEdit* edtSearch_ = nullptr;
};
