#include "models/WindowPlacement.h"
#include "platform/Dib.h"
#include "platform/Errors.h"
#include "support/QtTestSupport.h"
#include "support/RecordedMessages.h"
#include "ui/align/AlignWindow.h"
#include "ui/align/MoveInputDialog.h"
#include "ui/align/OffsetWindow.h"
#include "ui/main/DiskWatch.h"
#include "ui/main/MainWindow.h"
#include "ui/main/StageImage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

// A 24-bit picture whose top-left pixel (the key colour of the first entry) appears nowhere else.
void WriteBitmap(const QString& path, int width, int height, uint8_t seed) {
    TDIB image;
    image.SetSize(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.ScanLineWrite(y) + 3 * x;
            const bool corner = x == 0 && y == 0;
            p[0] = corner ? 0 : 255, p[1] = static_cast<uint8_t>(y), p[2] = seed;
        }
    image.SaveToFile(path.toStdString());
}

// A key as the user types it: to the focused control of the window, which previews it.
void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* to = QApplication::focusWidget();
    if (!to || to->window() != window) to = window;
    QTest::keyClick(to, key, modifiers);
}

constexpr Qt::KeyboardModifiers Pad = Qt::KeypadModifier;

// A 320 x 240 picture of magenta with a 16 x 16 square at (left, top).
void WriteSquare(const QString& path, int left, int top) {
    TDIB image;
    image.SetSize(320, 240, 24);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool inside = x >= left && x < left + 16 && y >= top && y < top + 16;
            uint8_t* p = image.ScanLineWrite(y) + 3 * x;
            p[0] = inside ? 30 : 255, p[1] = inside ? 90 : 0, p[2] = inside ? 30 : 255;
        }
    image.SaveToFile(path.toStdString());
}

// As editors save: the new file is written beside the old one and renamed over it (which
// std::rename does not do on Windows).
void ReplaceByRename(const QString& path, const QByteArray& bytes) {
    const QString written = path + QStringLiteral(".new");
    WriteText(written, bytes);
    std::error_code error;
    std::filesystem::rename(written.toStdU16String(), path.toStdU16String(), error);
    QVERIFY2(!error, error.message().c_str());
}

QByteArray BitmapBytes(const QDir& dir, int width, int height, uint8_t seed) {
    const QString path = dir.filePath(QStringLiteral("made.bmp"));
    WriteBitmap(path, width, height, seed);
    return ReadBytes(path);
}

QByteArray StageBytes(const TDIB& stage) {
    return QByteArray(reinterpret_cast<const char*>(stage.TopPBits()),
                      static_cast<qsizetype>(stage.RowBytes() * stage.Height()));
}

} // namespace

class TAlignWindowTests : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    TMemoryStore store_;
    TRecorder messages_{TAnswer::No}; // the unsaved-changes question at close keeps nothing
    TScriptedDialogs dialogs_;

    QString Path(const QString& name) const { return dir_->filePath(name); }
    // Rows 1 (a.bmp, 100 x 50), 2 (b.bmp, covering the whole alignment area, X offset 3),
    // 3 (a missing file).
    std::unique_ptr<TMainWindow> OpenSample() {
        WriteBitmap(Path(QStringLiteral("a.bmp")), 100, 50, 10);
        WriteBitmap(Path(QStringLiteral("b.bmp")), 320, 240, 20);
        QFile list(Path(QStringLiteral("s.lst")));
        list.open(QIODevice::WriteOnly);
        list.write("  1 a.bmp\r\n  2::3 b.bmp\r\n  3 gone.bmp\r\n");
        list.close();
        auto w = std::make_unique<TMainWindow>(
            TMainServices{&messages_, &store_, &dialogs_, [](auto&, auto&) {}},
            Path(QStringLiteral("s.lst")));
        w->show();
        return w;
    }
    static QTreeWidget* List(TMainWindow& w) {
        return w.findChild<QTreeWidget*>(QStringLiteral("entryList"));
    }
    static void Select(TMainWindow& w, int row) {
        List(w)->setCurrentItem(List(w)->topLevelItem(row));
    }
    static int SelectedRow(TMainWindow& w) {
        return List(w)->indexOfTopLevelItem(List(w)->currentItem());
    }

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        store_ = TMemoryStore();
        messages_ = TRecorder();
    }

    void moveKeysPanelsAndWhatComesBack() {
        auto w = OpenSample();
        Select(*w, 0);
        bool ran = false;
        OnModal<TAlignWindow>([&](TAlignWindow* d) {
            ran = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("320x240位置合わせ"));
            // Large enough for the whole picture where the screen allows, centred on it.
            const QRect area = d->screen()->availableGeometry();
            QVERIFY(area.contains(d->geometry()));
            QTRY_VERIFY(d->pictureArea->viewport()->width() >= 642);
            QVERIFY(d->pictureArea->viewport()->height() >= 482);
            QVERIFY((d->geometry().center() - area.center()).manhattanLength() <= 2);
            QCOMPARE(d->targetChoice->count(), 3);
            QCOMPARE(d->targetChoice->itemText(1), QStringLiteral("    2 b.bmp"));
            QCOMPARE(d->layerChoice->itemText(0), QStringLiteral("-- なし --"));
            QCOMPARE(d->targetChoice->currentIndex(), 0);
            QCOMPARE(d->xPanel->text(), QStringLiteral("  0"));
            QVERIFY(d->confirmSaveCheck->isChecked());
            QVERIFY(!d->saveButton->isEnabled());
            QCOMPARE(d->statusLabel->text(), QString());
            // At the first zoom the picture is shown whole before any zoom change.
            QCOMPARE(d->pictureFrame->size(), QSize(642, 482));

            const struct {
                Qt::Key Key;
                Qt::KeyboardModifiers Mods;
                const char *X, *Y;
                bool Save;
            } table[] = {
                {Qt::Key_J, Qt::NoModifier, "   1", "   0", true},
                {Qt::Key_Y, Qt::NoModifier, "   1", "   1", true}, // shown positive upward
                {Qt::Key_H, Qt::NoModifier, "   0", "   0", false},
                {Qt::Key_6, Pad, "   1", "   0", true},
                {Qt::Key_1, Pad | Qt::ControlModifier, " -15", " -16", true},
                {Qt::Key_5, Pad, "   0", "   0", false},
                {Qt::Key_G, Qt::ControlModifier, " -16", "   0", true},
                {Qt::Key_W, Qt::NoModifier, " -16", "   0", true}, // W alone does nothing
            };
            for (const auto& row : table) {
                Key(d, row.Key, row.Mods);
                QCOMPARE(d->xPanel->text(), QLatin1String(row.X));
                QCOMPARE(d->yPanel->text(), QLatin1String(row.Y));
                QCOMPARE(d->saveButton->isEnabled(), row.Save);
            }
            // A focused list does not see the movement keys; an unconsumed key acts once
            // though it climbs from the list to the window.
            QTest::keyClick(d->layerChoice, Qt::Key_H);
            QCOMPARE(d->xPanel->text(), QStringLiteral("   0"));
            QTest::keyClick(d->layerChoice, Qt::Key_Plus, Pad);
            QCOMPARE(d->zoomChoice->currentIndex(), 1);
            QCOMPARE(d->pictureImage->size(), QSize(1280, 960));
            QCOMPARE(d->pictureFrame->size(), QSize(1282, 962));
            // The guide box's centre stays in the middle of the view.
            const QSize view = d->pictureArea->viewport()->size();
            QCOMPARE(d->pictureArea->horizontalScrollBar()->value(), 641 + 1 - view.width() / 2);
            QCOMPARE(d->pictureArea->verticalScrollBar()->value(), 497 + 1 - view.height() / 2);

            // The small target leaves the left edge free; the next line covers the area.
            QCOMPARE(d->cellsPanel->text(), QStringLiteral(" 32"));
            QCOMPARE(d->cellsPanel->palette().color(QPalette::Window),
                     QApplication::palette().color(QPalette::Button));
            Key(d, Qt::Key_J);
            Key(d, Qt::Key_X);
            QCOMPARE(d->targetChoice->currentIndex(), 1);
            QCOMPARE(d->xPanel->text(), QStringLiteral("   0"));
            QCOMPARE(d->cellsPanel->text(), QStringLiteral("300"));
            QCOMPARE(d->cellsPanel->palette().color(QPalette::Window), QColor(Qt::red));
            QCOMPARE(d->cellsPanel->palette().color(QPalette::WindowText), QColor(Qt::white));

            // The missing file of the last line: why, below the picture; keys do nothing.
            Key(d, Qt::Key_Asterisk, Pad);
            QVERIFY(d->statusLabel->text().endsWith(QStringLiteral("gone.bmp\"は存在しません")));
            Key(d, Qt::Key_J);
            QCOMPARE(d->xPanel->text(), QStringLiteral("   0"));
            QCOMPARE(d->cellsPanel->text(), QStringLiteral("  0"));
            // Ctrl+X: the first entry as the layer; its cells are counted.
            Key(d, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(d->layerChoice->currentIndex(), 1);
            QCOMPARE(d->cellsPanel->text(), QStringLiteral(" 32"));

            Key(d, Qt::Key_Z); // back to b.bmp
            d->confirmSaveCheck->setChecked(false);
            d->pictureArea->horizontalScrollBar()->setValue(100);
            Key(d, Qt::Key_Escape);
        });
        w->findChild<QAction*>(QStringLiteral("alignAction"))->trigger();
        QVERIFY(ran);
        QCOMPARE(SelectedRow(*w), 1);
        QVERIFY(!w->Settings().ConfirmMoveSave);
        QCOMPARE(w->AlignState().ZoomIndex, 1);
        QCOMPARE(w->AlignState().ScrollX, 100);
        QVERIFY(!w->AlignState().Bounds.Empty());
        QVERIFY(!w->Document().Modified);

        // The offset window shares the state: zoom, place and, 55 ms later, the scroll.
        const TAlignWindowState state = w->AlignState();
        OnModal<TOffsetWindow>([&](TOffsetWindow* d) {
            QCOMPARE(d->zoomChoice->currentIndex(), 1);
            QCOMPARE(d->geometry().topLeft(), QPoint(state.Bounds.Left, state.Bounds.Top));
            QCOMPARE(d->targetChoice->currentIndex(), 1);
            QVERIFY(d->scrollTimer->isActive());
            QTRY_COMPARE(d->pictureArea->horizontalScrollBar()->value(), 100);
            QVERIFY(!d->scrollTimer->isActive());
            d->closeButton->click();
        });
        w->findChild<QAction*>(QStringLiteral("offsetAction"))->trigger();
        // Kept across restarts with the other settings: place and zoom, not the scroll.
        const TAlignWindowState last = w->AlignState();
        w->close();
        QCOMPARE(*store_.Read("Options", "AlignWindowRect"), RectText(last.Bounds));
        TMainWindow again({&messages_, &store_, &dialogs_, [](auto&, auto&) {}});
        QCOMPARE(again.AlignState().Bounds, last.Bounds);
        QCOMPARE(again.AlignState().ZoomIndex, 1);
        QCOMPARE(again.AlignState().ScrollX, 0);
    }

    void directEntryClampsAndMessages() {
        auto w = OpenSample();
        Select(*w, 0);
        OnModal<TAlignWindow>([&](TAlignWindow* d) {
            Key(d, Qt::Key_Y);
            OnModal<TMoveInputDialog>([&](TMoveInputDialog* input) {
                QCOMPARE(input->windowTitle(), QStringLiteral("オフセット直接入力"));
                QCOMPARE(input->xEdit->text(), QStringLiteral("0"));
                QCOMPARE(input->yEdit->text(), QStringLiteral("1")); // as the panel shows
                input->xEdit->setText(QString());
                QVERIFY(!input->okButton->isEnabled());
                QTest::keyClicks(input->xEdit, QStringLiteral("12345"));
                QCOMPARE(input->xEdit->text(), QStringLiteral("1234")); // 4 characters typed
                input->xEdit->setText(QStringLiteral("-4x"));
                input->okButton->click();
                QCOMPARE(messages_.Log.back().Text, std::string("Xの値を数値に変換できません"));
                QVERIFY(input->isVisible());
                QVERIFY(!input->okButton->isEnabled());
                input->xEdit->setText(QStringLiteral("-400"));
                input->yEdit->setText(QStringLiteral("9999"));
                QVERIFY(input->okButton->isEnabled());
                input->okButton->click();
            });
            QTest::mouseDClick(d->xPanel, Qt::LeftButton);
            QCOMPARE(d->xPanel->text(), QStringLiteral("-319"));
            QCOMPARE(d->yPanel->text(), QStringLiteral(" 239"));
            QVERIFY(d->saveButton->isEnabled());
            // O opens it too; Cancel changes nothing.
            OnModal<TMoveInputDialog>([](TMoveInputDialog* input) {
                QCOMPARE(input->xEdit->text(), QStringLiteral("-319"));
                input->xEdit->setText(QStringLiteral("5"));
                input->cancelButton->click();
            });
            Key(d, Qt::Key_O);
            QCOMPARE(d->xPanel->text(), QStringLiteral("-319"));
            d->closeButton->click();
        });
        w->findChild<QAction*>(QStringLiteral("alignAction"))->trigger();
    }

    void cheapestShiftIsShownAndTaken() {
        // Entry 2's square covers four cells; (3, 5) puts it on one that entry 1 draws.
        WriteSquare(Path(QStringLiteral("a.bmp")), 64, 64);
        WriteSquare(Path(QStringLiteral("b.bmp")), 141, 203);
        WriteText(Path(QStringLiteral("s.lst")), "  1 a.bmp\r\n  2 b.bmp\r\n");
        TMainWindow w(TMainServices{&messages_, &store_, &dialogs_, [](auto&, auto&) {}},
                      Path(QStringLiteral("s.lst")));
        w.show();
        Select(w, 1);
        bool ran = false;
        OnModal<TAlignWindow>([&](TAlignWindow* d) {
            ran = true;
            QTRY_COMPARE(d->costPanel->text(), QStringLiteral("  4/  4"));
            QCOMPARE(d->bestPanel->text(), QStringLiteral("  1/  0 (3, -5)")); // Y shown upward
            QVERIFY(d->bestButton->isEnabled());
            Key(d, Qt::Key_A);
            QCOMPARE(d->xPanel->text(), QStringLiteral("   3"));
            QCOMPARE(d->yPanel->text(), QStringLiteral("  -5"));
            QVERIFY(d->saveButton->isEnabled());
            QTRY_COMPARE(d->costPanel->text(), QStringLiteral("  1/  0"));
            QVERIFY(!d->bestButton->isEnabled());
            // Saved there, the list is measured again: the file itself is the cheapest now.
            d->confirmSaveCheck->setChecked(false);
            Key(d, Qt::Key_W, Qt::ControlModifier);
            QCOMPARE(d->xPanel->text(), QStringLiteral("   0"));
            QTRY_COMPARE(d->bestPanel->text(), QStringLiteral("  1/  0 (0, 0)"));
            QCOMPARE(d->costPanel->text(), QStringLiteral("  1/  0"));
            // Back by the movement keys, the button takes it there again.
            Key(d, Qt::Key_G);
            QTRY_VERIFY(d->bestButton->isEnabled());
            d->bestButton->click();
            QCOMPARE(d->xPanel->text(), QStringLiteral("   0"));
            QVERIFY(!d->saveButton->isEnabled());
            d->closeButton->click();
        });
        w.findChild<QAction*>(QStringLiteral("alignAction"))->trigger();
        QVERIFY(ran);
    }

    void saveRewritesOrKeepsTheFile() {
        auto w = OpenSample();
        Select(*w, 0);
        const QString a = Path(QStringLiteral("a.bmp"));
        const QByteArray before = ReadBytes(a);
        OnModal<TAlignWindow>([&](TAlignWindow* d) {
            // Read-only: refused, the file and the shift stay.
            chmod(a.toLocal8Bit().constData(), 0444);
            // Up, not down: a shift down pushes the bottom row off, and that save asks first.
            Key(d, Qt::Key_Y);
            Key(d, Qt::Key_W, Qt::ControlModifier);
            QCOMPARE(messages_.Log.size(), size_t(2));
            QCOMPARE(messages_.Log[0].Text, std::string("上書き保存します。\r\nよろしいですか？"));
            QCOMPARE(messages_.Log[1].Kind, std::string("error"));
            QVERIFY(QString::fromStdString(messages_.Log[1].Text)
                        .endsWith(QStringLiteral("a.bmp\"のオープンに失敗しました")));
            QCOMPARE(ReadBytes(a), before);
            QCOMPARE(d->yPanel->text(), QStringLiteral("   1"));
            QVERIFY(d->saveButton->isEnabled());

            // A failing write: its message, the file intact.
            chmod(a.toLocal8Bit().constData(), 0644);
            d->Model().SetPictureWriter(
                [](const TDIB&, const std::string&) { throw EWriteError("disk full"); });
            d->confirmSaveCheck->setChecked(false);
            d->saveButton->click();
            QVERIFY(QString::fromStdString(messages_.Log.back().Text)
                        .endsWith(QStringLiteral("a.bmp\"の書き込みに失敗しました")));
            QCOMPARE(ReadBytes(a), before);

            d->Model().SetPictureWriter(WritePictureFile);
            d->saveButton->click();
            QCOMPARE(messages_.Log.size(), size_t(3));
            QCOMPARE(d->yPanel->text(), QStringLiteral("   0"));
            QVERIFY(!d->saveButton->isEnabled());
            d->closeButton->click();
        });
        w->findChild<QAction*>(QStringLiteral("alignAction"))->trigger();
        TDIB saved;
        saved.LoadFromFile(a.toStdString());
        QCOMPARE(saved.Width(), 320);
        QCOMPARE(saved.Height(), 240);
        QCOMPARE(saved.ScanLine(0)[0], uint8_t(0));         // the top-left pixel fills the rest
        QCOMPARE(saved.ScanLine(239)[3 * 110], uint8_t(0)); // the fill below the picture
        QCOMPARE(saved.ScanLine(238)[3 * 110 + 1], uint8_t(49)); // moved one row up
        QVERIFY(!w->Document().Modified);
    }

    void offsetKeysAndApply() {
        auto w = OpenSample();
        Select(*w, 1);
        OnModal<TOffsetWindow>([&](TOffsetWindow* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("オフセット設定"));
            QVERIFY(!d->findChild<QLabel*>(QStringLiteral("cellsPanel")));
            QCOMPARE(d->xPanel->text(), QStringLiteral("     3"));
            for (int i = 0; i < 5; ++i)
                Key(d, Qt::Key_J);
            QCOMPARE(d->xPanel->text(), QStringLiteral("     8"));
            QVERIFY(d->applyButton->isEnabled());
            Key(d, Qt::Key_H);
            QCOMPARE(d->xPanel->text(), QStringLiteral("     3"));
            QVERIFY(!d->applyButton->isEnabled());
            Key(d, Qt::Key_G, Qt::ControlModifier);
            Key(d, Qt::Key_G, Qt::ControlModifier);
            Key(d, Qt::Key_N); // Y grows downward and is shown with its own sign
            QCOMPARE(d->xPanel->text(), QStringLiteral("   -29"));
            QCOMPARE(d->yPanel->text(), QStringLiteral("     1"));
            d->applyButton->click();
            QVERIFY(!d->applyButton->isEnabled());
            QVERIFY(w->Document().Modified);
            QCOMPARE(List(*w)->topLevelItem(1)->text(1), QStringLiteral("-29"));
            QCOMPARE(List(*w)->topLevelItem(1)->text(2), QStringLiteral("1"));
            // Back to X = 0 with Ctrl+W: the text becomes empty.
            Key(d, Qt::Key_J, Qt::ControlModifier);
            for (int i = 0; i < 13; ++i)
                Key(d, Qt::Key_J);
            QCOMPARE(d->xPanel->text(), QStringLiteral("     0"));
            Key(d, Qt::Key_W, Qt::ControlModifier);
            QVERIFY(!d->applyButton->isEnabled());
            // Z to the first line reads its offsets; the edits are dropped.
            Key(d, Qt::Key_Z);
            QCOMPARE(d->targetChoice->currentIndex(), 0);
            QCOMPARE(d->yPanel->text(), QStringLiteral("     0"));
            // The dialog shows a value beyond its range whole and clamps it on OK.
            for (int i = 0; i < 63; ++i)
                Key(d, Qt::Key_G, Qt::ControlModifier);
            OnModal<TMoveInputDialog>([](TMoveInputDialog* input) {
                QCOMPARE(input->xEdit->text(), QStringLiteral("-1008"));
                input->okButton->click();
            });
            QTest::mouseDClick(d->yPanel, Qt::LeftButton);
            QCOMPARE(d->xPanel->text(), QStringLiteral("  -319"));
            d->closeButton->click();
        });
        w->findChild<QAction*>(QStringLiteral("offsetAction"))->trigger();
        QCOMPARE(w->Document().Rows[1].OffsetX, std::string());
        QCOMPARE(w->Document().Rows[1].OffsetY, std::string("1"));
        QCOMPARE(SelectedRow(*w), 0);
        QVERIFY(w->windowTitle().contains(QStringLiteral("(更新)")));
        // Each apply is one step of the history; undone, the entry's offsets are the file's.
        QAction* undo = w->findChild<QAction*>(QStringLiteral("undoAction"));
        QCOMPARE(undo->text(), QStringLiteral("元に戻す: オフセットの適用"));
        undo->trigger();
        QCOMPARE(w->Document().Rows[1].OffsetX, std::string("-29"));
        undo->trigger();
        QCOMPARE(w->Document().Rows[1].OffsetX, std::string("3"));
        QCOMPARE(w->Document().Rows[1].OffsetY, std::string());
        QVERIFY(!w->Document().Modified);
    }

    // A picture rewritten by another program shows in the preview without a restart, also
    // after an editor's rename ended the first watch of the file.
    void previewFollowsPicturesOnDisk() {
        auto w = OpenSample();
        Select(*w, 0);
        QDir().mkpath(Path(QStringLiteral("scratch")));
        const QDir made(Path(QStringLiteral("scratch")));
        const QByteArray first = StageBytes(w->Stage());
        ReplaceByRename(Path(QStringLiteral("a.bmp")), BitmapBytes(made, 100, 50, 200));
        QTRY_VERIFY(StageBytes(w->Stage()) != first);
        QTRY_VERIFY(w->DiskWatch().Watched().contains(Shown(Path(QStringLiteral("a.bmp")))));
        const QByteArray second = StageBytes(w->Stage());
        WriteText(Path(QStringLiteral("a.bmp")), BitmapBytes(made, 100, 50, 90)); // in place
        QTRY_VERIFY(StageBytes(w->Stage()) != second);
        // A missing picture that appears is shown too.
        Select(*w, 2);
        const QByteArray missing = StageBytes(w->Stage());
        ReplaceByRename(Path(QStringLiteral("gone.bmp")), BitmapBytes(made, 60, 60, 10));
        QTRY_VERIFY(StageBytes(w->Stage()) != missing);
        QVERIFY(messages_.Log.empty());
    }

    // The alignment window reads a changed target again, but asks first while it holds a shift
    // not yet saved; the offset window keeps the offsets being edited.
    void toolWindowsFollowPicturesOnDisk() {
        auto w = OpenSample();
        Select(*w, 0);
        QDir().mkpath(Path(QStringLiteral("scratch")));
        const QDir made(Path(QStringLiteral("scratch")));
        const QString a = Path(QStringLiteral("a.bmp"));
        bool ran = false;
        OnModal<TAlignWindow>([&](TAlignWindow* d) {
            ran = true;
            const QByteArray first = StageBytes(d->Model().Stage());
            ReplaceByRename(a, BitmapBytes(made, 100, 50, 200));
            QTRY_VERIFY(StageBytes(d->Model().Stage()) != first); // no shift: no question
            QVERIFY(messages_.Log.empty());
            Key(d, Qt::Key_J);
            QCOMPARE(d->xPanel->text(), QStringLiteral("   1"));
            messages_.Answers = {TAnswer::No};
            ReplaceByRename(a, BitmapBytes(made, 100, 50, 90));
            QTRY_COMPARE(messages_.Log.size(), size_t(1));
            QCOMPARE(messages_.Log.back().Text,
                     std::string("画像ファイルが他のプログラムで変更されました。\r\n"
                                 "保存していない移動を破棄して読み込み直しますか？"));
            QCOMPARE(d->xPanel->text(), QStringLiteral("   1")); // kept
            messages_.Answers = {TAnswer::Yes};
            ReplaceByRename(a, BitmapBytes(made, 100, 50, 60));
            QTRY_COMPARE(d->xPanel->text(), QStringLiteral("   0"));
            QCOMPARE(messages_.Log.size(), size_t(2));
            d->closeButton->click();
        });
        w->findChild<QAction*>(QStringLiteral("alignAction"))->trigger();
        QVERIFY(ran);

        OnModal<TOffsetWindow>([&](TOffsetWindow* d) {
            Key(d, Qt::Key_J);
            const QByteArray before = StageBytes(d->Model().Stage());
            ReplaceByRename(a, BitmapBytes(made, 100, 50, 30));
            QTRY_VERIFY(StageBytes(d->Model().Stage()) != before);
            QCOMPARE(d->xPanel->text(), QStringLiteral("     1"));
            QVERIFY(d->applyButton->isEnabled());
            d->closeButton->click();
        });
        w->findChild<QAction*>(QStringLiteral("offsetAction"))->trigger();
        QCOMPARE(messages_.Log.size(), size_t(2));
    }

    // The list file changed by another program: offered for reloading while nothing is unsaved,
    // told about but never reloaded over unsaved changes; the program's own save is no change.
    void listFileChangedByAnotherProgram() {
        auto w = OpenSample();
        const QString list = Path(QStringLiteral("s.lst"));
        ReplaceByRename(list, "  1 a.bmp\r\n  2 b.bmp\r\n");
        QTRY_COMPARE(List(*w)->topLevelItemCount(), 2);
        QCOMPARE(messages_.Log.back().Kind, std::string("question"));
        QCOMPARE(messages_.Log.back().Text,
                 "\"" + Shown(list).toStdString() +
                     "\" は他のプログラムで変更されました。\r\n読み込み直しますか？");
        Select(*w, 1);
        w->DeleteEntryTriggered();
        const size_t logged = messages_.Log.size();
        ReplaceByRename(list, "  1 a.bmp\r\n  4 b.bmp\r\n");
        QTRY_COMPARE(messages_.Log.size(), logged + 1);
        QCOMPARE(messages_.Log.back().Kind, std::string("notice"));
        QCOMPARE(List(*w)->topLevelItemCount(), 1);
        QVERIFY(w->Document().Modified);
        // The delete undone, the rows are as saved but not as the file now is: offered again.
        messages_.Answers = {TAnswer::Yes};
        w->findChild<QAction*>(QStringLiteral("undoAction"))->trigger();
        QTRY_COMPARE(messages_.Log.size(), logged + 2);
        QCOMPARE(messages_.Log.back().Kind, std::string("question"));
        QTRY_COMPARE(w->Document().Rows.back().Number, 4);
        // Over unsaved work again, then saved over it: no more questions.
        Select(*w, 1);
        w->DeleteEntryTriggered();
        ReplaceByRename(list, "  1 a.bmp\r\n  5 b.bmp\r\n");
        QTRY_COMPARE(messages_.Log.size(), logged + 4); // the delete question, the notice
        QCOMPARE(messages_.Log.back().Kind, std::string("notice"));
        w->SaveFileTriggered();
        QTest::qWait(600);
        QCOMPARE(messages_.Log.size(), logged + 4);
    }
};

QTEST_MAIN(TAlignWindowTests)
#include "AlignWindowTests.moc"
