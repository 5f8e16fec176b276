#pragma once

#include "models/SettingsDialogValues.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TColorGrid;

// The settings dialog: shows and collects values; the main window applies them after OK.
class TSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TSettingsDialog(QWidget* parent = nullptr);

    void SetValues(const TSettingsDialogValues& values);
    TSettingsDialogValues Values() const;

    QCheckBox* centerLineCheck = nullptr;
    QButtonGroup* zoomChoice = nullptr;
    QButtonGroup* createModeChoice = nullptr;
    QComboBox* resolutionChoice = nullptr;
    QComboBox* languageChoice = nullptr; // "ja", "en" as item data
    QCheckBox* secondColorCheck = nullptr;
    QCheckBox* fitSheetCheck = nullptr;
    TColorGrid* colorGrid = nullptr;
    QCheckBox* reduceCheck = nullptr;
    QGroupBox* reductionGroup = nullptr;
    QButtonGroup* reductionChoice = nullptr;
    // The key colour of builds whose first picture is a PNG with a transparent corner.
    QLineEdit* pngKeyColorEdit = nullptr;
    QPushButton* pngKeyColorButton = nullptr;
    QLabel* pngKeyColorLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

  public slots:
    void ReduceCheckToggled();
    void PngKeyColorClicked();

  private:
    void CreatePreviewGroup();
    void CreateOutputGroups();
    void CreateColorGroup();
    void CreateReductionGroup();
    void CreatePngGroup();
    void ShowPngKeyColor();
    void CreateButtons();

    QVBoxLayout* left_ = nullptr;  // preview, output, other
    QVBoxLayout* right_ = nullptr; // background, reduction, notes
    QHBoxLayout* buttons_ = nullptr;
    // Colours kept when the stored ones are not in the grid and nothing was chosen.
    TColorValue color1_ = 0;
    TColorValue color2_ = 0;
    uint32_t pngKeyColor_ = DefaultPngKeyColor;
};
