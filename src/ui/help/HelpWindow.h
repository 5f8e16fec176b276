#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

// Our own help: one HTML page in the language of the texts with a search field for the topic
// search; Esc closes it.
class THelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit THelpWindow(QWidget* parent = nullptr);
    void ShowContents();
    void ShowTopicSearch();
    QLineEdit* SearchField() const { return searchEdit_; }
    // "見つかりません" after a search that found nothing, else empty.
    QLabel* SearchResult() const { return resultLabel_; }

  public slots:
    // Finds the next place of the search text, wrapping at the end.
    bool FindNext();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTextBrowser* browser_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QLabel* resultLabel_ = nullptr;
};
