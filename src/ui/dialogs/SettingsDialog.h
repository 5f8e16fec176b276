#pragma once

#include "models/EnvSettings.h"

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

    void SetValues(const TEnvValues& values);
    TEnvValues Values() const;

    QCheckBox* chkUseCenter = nullptr;
    QButtonGroup* rdgZoom = nullptr;
    QButtonGroup* rgpCreateMode = nullptr;
    QComboBox* cboResolution = nullptr;
    QComboBox* cboLanguage = nullptr; // "ja", "en" as item data
    QCheckBox* chkColor2Enable = nullptr;
    QCheckBox* chkFitSheet = nullptr;
    TColorGrid* clgColors = nullptr;
    QCheckBox* chkUseDecColorDepth = nullptr;
    QGroupBox* rdgDecColorDepth = nullptr;
    QButtonGroup* rdgDecColorDepthItems = nullptr;
    // The key colour of builds whose first picture is a PNG with a transparent corner.
    QLineEdit* edtPngKeyColor = nullptr;
    QPushButton* btnPngKeyColor = nullptr;
    QLabel* lblPngKeyColor = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

  public slots:
    void chkUseDecColorDepthClick();
    void btnPngKeyColorClick();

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
