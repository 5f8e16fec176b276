#include "cli/CliBuild.h"
#include "models/ViewSettings.h"
#include "pattern/PatternFile.h"
#include "platform/FileNames.h"
#include "readback/CellUse.h"
#include "support/Sample.h"
#include "support/TempFolder.h"
#include "ui/views/AnimationWindow.h"
#include "ui/views/CellSheetWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>

namespace {

// The shipped sample's own files in a fresh folder, built in mode 2 as `vzi build` does.
class TBuiltSample {
  public:
    // A failed build or load throws, so no test goes on with missing output or a half-loaded list.
    TBuiltSample() {
        CopySample(folder_.Path());
        if (RunVzi({"build", "--quiet", folder_.Native("BMP1.LST")}) != 0)
            throw std::runtime_error("the sample does not build");
        document_.CurrentFile = FromNativePath(folder_.Native("BMP1.LST"));
        if (!LoadListFile(document_, document_.CurrentFile).empty())
            throw std::runtime_error("the sample list does not load");
    }
    // The reference is valid only while this object lives.
    const TListDocument& Document() const { return document_; }
    std::string Native(const std::string& name) const { return folder_.Native(name); }

  private:
    TTempFolder folder_;
    TListDocument document_;
};

} // namespace

class TViewWindowTests : public QObject {
    Q_OBJECT
  private slots:
    void AnimationPlaysStepsAndKeepsItsState() {
        TBuiltSample sample;
        TAnimationInputs inputs;
        inputs.Document = sample.Document();
        TViewSettings settings;
        settings.AnimationRange = "10-17";
        TAnimationWindow window(inputs, settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Player().Frames().size(), size_t(8));
        QVERIFY(window.Player().Playing());
        QTest::keyClick(&window, Qt::Key_Space);
        QVERIFY(!window.Player().Playing());
        QCOMPARE(window.playButton->text(), QStringLiteral("再生"));
        const int32_t shown = window.Player().Current();
        QTest::keyClick(window.rateEdit, Qt::Key_Right); // the focus may sit in the rate box
        QCOMPARE(window.Player().Current(), shown == 17 ? 10 : shown + 1);
        QTest::keyClick(&window, Qt::Key_Left);
        QCOMPARE(window.Player().Current(), shown);
        QCOMPARE(window.numberLabel->text().left(8), QString::asprintf("No %05d", shown));

        window.rangeEdit->setText(QStringLiteral("17-10"));
        QVERIFY(window.noteLabel->text().contains(QStringLiteral("10-17")));
        QCOMPARE(window.Player().Frames().size(), size_t(8)); // the last good range stays
        window.rangeEdit->clear();
        QCOMPARE(window.Player().Frames().size(), sample.Document().Rows.size());

        window.sourceChoice->setCurrentIndex(1);
        QVERIFY(window.noteLabel->isHidden());
        // A picture saved after the build: the built files are out of date.
        const auto later = std::filesystem::last_write_time(sample.Native("PPATTERN1.PPT")) +
                           std::chrono::seconds(3);
        std::filesystem::last_write_time(sample.Native("stand.bmp"), later);
        window.sourceChoice->setCurrentIndex(0);
        window.sourceChoice->setCurrentIndex(1);
        QVERIFY(window.noteLabel->text().contains(QStringLiteral("古く")));

        window.rateEdit->setValue(24);
        window.zoomChoice->setCurrentIndex(2);
        window.rangeEdit->setText(QStringLiteral("20-30"));
        const TViewSettings kept = window.Settings();
        QCOMPARE(kept.AnimationSource, 1);
        QCOMPARE(kept.AnimationRate, 24);
        QCOMPARE(kept.AnimationZoom, 2);
        QCOMPARE(kept.AnimationRange, std::string("20-30"));
        QVERIFY(!kept.AnimationGeometry.empty());
    }

    void CellSheetTellsWhoUsesACell() {
        TBuiltSample sample;
        TCellSheetInputs inputs;
        inputs.Document = sample.Document();
        TCellSheetWindow window(inputs, TViewSettings());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const TPatternReadResult read = ReadPatternFile(sample.Native("PPATTERN1.PPT"));
        const TCellUseIndex index(read.File);
        QCOMPARE(window.totalLabel->text(),
                 QStringLiteral("セル数 %1 (上限なし)").arg(index.CellCount()));
        QVERIFY(window.noteLabel->isHidden());
        const int zoom = window.sheetView->Zoom();
        QTest::mouseClick(window.sheetView, Qt::LeftButton, {}, QPoint(16 * zoom + 3, 3));
        QCOMPARE(window.usesList->count(), int(index.Uses(1).size()));
        QVERIFY(window.cellLabel->text().startsWith(QStringLiteral("セル 1 を使う項目")));
        window.usesList->setCurrentRow(0);
        QCOMPARE(window.entryChoice->currentData().toInt(), index.Uses(1).front().Number);

        // Built again in memory with the same settings: the same cells.
        window.sourceChoice->setCurrentIndex(1);
        QCOMPARE(window.totalLabel->text(),
                 QStringLiteral("セル数 %1 (上限なし)").arg(index.CellCount()));
        QCOMPARE(window.Settings().SheetSource, 1);
    }

    void MissingBuiltFilesAreSaid() {
        TBuiltSample sample;
        std::filesystem::remove(sample.Native("PCHARA1.BMP"));
        TCellSheetInputs inputs;
        inputs.Document = sample.Document();
        TCellSheetWindow window(inputs, TViewSettings());
        QVERIFY(
            window.noteLabel->text().startsWith(QStringLiteral("作成したファイルがありません")));
        QCOMPARE(window.totalLabel->text(), QString());
    }
};

// Supplies main with a QApplication and runs each private slot as a test. The moc include below is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TViewWindowTests)
#include "ViewWindowTests.moc"
