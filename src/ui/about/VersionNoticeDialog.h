#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

// The notice of a changed program version.
class TVersionNoticeDialog : public QDialog {
    Q_OBJECT
  public:
    TVersionNoticeDialog(const std::string& productName, const std::string& previous,
                         const std::string& now, QWidget* parent = nullptr);
    QLabel* lastVersionLabel = nullptr;
    QLabel* nowVersionLabel = nullptr;
    QPushButton* okButton = nullptr;
};
