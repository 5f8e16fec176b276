#include "cli/CliBuild.h"
#include "models/ViewSettings.h"
#include "platform/Dib.h"
#include "platform/FileNames.h"
#include "platform/SafeFile.h"
#include "stage/Stage.h"
#include "support/QtTestSupport.h"
#include "support/RecordedMessages.h"
#include "support/TestSystem.h"
#include "ui/about/About.h"
#include "ui/budget/BudgetDock.h"
#include "ui/dialogs/AddEntryDialog.h"
#include "ui/dialogs/ColorGrid.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/help/HelpWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Program.h"
#include "ui/main/QtServices.h"
#include "ui/main/StageImage.h"
#include "ui/progress/BuildProgressWindow.h"
#include "ui/views/AnimationWindow.h"
#include "ui/views/CellSheetWindow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <deque>
#include <functional>
#include <vector>

namespace {

// The budget panel counts (and fits) in the background: under a sanitizer on a loaded machine
// that takes several seconds, far more than Qt Test's default wait.
constexpr int BudgetWait = 60000;

// Fills a 24-bit image with a repeatable gradient, so that different seeds give different
// pictures. The sum wraps at 256.
void WriteBitmap(const QString& path, int width, int height, uint8_t seed) {
    TDIB image;
    image.SetSize(width, height, 24);
    // Here x counts bytes, not pixels: x / 3 is the pixel and x % 3 the channel. With seed 1,
    // pixel (2, 1) gets the bytes 1 + 14 + 13 = 28, then 29 and 30.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            image.ScanLineWrite(y)[x] = static_cast<uint8_t>(seed + (x / 3) * 7 + y * 13 + x % 3);
    image.SaveToFile(path.toStdString());
}

// A 320 x 240 picture of distinct noise over cells (2..19, 0..14), top-left pixel magenta;
// width 16 draws two cells.
void WriteNoise(const QString& path, int width, int height, int seed) {
    TDIB image;
    image.SetSize(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Three bytes per pixel, in the blue, green, red order of a 24-bit DIB.
            uint8_t* p = image.ScanLineWrite(y) + 3 * x;
            // The index y * 320 + x does not repeat within a picture up to 320 wide, and seeds lie
            // 1000003 apart, more than the 76800 pixels of a 320 x 240 picture. Multiplying by an
            // odd constant modulo 2^32 keeps different indexes different, so neighbouring pixels
            // and other seeds look unrelated.
            const uint32_t v = uint32_t(seed * 1000003 + y * 320 + x) * 2654435761u;
            // The low byte of the product is the least mixed and is dropped. Setting the lowest
            // bit of the third byte means that no noise pixel can be pure black.
            p[0] = uint8_t(v >> 8), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 24) | 1;
            if (x == 0 && y == 0) p[0] = 255, p[1] = 0, p[2] = 255;
        }
    image.SaveToFile(path.toStdString());
}

} // namespace

class TMainWindowTests : public QObject {
    Q_OBJECT

  private:
    // Held by pointer because a QTemporaryDir cannot be reset: init() makes a new one, and
    // dropping the old one deletes its files.
    std::unique_ptr<QTemporaryDir> dir_;
    // Outlives the windows of a test, which is how a test restarts the program: close one window,
    // open the next, and the settings carry over.
    TMemoryStore store_;
    // Answers is the script for questions and Log the record of what was shown. Tests set Answers
    // just before the call that asks.
    TRecorder messages_;
    // Names supplies the file names the open and save dialogs return, in order; Titles records the
    // captions those dialogs were given.
    TScriptedDialogs dialogs_;
    // Counts calls of the version notice; noticePrevious_ keeps the old version that came with the
    // last call.
    int notices_ = 0;
    std::string noticePrevious_;

    QString Path(const QString& name) const { return dir_->filePath(name); }
    TMainServices Services() {
        return {&messages_, &store_, &dialogs_,
                [this](const std::string& previous, const std::string&) {
                    ++notices_;
                    noticePrevious_ = previous;
                }};
    }
    // A list of three rows written out of order, with its bitmaps.
    QString MakeSampleList(const QString& name = QStringLiteral("BMP3.LST")) {
        QDir(dir_->path()).mkpath(QStringLiteral("img"));
        WriteBitmap(Path(QStringLiteral("a.bmp")), 40, 30, 1);
        WriteBitmap(Path(QStringLiteral("img/b.bmp")), 20, 20, 50);
        WriteText(Path(name), "  7:-4 img\\b.bmp\r\n  2 a.bmp\r\n 12::3 a.bmp\r\n");
        return Path(name);
    }
    std::unique_ptr<TMainWindow> Open(const QString& start) {
        auto window = std::make_unique<TMainWindow>(Services(), start);
        window->show();
        return window;
    }
    static QTreeWidget* List(TMainWindow& w) {
        return w.findChild<QTreeWidget*>(QStringLiteral("entryList"));
    }
    static QAction* Action(TMainWindow& w, const char* name) {
        return w.findChild<QAction*>(QLatin1String(name));
    }
    static QString Counts(TMainWindow& w) {
        return w.findChild<QLabel*>(QStringLiteral("countsLabel"))->text();
    }
    bool Closes(TMainWindow& w) {
        w.close();
        return !w.isVisible();
    }

  private slots:
    // Run by Qt Test before every test function, so that no file, setting, answer or message
    // carries over from the previous one.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        store_ = TMemoryStore();
        messages_ = TRecorder();
        dialogs_ = TScriptedDialogs();
        notices_ = 0;
    }

    void startsWithListFileArgument() {
        const QString list = MakeSampleList();
        auto w = Open(list);
        QTreeWidget* lv = List(*w);
        QCOMPARE(lv->topLevelItemCount(), 3);
        QCOMPARE(lv->topLevelItem(0)->text(0), QStringLiteral("    2"));
        QCOMPARE(lv->topLevelItem(1)->text(0), QStringLiteral("    7"));
        QCOMPARE(lv->topLevelItem(1)->text(2), QStringLiteral("-4"));
        QCOMPARE(lv->topLevelItem(1)->text(4), QStringLiteral("img\\b.bmp"));
        QCOMPARE(lv->topLevelItem(2)->text(0), QStringLiteral("   12"));
        QCOMPARE(lv->topLevelItem(2)->text(1), QStringLiteral("3"));
        QCOMPARE(Counts(*w), QStringLiteral("2/3枚"));
        QCOMPARE(w->windowTitle(), Shown(list) + QStringLiteral(" - Vexa Zedudad Ivuve"));
        QVERIFY(lv->topLevelItem(0)->isSelected());
        QVERIFY(!Action(*w, "saveFileAction")->isEnabled());
        QVERIFY(Action(*w, "saveAsAction")->isEnabled());
        QVERIFY(Action(*w, "buildAction")->isEnabled());
        QVERIFY(Action(*w, "deleteEntryAction")->isEnabled()); // the first row is selected
        QVERIFY(messages_.Log.empty());
        w->SetModified(true);
        QCOMPARE(w->windowTitle(), Shown(list) + QStringLiteral("(更新) - Vexa Zedudad Ivuve"));
        QVERIFY(Action(*w, "saveFileAction")->isEnabled());
    }

    void startsEmptyWithBadArgument() {
        WriteText(Path(QStringLiteral("blank.lst")), "\r\n  \r\n");
        auto w = Open(Path(QStringLiteral("blank.lst")));
        QCOMPARE(List(*w)->topLevelItemCount(), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Vexa Zedudad Ivuve"));
        QCOMPARE(messages_.Log.size(), size_t(1));
        QCOMPARE(messages_.Log[0].Text, "有効なデータがありませんでした\r\n\"" +
                                            Shown(Path(QStringLiteral("blank.lst"))).toStdString() +
                                            "\"");
        QCOMPARE(messages_.Log[0].Caption, std::string("エラー"));
        QVERIFY(!Action(*w, "buildAction")->isEnabled());
        QVERIFY(!Action(*w, "addEntryAction")->isEnabled());
    }

    void shortcutsAndCaptions() {
        auto w = Open(QString());
        const struct {
            const char* Name;
            const char* Caption;
            QKeySequence Keys;
            const char* Tip;    // the short hint
            const char* Status; // the long hint
            bool Enabled;
        } table[] = {
            {"newFileAction", "新規作成(&N)", QKeySequence(QStringLiteral("Ctrl+N")), "新規作成",
             "リストファイルを新規作成します", true},
            {"openFileAction", "開く(&O)...", QKeySequence(QStringLiteral("Ctrl+O")), "開く",
             "リストファイルを開きます", true},
            {"saveFileAction", "上書き保存(&S)", QKeySequence(QStringLiteral("Ctrl+S")),
             "上書き保存", "リストファイルを上書き保存します", false},
            {"saveAsAction", "名前を付けて保存(&A)...", QKeySequence(), "名前を付けて保存",
             "リストファイルに名前をつけて保存します", false},
            {"exitAction", "終了(&X)", QKeySequence(QStringLiteral("Ctrl+Q")), "終了",
             "このアプリケーションを終了します", true},
            {"settingsAction", "環境設定(&E)...", QKeySequence(QStringLiteral("Ctrl+E")),
             "環境設定", "環境設定を行います", true},
            {"buildAction", "\"PATTERN.PAT\"と\"CHARA.BMP\"を作成(&C)", QKeySequence(),
             "\"PPATTERN.PPT\"と\"PCHARA.BMP\"を作成", // mode 2 by default
             "編集中のファイルと同じフォルダに\"PATTERN.PAT\"と\"CHARA.BMP\"を作成します("
             "上書きされます)",
             false},
            {"addEntryAction", "追加(&A)...", QKeySequence(QStringLiteral("Ctrl+A")),
             "リストに画像を追加", "リストに画像を追加します", false},
            {"deleteEntryAction", "削除(&D)", QKeySequence(Qt::Key_Delete), "リストから画像を削除",
             "リストから画像を削除します", false},
            {"propertiesAction", "プロパティ(&P)...", QKeySequence(QStringLiteral("Ctrl+P")),
             "選択中画像のプロパティ", "選択中画像の設定を行います", false},
            {"alignAction", "位置合わせ(&M)...", QKeySequence(QStringLiteral("Ctrl+M")),
             "位置合わせ", "画像の位置合わせを行います", false},
            {"offsetAction", "オフセット設定(&O)...", QKeySequence(), "オフセット設定",
             "画像のオフセット設定を行います", false},
            {"centerLineAction", "中央線(&C)", QKeySequence(QStringLiteral("Ctrl+L")), nullptr,
             nullptr, true},
            {"gridAction", "背景色2を有効(&G)", QKeySequence(QStringLiteral("Ctrl+G")), nullptr,
             nullptr, true},
            {"helpContentsAction", "目次(&C)", QKeySequence(), "目次", "ヘルプの目次を表示します",
             true},
            {"helpTopicSearchAction", "トピックの検索(&S)...", QKeySequence(), "トピックの検索",
             "ヘルプのトピックを検索します", true},
            {"aboutAction", "バージョン情報(&A)...", QKeySequence(), "バージョン情報",
             "このアプリケーションのバージョン情報を表示します", true},
        };
        for (const auto& row : table) {
            QAction* action = Action(*w, row.Name);
            QVERIFY2(action, row.Name);
            QCOMPARE(action->text(), QString::fromUtf8(row.Caption));
            QCOMPARE(action->shortcut(), row.Keys);
            QCOMPARE(action->isEnabled(), row.Enabled);
            if (!row.Tip) continue;
            QCOMPARE(action->toolTip(), QString::fromUtf8(row.Tip));
            QCOMPARE(action->statusTip(), QString::fromUtf8(row.Status));
        }
        // Menus in their designed order; "-" stands for a separator.
        const auto names = [](QMenu* menu) {
            QStringList shown;
            for (QAction* item : menu->actions())
                shown << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
            return shown;
        };
        QCOMPARE(
            names(w->findChild<QMenu*>(QStringLiteral("fileMenu"))),
            QStringList({"newFileAction", "openFileAction", "-", "saveFileAction", "saveAsAction",
                         "-", "buildAction", "-", "settingsAction", "-", "exitAction", "-"}));
        QCOMPARE(names(w->findChild<QMenu*>(QStringLiteral("dataMenu"))),
                 QStringList({"addEntryAction", "deleteEntryAction", "-", "propertiesAction",
                              "alignAction", "offsetAction", "-", "fitBitmapsAction"}));
        QCOMPARE(names(w->findChild<QMenu*>(QStringLiteral("helpMenu"))),
                 QStringList({"helpContentsAction", "helpTopicSearchAction", "-", "aboutAction"}));
    }

    void cellBudgetSaysWhatItIsForWithoutEntries() {
        auto w = Open(QString());
        auto* dock = w->findChild<TBudgetDock*>(QStringLiteral("budgetDock"));
        Action(*w, "cellBudgetAction")->trigger();
        QTest::qWait(400); // longer than the panel waits before it counts
        QVERIFY(dock->stateLabel->text().startsWith(QStringLiteral("リストを開くか画像を追加")));
        QCOMPARE(dock->totalBar->format(), QString());
        QCOMPARE(dock->entryCostList->topLevelItemCount(), 0);
    }

    void cellBudgetDock() {
        const QString list = MakeSampleList();
        auto w = Open(list);
        auto* dock = w->findChild<TBudgetDock*>(QStringLiteral("budgetDock"));
        QVERIFY(dock && dock->isHidden()); // hidden until asked for
        QAction* toggle = Action(*w, "cellBudgetAction");
        QVERIFY(w->findChild<QMenu*>(QStringLiteral("viewMenu"))->actions().contains(toggle));
        toggle->trigger();
        QVERIFY(dock->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!dock->OutOfDate(), BudgetWait);
        // a.bmp (40 x 30) draws 8 cells, img/b.bmp (20 x 20) 4: entry 12 repeats entry 2.
        QTreeWidget* cells = dock->entryCostList;
        QCOMPARE(cells->topLevelItemCount(), 3);
        const auto row = [&](int i) {
            QStringList texts;
            for (int c = 0; c < 4; ++c)
                texts << cells->topLevelItem(i)->text(c);
            return texts.join(QLatin1Char(' '));
        };
        QCOMPARE(row(0), QStringLiteral("2 8 8 8"));
        QCOMPARE(row(1), QStringLiteral("7 4 4 0"));
        QCOMPARE(row(2), QStringLiteral("12 8 0 8"));
        QCOMPARE(dock->totalBar->format(), QStringLiteral("12 セル (制限なし)"));
        // Beside it the fitted build's cells; the button turns the fit on for the builds.
        QVERIFY(dock->fittedLabel->text().startsWith(QStringLiteral("詰めると ")));
        QVERIFY(dock->fitButton->isEnabled());
        dock->fitButton->click();
        QTRY_VERIFY(dock->fittedLabel->text().startsWith(QStringLiteral("詰めて作成: ")));
        QVERIFY(!dock->fitButton->isEnabled());
        // A click on a row selects its entry in the list.
        QTreeWidgetItem* twelve = cells->topLevelItem(2);
        QTest::mouseClick(cells->viewport(), Qt::LeftButton, {},
                          cells->visualItemRect(twelve).center());
        QCOMPARE(List(*w)->currentItem(), List(*w)->topLevelItem(2));

        // Mode 0 with 1,628 of 1,800 cells: past 90 %, the bar turns red. A changed bitmap
        // makes the dock out of date until it has counted again.
        for (int i = 0; i < 6; ++i)
            WriteNoise(Path(QStringLiteral("n%1.bmp").arg(i)), 320, 240, i);
        WriteNoise(Path(QStringLiteral("s.bmp")), 16, 16, 9);
        WriteText(Path(QStringLiteral("big.lst")),
                  "0 n0.bmp\r\n1 n1.bmp\r\n2 n2.bmp\r\n3 n3.bmp\r\n4 n4.bmp\r\n5 n5.bmp\r\n"
                  "6 a.bmp\r\n");
        QVERIFY(Closes(*w));
        QCOMPARE(*store_.Read("Options", "ShowCellBudget"), std::string("1"));
        store_.Write("Options", "CreateMode", "0");
        w = Open(Path(QStringLiteral("big.lst")));
        dock = w->findChild<TBudgetDock*>(QStringLiteral("budgetDock"));
        QVERIFY(dock->isVisible()); // as it was left
        QTRY_VERIFY_WITH_TIMEOUT(!dock->OutOfDate(), BudgetWait);
        QCOMPARE(dock->totalBar->format(), QStringLiteral("1628 / 1800 セル (90.4 %)"));
        QVERIFY(dock->totalBar->styleSheet().contains(QStringLiteral("red")));
        QFile::remove(Path(QStringLiteral("a.bmp")));
        QFile::copy(Path(QStringLiteral("s.bmp")), Path(QStringLiteral("a.bmp")));
        QTRY_VERIFY_WITH_TIMEOUT(dock->OutOfDate(), BudgetWait);
        QTRY_VERIFY_WITH_TIMEOUT(!dock->OutOfDate(), BudgetWait);
        QCOMPARE(dock->totalBar->format(), QStringLiteral("1622 / 1800 セル (90.1 %)"));
        // Hidden, it stays hidden at the next start.
        Action(*w, "cellBudgetAction")->trigger();
        QVERIFY(Closes(*w));
        QCOMPARE(*store_.Read("Options", "ShowCellBudget"), std::string("0"));
    }

    void newOpenSaveAndSaveAs() {
        const QString list = MakeSampleList();
        auto w = Open(QString());
        dialogs_.Names = {list};
        w->OpenFileTriggered();
        QCOMPARE(dialogs_.Titles.last(), QStringLiteral("開くファイルを選択してください"));
        QCOMPARE(List(*w)->topLevelItemCount(), 3);

        // Save As into a sub folder without extension: ".lst" is added, names are re-expressed.
        QDir(dir_->path()).mkpath(QStringLiteral("out"));
        dialogs_.Names = {Path(QStringLiteral("out/copy"))};
        w->SetModified(true);
        w->SaveAsTriggered();
        const QString copy = Path(QStringLiteral("out/copy.lst"));
        QCOMPARE(dialogs_.Titles.last(), QStringLiteral("保存ファイル名の指定"));
        QCOMPARE(ReadBytes(copy),
                 QByteArray("  2 ..\\a.bmp\r\n  7:-4 ..\\img\\b.bmp\r\n 12::3 ..\\a.bmp\r\n"));
        QCOMPARE(w->windowTitle(), Shown(copy) + QStringLiteral(" - Vexa Zedudad Ivuve"));
        QCOMPARE(List(*w)->topLevelItem(1)->text(4), QStringLiteral("..\\img\\b.bmp"));
        QVERIFY(!w->Document().Modified);

        // Save writes the current file again.
        WriteText(copy, "");
        w->SetModified(true);
        w->SaveFileTriggered();
        QVERIFY(ReadBytes(copy).startsWith("  2 ..\\a.bmp"));

        // New empties the list and names the file without writing it.
        dialogs_.Names = {Path(QStringLiteral("fresh"))};
        w->NewFileTriggered();
        QCOMPARE(dialogs_.Titles.last(), QStringLiteral("新規作成ファイル名の指定"));
        QCOMPARE(List(*w)->topLevelItemCount(), 0);
        QCOMPARE(Counts(*w), QStringLiteral("0/0枚"));
        QVERIFY(!QFile::exists(Path(QStringLiteral("fresh.lst"))));
        QVERIFY(!Action(*w, "saveAsAction")->isEnabled());
        QVERIFY(Action(*w, "addEntryAction")->isEnabled());
    }

    void listThroughALinkIsSavedWithNamesThatStillReachItsFiles() {
        if (!SymbolicLinksAvailable()) QSKIP("symbolic links need special rights here");
        // real/list/list.lst names ../img/b.bmp; "link" leads to real/list.
        QDir(dir_->path()).mkpath(QStringLiteral("real/list"));
        QDir(dir_->path()).mkpath(QStringLiteral("real/img"));
        QDir(dir_->path()).mkpath(QStringLiteral("other"));
        WriteBitmap(Path(QStringLiteral("real/img/b.bmp")), 20, 20, 5);
        WriteText(Path(QStringLiteral("real/list/list.lst")), "  1 ..\\img\\b.bmp\r\n");
        QVERIFY(QFile::link(Path(QStringLiteral("real/list")), Path(QStringLiteral("link"))));
        auto w = Open(Path(QStringLiteral("link/list.lst")));
        dialogs_.Names = {Path(QStringLiteral("other/copy.lst"))};
        w->SaveAsTriggered();
        QCOMPARE(ReadBytes(Path(QStringLiteral("other/copy.lst"))),
                 QByteArray("  1 ..\\real\\img\\b.bmp\r\n"));
        QVERIFY(messages_.Log.empty());
    }

    void relativeStartFileIsKeptAbsolute() {
        MakeSampleList();
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir_->path());
        auto w = Open(QStringLiteral("BMP3.LST"));
        QDir::setCurrent(before);
        const std::string absolute = Shown(Path(QStringLiteral("BMP3.LST"))).toStdString();
        QCOMPARE(w->Settings().History.Entries().front(), absolute);
        QVERIFY(Closes(*w));
        QCOMPARE(*store_.Read("Options", "LastFile"), absolute);
    }

    void querySaveChangesAnswers() {
        const QString list = MakeSampleList();
        auto w = Open(list);
        WriteText(list, "  1 a.bmp\r\n");
        w->SetModified(true);

        messages_.Answers = {TAnswer::Cancel};
        QVERIFY(!w->QuerySaveChanges());
        QCOMPARE(messages_.Log.back().Text,
                 std::string("データが変更されています。\r\n保存しますか？"));
        QCOMPARE(messages_.Log.back().Caption, std::string("確認"));
        QCOMPARE(ReadBytes(list), QByteArray("  1 a.bmp\r\n"));

        messages_.Answers = {TAnswer::No};
        QVERIFY(w->QuerySaveChanges());
        QCOMPARE(ReadBytes(list), QByteArray("  1 a.bmp\r\n"));

        messages_.Answers = {TAnswer::Yes};
        QVERIFY(w->QuerySaveChanges());
        QVERIFY(ReadBytes(list).startsWith("  2 a.bmp"));

        // A save that fails (a folder now has the list's name) stops the close and keeps the flag.
        w->SetModified(true);
        QVERIFY(QFile::remove(list) && QDir().mkdir(list));
        messages_.Answers = {TAnswer::Yes};
        QVERIFY(!Closes(*w));
        QVERIFY(w->Document().Modified);
        QCOMPARE(messages_.Log.back().Kind, std::string("error"));
        QVERIFY(store_.Empty()); // a cancelled close writes no settings
        messages_.Answers = {TAnswer::No};
        QVERIFY(Closes(*w));
        QVERIFY(store_.Read("Options", "ZoomRate").has_value());
        QCOMPARE(*store_.Read("Check", "Version"), About(*w).Version());
    }

    static TAbout& About(TMainWindow& w) { return w.About(); }

    void historyOfFiveNewestFirst() {
        MakeSampleList();
        QStringList lists;
        for (int i = 0; i < 6; ++i) {
            lists << Shown(Path(QStringLiteral("L%1.lst").arg(i)));
            WriteText(lists.back(), "  1 a.bmp\r\n");
        }
        auto w = Open(QString());
        QAction* separator = w->findChild<QAction*>(QStringLiteral("historySeparator"));
        QVERIFY(!separator->isVisible());
        for (const QString& list : lists) {
            dialogs_.Names = {list};
            w->OpenFileTriggered();
        }
        QVERIFY(separator->isVisible());
        const std::vector<std::string>& history = w->Settings().History.Entries();
        QCOMPARE(history.size(), size_t(5));
        QCOMPARE(QString::fromStdString(history[0]), lists[5]);
        QCOMPARE(QString::fromStdString(history[4]), lists[1]);
        QMenu* file = w->findChild<QMenu*>(QStringLiteral("fileMenu"));
        const QList<QAction*> items = file->actions();
        QCOMPARE(items[items.size() - 5]->text(), QStringLiteral("&0 ") + lists[5]);
        QCOMPARE(items.back()->text(), QStringLiteral("&4 ") + lists[1]);

        // The third entry, in other case, moves to the top without a duplicate.
        const QString folder = Shown(dir_->path());
        dialogs_.Names = {lists[3].toUpper().replace(folder.toUpper(), folder)};
        w->HistoryItemTriggered(2);
        QCOMPARE(QString::fromStdString(w->Settings().History.Entries()[0]), lists[3]);
        QCOMPARE(w->Settings().History.Entries().size(), size_t(5));
        QVERIFY(Closes(*w));
        QVERIFY(store_.Read("Options", "History")->find("L3.lst") == 0 ||
                store_.Read("Options", "History")->find("L3.lst") != std::string::npos);
    }

    void historyItemOpensTheClickedFileAfterSaving() {
        MakeSampleList();
        const QString first = Path(QStringLiteral("L0.lst")),
                      second = Path(QStringLiteral("L1.lst"));
        WriteText(first, "  1 a.bmp\r\n");
        WriteText(second, "  2 a.bmp\r\n");
        auto w = Open(first);
        dialogs_.Names = {second, Path(QStringLiteral("fresh"))};
        w->OpenFileTriggered();
        w->NewFileTriggered(); // named, not yet in the history
        OnModal<TAddEntryDialog>([](TAddEntryDialog* d) {
            d->fileNameEdit->setText(QStringLiteral("a.bmp"));
            d->okButton->click();
        });
        w->AddEntryTriggered();
        QVERIFY(w->Document().Modified);
        // Saving "fresh.lst" first puts it at the top; the clicked entry is still L0.lst.
        messages_.Answers = {TAnswer::Yes};
        w->HistoryItemTriggered(1);
        QCOMPARE(ReadBytes(Path(QStringLiteral("fresh.lst"))), QByteArray("  0 a.bmp\r\n"));
        QCOMPARE(w->windowTitle(), Shown(first) + QStringLiteral(" - Vexa Zedudad Ivuve"));
        QCOMPARE(List(*w)->topLevelItem(0)->text(0), QStringLiteral("    1"));
    }

    void lastFileIsTheOpenDialogsName() {
        const QString list = MakeSampleList();
        WriteText(Path(QStringLiteral("blank.lst")), "\r\n");
        auto w = Open(list);
        dialogs_.Names = {Path(QStringLiteral("blank.lst"))};
        w->OpenFileTriggered(); // fails to load, yet the dialog keeps the chosen name
        QCOMPARE(List(*w)->topLevelItemCount(), 3);
        QVERIFY(Closes(*w));
        QCOMPARE(QString::fromStdString(*store_.Read("Options", "LastFile")),
                 Shown(Path(QStringLiteral("blank.lst"))));
    }

    void messageBoxesCarryJapaneseButtons() {
        TQtMessages shown;
        // Default arguments are chosen by the static type of the call, so calling through the base
        // reference uses the defaults declared there.
        TAskMessages& messages = shown; // the captions' defaults
        OnModal<QMessageBox>([](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("確認"));
            // The text is passed with \r\n and arrives in the box with a plain \n.
            QCOMPARE(box->text(), QStringLiteral("データが変更されています。\n保存しますか？"));
            QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
            QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
            QCOMPARE(box->button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(messages.QuestionYesNoCancel("データが変更されています。\r\n保存しますか？"),
                 TAnswer::No);
        OnModal<QMessageBox>([](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("エラー"));
            QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
            box->button(QMessageBox::Ok)->click();
        });
        messages.Error("有効なデータがありません");
    }

    void messageBoxesBelongToTheWindowInUse() {
        QWidget main;
        TQtMessages shown(&main);
        QDialog tool;
        QWidget* owner = nullptr;
        // The inner handler is registered only once the dialog is up, so it catches the message
        // box and not the dialog itself.
        OnModal<QDialog>([&](QDialog* d) {
            OnModal<QMessageBox>([&](QMessageBox* box) { owner = box->parentWidget(); });
            shown.Error("x", "エラー");
            d->reject();
        });
        tool.exec();
        // The box has to belong to the modal dialog in front, although the messages object was
        // constructed with the main window.
        QCOMPARE(owner, static_cast<QWidget*>(&tool));
    }

    void qtDialogsSpeakJapanese() {
        const char* const question = "%1 already exists.\nDo you want to replace it?";
        QCOMPARE(QCoreApplication::translate("QFileDialog", question), QLatin1String(question));
        const QString missing = InstallQtTranslations(*QCoreApplication::instance(), dir_->path());
        QVERIFY(missing.contains(QLatin1String("qt6-translations-l10n")));
        QCOMPARE(InstallQtTranslations(*QCoreApplication::instance()), QString());
        QVERIFY(QCoreApplication::translate("QFileDialog", question) != QLatin1String(question));
        // The file list's types, which Qt asks for under another name.
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
                 QStringLiteral("フォルダ"));
    }

    void helpClosesWithEscape() {
        auto w = Open(QString());
        for (const char* command : {"helpTopicSearchAction", "helpContentsAction"}) {
            Action(*w, command)->trigger();
            auto* help = w->findChild<THelpWindow*>();
            QVERIFY(help->isVisible());
            QWidget* focus = QString(command).contains("Search")
                                 ? static_cast<QWidget*>(help->SearchField())
                                 : help->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY2(!help->isVisible(), command);
        }
    }

    void viewWindowsStayOpenBesideTheMainWindow() {
        auto w = Open(MakeSampleList());
        Action(*w, "animationAction")->trigger();
        Action(*w, "cellSheetAction")->trigger();
        auto* animation = w->findChild<TAnimationWindow*>();
        auto* sheet = w->findChild<TCellSheetWindow*>();
        QVERIFY(animation && sheet && animation->isVisible() && sheet->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Each keeps its own settings, whichever closes first.
        animation->rateEdit->setValue(24);
        sheet->zoomChoice->setCurrentIndex(3);
        sheet->close();
        animation->close();
        const TViewSettings kept = ReadViewSettings(store_);
        QCOMPARE(kept.AnimationRate, 24);
        QCOMPARE(kept.SheetZoom, 3);
        // Asked again while open, a window shows the list as it is now in its place.
        Action(*w, "animationAction")->trigger();
        const QPointer<TAnimationWindow> first = w->findChild<TAnimationWindow*>();
        Action(*w, "deleteEntryAction")->trigger();
        Action(*w, "animationAction")->trigger();
        QTRY_VERIFY(!first);
        const QPointer<TAnimationWindow> second = w->findChild<TAnimationWindow*>();
        QCOMPARE(second->Player().Frames().size(), size_t(2));
        QVERIFY(Closes(*w)); // closes the views too
        QVERIFY(!second || !second->isVisible());
    }

    void windowPlacesPersistAcrossRestart() {
        const QString list = MakeSampleList();
        TAlignRect shown;
        {
            auto w = Open(list);
            // First start: most of the screen (ScreenTests: at 1600 x 1000 and 1024 x 768).
            QVERIFY(w->screen()->availableGeometry().contains(w->geometry()));
            w->setGeometry(40, 50, 600, 400);
            QVERIFY(Closes(*w));
        }
        QCOMPARE(*store_.Read("Options", "MainWindowRect"), std::string("40,50,640,450"));
        {
            auto w = Open(list);
            QCOMPARE(w->geometry(), QRect(40, 50, 600, 400));
            // A picture larger than the view: the guide box's centre in the middle of it.
            auto* box = w->findChild<QScrollArea*>(QStringLiteral("pictureArea"));
            QVERIFY(box->horizontalScrollBar()->maximum() > 0);
            const QSize view = box->viewport()->size();
            QTRY_COMPARE(box->horizontalScrollBar()->value(), 321 - view.width() / 2);
            QCOMPARE(box->verticalScrollBar()->value(),
                     std::min(265 - view.height() / 2, box->verticalScrollBar()->maximum()));
            QVERIFY(Closes(*w));
        }
        // A place off the screen comes back onto it.
        store_.Write("Options", "MainWindowRect", "5000,5000,5600,5400");
        auto w = Open(list);
        QVERIFY(w->screen()->availableGeometry().contains(w->geometry()));
        QCOMPARE(w->size(), QSize(600, 400));
    }

    void statusBarSaysWhatToDoFirst() {
        auto w = Open(QString());
        auto* hint = w->findChild<QLabel*>(QStringLiteral("hintLabel"));
        const QString first = hint->text();
        QVERIFY(first.contains(QStringLiteral("新規作成するか開いて")));
        // A menu's hint goes when the menu closes.
        QStatusTipEvent tip(QStringLiteral("リストファイルを開きます"));
        QApplication::sendEvent(w.get(), &tip);
        QCOMPARE(hint->text(), QStringLiteral("リストファイルを開きます"));
        auto* menu = w->findChild<QMenu*>(QStringLiteral("fileMenu"));
        emit menu->aboutToHide();
        QCOMPARE(hint->text(), first);
        dialogs_.Names = {MakeSampleList()};
        w->OpenFileTriggered();
        QCOMPARE(hint->text(), QString());
    }

    void settingsClampedAndWrittenBack() {
        store_.Write("Options", "ZoomRate", "7");
        store_.Write("Options", "Resolution", "0");
        store_.Write("Options", "Color2Enable", "1");
        auto w = Open(QString());
        QCOMPARE(w->PreviewImage()->ZoomRate(), 2);
        QCOMPARE(w->PreviewImage()->size(), QSize(2560, 1920));
        QCOMPARE(w->findChild<QFrame*>(QStringLiteral("pictureFrame"))->size(), QSize(2562, 1922));
        QCOMPARE(w->Settings().Choices.Resolution, 1);
        QVERIFY(Closes(*w));
        QCOMPARE(*store_.Read("Options", "ZoomRate"), std::string("2"));
        QCOMPARE(*store_.Read("Options", "Resolution"), std::string("1"));
        QCOMPARE(*store_.Read("Options", "Color2Enable"), std::string("1"));
        QCOMPARE(*store_.Read("Options", "CreateMode"), std::string("2"));
    }

    void versionNoticeOnlyWhenChanged() {
        { auto w = Open(QString()); }
        // Nothing is stored yet, so there is no previous version to compare with. This window is
        // destroyed without being closed and therefore stores no version either.
        QCOMPARE(notices_, 0); // first start
        store_.Write("Check", "Version", "0.00");
        { auto w = Open(QString()); }
        // A stored 0.00 is treated like a first start and brings no notice.
        QCOMPARE(notices_, 0);
        store_.Write("Check", "Version", "0.9.0");
        { auto w = Open(QString()); }
        QCOMPARE(notices_, 1);
        QCOMPARE(noticePrevious_, std::string("0.9.0"));
        {
            auto w = Open(QString());
            // The window before was destroyed without a close, so 0.9.0 is still stored and the
            // notice comes again. Only the close below ends the repetition.
            QCOMPARE(notices_, 2);
            QVERIFY(Closes(*w)); // stores the running version
        }
        { auto w = Open(QString()); }
        QCOMPARE(notices_, 2);
    }

    void deleteSettingsAtExit() {
        {
            auto w = Open(QString());
            w->About().DeleteAtExit = true;
            QVERIFY(Closes(*w));
            // The close still writes the settings as usual. They are deleted later, when the
            // window is destroyed at the end of the scope; deleting before the write would leave
            // them behind.
            QVERIFY(!store_.Empty());
        }
        QVERIFY(store_.Empty());
    }

    void qtStoreKeepsText() {
        const QString ini = Path(QStringLiteral("settings.ini"));
        {
            TQtSettingsStore store(ini);
            // Quotes and commas have a meaning of their own in INI files, so a history line has to
            // come back unchanged, not split into a list.
            store.Write("Options", "History", "\"/a b/x.lst\",/c.lst");
            store.Write("Check", "Version", "1.0.0");
        }
        TQtSettingsStore store(ini);
        QCOMPARE(*store.Read("Options", "History"), std::string("\"/a b/x.lst\",/c.lst"));
        QVERIFY(!store.Read("Options", "Nothing").has_value());
        store.DeleteAll();
        QVERIFY(!store.Read("Check", "Version").has_value());
    }

    void settingsDialogOkCancelAndRedraw() {
        const QString list = MakeSampleList();
        store_.Write("Options", "Color2Enable", "0");
        auto w = Open(list);
        const QImage shown = w->PreviewImage()->Picture();

        // Cancel changes nothing.
        OnModal<TSettingsDialog>([](TSettingsDialog* d) {
            d->centerLineCheck->setChecked(false);
            d->cancelButton->click();
        });
        w->SettingsTriggered();
        QVERIFY(w->Settings().UseCenterLine);

        // Only background colour 2 while the checker is off: no redraw.
        OnModal<TSettingsDialog>([](TSettingsDialog* d) {
            QVERIFY(!d->reductionGroup->isEnabled() || d->reduceCheck->isChecked());
            d->colorGrid->SetBackgroundIndex(15);
            d->okButton->click();
        });
        w->SettingsTriggered();
        QCOMPARE(w->Settings().BGColor2, 0xFFFFFF);
        QCOMPARE(w->PreviewImage()->Picture(), shown);

        // The checker on: redrawn with the second colour; the zoom grows the panel.
        OnModal<TSettingsDialog>([](TSettingsDialog* d) {
            d->secondColorCheck->setChecked(true);
            d->zoomChoice->button(1)->setChecked(true);
            d->reduceCheck->setChecked(false);
            QVERIFY(!d->reductionGroup->isEnabled());
            d->createModeChoice->button(0)->setChecked(true);
            d->resolutionChoice->setCurrentIndex(2);
            d->okButton->click();
        });
        w->SettingsTriggered();
        QVERIFY(w->Settings().Color2Enable);
        QCOMPARE(w->Settings().Choices.Mode, cmQoro);
        QCOMPARE(w->Settings().Choices.Resolution, 3);
        QCOMPARE(w->Settings().Choices.Method, rmExact); // kept while reduction is off
        QCOMPARE(w->PreviewImage()->size(), QSize(1280, 960));
        QVERIFY(w->PreviewImage()->Picture() != shown);
        // Cell (1, 0) of the checker has background colour 2.
        QCOMPARE(w->PreviewImage()->Picture().pixelColor(20, 2), QColor(255, 255, 255));
        QCOMPARE(Action(*w, "buildAction")->toolTip(),
                 QStringLiteral("\"PATTERN3.PAT\"と\"CHARA3.BMP\"を作成"));
    }

    void pngKeyColorInTheSettingsDialog() {
        // The first picture is a PNG whose top-left pixel is transparent.
        QVERIFY(QFile::copy(QStringLiteral(VZI_SOURCE_DIR "/tests/equivalence/truecolour/rgba.png"),
                            Path(QStringLiteral("first.png"))));
        WriteText(Path(QStringLiteral("p.lst")), "  0 first.png\r\n");
        auto w = Open(Path(QStringLiteral("p.lst")));
        QCOMPARE(w->KeyColor(), ColorTo16(0xFF00FF));
        OnModal<TSettingsDialog>([](TSettingsDialog* d) {
            QCOMPARE(d->pngKeyColorEdit->text(), QStringLiteral("#FF00FF"));
            d->pngKeyColorEdit->clear();
            QTest::keyClicks(d->pngKeyColorEdit, QStringLiteral("#00ff00zz"));
            QCOMPARE(d->pngKeyColorEdit->text(), QStringLiteral("#00ff00"));
            d->okButton->click();
        });
        w->SettingsTriggered();
        QCOMPARE(w->Settings().Choices.PngKeyColor, 0x00FF00u);
        QCOMPARE(w->KeyColor(), ColorTo16(0x00FF00));
        // An unfinished colour keeps the last whole one.
        OnModal<TSettingsDialog>([](TSettingsDialog* d) {
            d->pngKeyColorEdit->clear();
            QTest::keyClicks(d->pngKeyColorEdit, QStringLiteral("#12"));
            d->okButton->click();
        });
        w->SettingsTriggered();
        QCOMPARE(w->Settings().Choices.PngKeyColor, 0x00FF00u);
    }

    void colorGridChoosesByButton() {
        TSettingsDialog dialog;
        TSettingsDialogValues values;
        values.BGColor1 =
            clSilver; // the defaults: the last cell of the top row, then the first below
        values.BGColor2 = clGray;
        dialog.SetValues(values);
        TColorGrid* grid = dialog.colorGrid;
        QCOMPARE(grid->ForegroundIndex(), 7);
        QCOMPARE(grid->BackgroundIndex(), 8);
        const int w = grid->width() / 8, h = grid->height() / 2;
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(w * 3 + w / 2, h + h / 2));
        QTest::mouseClick(grid, Qt::RightButton, {}, QPoint(w / 2, h / 2));
        QCOMPARE(dialog.Values().BGColor1, 0x00FFFF); // yellow
        QCOMPARE(dialog.Values().BGColor2, 0x000000);
    }

    void previewMessages() {
        MakeSampleList();
        WriteText(Path(QStringLiteral("m.lst")), "  1 a.bmp\r\n  2 gone.bmp\r\n");
        auto w = Open(Path(QStringLiteral("m.lst")));
        QCOMPARE(w->PreviewImage()->Message(), QString());
        List(*w)->setCurrentItem(List(*w)->topLevelItem(1));
        QCOMPARE(w->PreviewImage()->Message(), QStringLiteral("ファイルが存在しません"));
        // In a narrow view scrolled to its left edge, the message wraps inside the part in view.
        w->resize(420, 330);
        auto* box = w->findChild<QScrollArea*>(QStringLiteral("pictureArea"));
        QTRY_VERIFY(box->horizontalScrollBar()->maximum() > 0);
        box->horizontalScrollBar()->setValue(0);
        QApplication::processEvents();
        TStageImage* image = w->PreviewImage();
        const QRect seen(image->mapFrom(box->viewport(), QPoint(0, 0)), box->viewport()->size());
        const QRect area = image->MessageArea();
        QVERIFY(seen.contains(area));
        QVERIFY(area.contains(image->fontMetrics().boundingRect(
            area, Qt::AlignCenter | Qt::TextWordWrap, image->Message())));
        // The empty stage has the button face and no guides.
        const QImage stage = w->PreviewImage()->Picture();
        QCOMPARE(stage.pixel(320, 367), stage.pixel(0, 0));
    }

    void buildMatchesCommandLine() {
        const QString list = MakeSampleList();
        auto w = Open(list);
        const QString cliDir = Path(QStringLiteral("cli"));
        QDir(dir_->path()).mkpath(QStringLiteral("cli/img"));
        QFile::copy(list, cliDir + QStringLiteral("/BMP3.LST"));
        QFile::copy(Path(QStringLiteral("a.bmp")), cliDir + QStringLiteral("/a.bmp"));
        QFile::copy(Path(QStringLiteral("img/b.bmp")), cliDir + QStringLiteral("/img/b.bmp"));

        messages_.Answers = {TAnswer::Yes};
        w->BuildTriggered();
        QCOMPARE(messages_.Log.front().Text,
                 std::string("\"PPATTERN3.PPT\"と\"PCHARA3.BMP\"の作成を開始します。\r\n"
                             "(編集中のﾌｧｲﾙと同じﾌｫﾙﾀﾞに上書き作成されます)\r\nよろしいですか？"));
        QCOMPARE(messages_.Log.back().Caption, std::string("ファイル作成"));
        QVERIFY(messages_.Log.back().Text.starts_with(
            "\"PPATTERN3.PPT\" と \"PCHARA3.BMP\" の作成が完了しました\r\n所要時間："));

        QCOMPARE(RunVzi({"build", "--mode", "2", "--reduce", "1", "--resolution", "1", "--quiet",
                         (cliDir + QStringLiteral("/BMP3.LST")).toStdString()}),
                 0);
        for (const char* name : {"PPATTERN3.PPT", "PCHARA3.BMP"}) {
            const QByteArray gui = ReadBytes(Path(QLatin1String(name)));
            QVERIFY2(!gui.isEmpty(), name);
            QCOMPARE(gui, ReadBytes(cliDir + QLatin1Char('/') + QLatin1String(name)));
        }
        QVERIFY(!w->Document().Modified);
    }

    void buildRefusedOrDeclined() {
        const QString list = MakeSampleList();
        auto w = Open(list);
        messages_.Answers = {TAnswer::No};
        w->BuildTriggered();
        QCOMPARE(messages_.Log.size(), size_t(1));
        QVERIFY(!QFile::exists(Path(QStringLiteral("PPATTERN3.PPT"))));

        QFile::remove(Path(QStringLiteral("img/b.bmp")));
        messages_.Log.clear();
        w->BuildTriggered();
        QCOMPARE(messages_.Log.back().Kind, std::string("error"));
        QVERIFY(messages_.Log.back().Text.starts_with("No 7 に指定されているファイル\r\n\""));
    }

    void buildCancel() {
        const QString list = MakeSampleList();
        auto w = Open(list);
        // Cancel is pressed as soon as the build-run window is up; the build sees it at its
        // next report.
        OnModal<TBuildProgressWindow>([](TBuildProgressWindow* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Qoro Zedudad Ivuve ファイル作成中"));
            d->cancelButton->click();
        });
        w->BuildTriggered();
        const std::vector<TRecorded>& log = messages_.Log;
        QCOMPARE(log.size(), size_t(3));
        QCOMPARE(log[1].Text, std::string("処理を中断しました"));
        QCOMPARE(log[1].Caption, std::string("パターン作成"));
        QCOMPARE(log[2].Text, std::string("処理を中止しました"));
        QCOMPARE(log[2].Caption, std::string("ファイル作成"));
        QVERIFY(!QFile::exists(Path(QStringLiteral("PPATTERN3.PPT"))));
    }

    void buildWindowShowsEntriesAtMostEvery30Ms() {
        TBuildRunSettings settings;
        settings.OutputFolder = "\\tmp\\";
        TBuildProgressWindow window(settings, messages_);
        uint32_t now = 1000;
        window.ProgressClock = [&] { return now; };
        window.BuildStarted("x", 10);
        window.EntryStarted(0, "No 00001", "a.bmp");
        now += 29;
        window.EntryStarted(1, "No 00002", "b.bmp");
        QCOMPARE(window.entryNumberLabel->text(), QStringLiteral("No 00001"));
        QCOMPARE(window.progressBar->value(), 0);
        now += 1;
        window.EntryStarted(2, "No 00003", "c.bmp");
        QCOMPARE(window.entryNumberLabel->text(), QStringLiteral("No 00003"));
        QCOMPARE(window.entryNameLabel->text(), QStringLiteral("c.bmp"));
        QCOMPARE(window.progressBar->value(), 2);
        window.CuttingDone();
        QCOMPARE(window.progressBar->value(), 10);
    }

    void buildUnnamedListRefused() {
        auto w = Open(QString());
        dialogs_.Names = {};
        w->BuildTriggered();
        QCOMPARE(messages_.Log.back().Kind, std::string("error"));
    }

    void pathShortenedFromTheLeft() {
        const QFontMetrics metrics(QApplication::font());
        const QString path = QStringLiteral("very/long/folder/names/that/do/not/fit/walk01.bmp");
        const QString shown = ShortenPath(path, metrics, 120);
        QVERIFY(shown.startsWith(QStringLiteral(".../")));
        QVERIFY(shown.endsWith(QStringLiteral("/fit/walk01.bmp")));
        QVERIFY(metrics.horizontalAdvance(shown) <= 120);
        // Exactly the room for the last two folders: the leading ones give way.
        const QString tail = QStringLiteral("...\\not\\fit\\walk01.bmp");
        // The width is exactly that of the expected text, so a fit without a spare pixel must
        // count as fitting. The backslashes of the input are kept in the result.
        QCOMPARE(ShortenPath(QStringLiteral("a\\b\\do\\not\\fit\\walk01.bmp"), metrics,
                             metrics.horizontalAdvance(tail)),
                 tail);
        QCOMPARE(ShortenPath(QStringLiteral("a.bmp"), metrics, 120), QStringLiteral("a.bmp"));
        // The file name is never cut: with one pixel of room the folders and the dots go, but
        // walk01.bmp stays whole even though it is too wide.
        QCOMPARE(ShortenPath(QStringLiteral("a/b/walk01.bmp"), metrics, 1),
                 QStringLiteral("walk01.bmp"));
    }

    void droppedListOpensWithoutAsking() {
        const QString list = MakeSampleList();
        WriteText(Path(QStringLiteral("other.lst")), "  5 a.bmp\r\n");
        auto w = Open(list);
        w->SetModified(true);
        // A single dropped list replaces the current one and discards its changes without a
        // question, which the empty log confirms.
        w->DropFiles({Path(QStringLiteral("other.lst"))});
        QCOMPARE(List(*w)->topLevelItemCount(), 1);
        QVERIFY(messages_.Log.empty());
        QVERIFY(!w->Document().Modified);
        // With more than one file the drop adds pictures instead of opening a list. List files are
        // not pictures, so the single entry stays alone.
        w->DropFiles({list, Path(QStringLiteral("other.lst"))}); // two lists: a bulk add
        QCOMPARE(List(*w)->topLevelItemCount(), 1);
    }
};

// Generates main() with a QApplication, which the widgets need. The moc file has to be included
// after the class because a Q_OBJECT class declared in a .cpp file gets its meta-object code that
// way.
QTEST_MAIN(TMainWindowTests)
#include "MainWindowTests.moc"
