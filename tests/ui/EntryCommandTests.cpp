#include "cli/CliBuild.h"
#include "pattern/PatternFile.h"
#include "platform/Dib.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "support/QtTestSupport.h"
#include "support/RecordedMessages.h"
#include "support/Sample.h"
#include "ui/dialogs/AddEntryDialog.h"
#include "ui/dialogs/BulkAddDialog.h"
#include "ui/dialogs/NumberEdit.h"
#include "ui/dialogs/PropertiesDialog.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <deque>
#include <functional>
#include <vector>

namespace {

void WriteBitmap(const QString& path, uint8_t seed) {
    TDIB image;
    image.SetSize(16, 16, 24);
    // Sixteen pixels of three bytes make a 48-byte row, hence the limit of x. The sum can exceed
    // 255 and wraps in the cast; another seed shifts every byte, so files with different seeds
    // differ.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x)
            image.ScanLineWrite(y)[x] = static_cast<uint8_t>(seed + x * 5 + y * 11);
    image.SaveToFile(path.toStdString());
}

// List-file lines "  n a.bmp" for the numbers first..last.
QByteArray NumberedLines(int first, int last) {
    QByteArray text;
    // A last number below the first gives an empty text.
    for (int n = first; n <= last; ++n)
        text += QByteArray::number(n) + " a.bmp\r\n";
    return text;
}

QString FocusName(QWidget* dialog) {
    // A window remembers its focus widget even while it is inactive, so this works without waiting
    // for activation. With no focus widget the name is empty, which matches no expected field.
    return dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
}

// The next widget that Tab reaches, skipping labels.
const QWidget* NextFocusable(const QWidget* widget) {
    const QWidget* next = widget->nextInFocusChain();
    // The focus chain is a ring, so coming back to the start ends the loop when nothing else takes
    // Tab. Only the focus policy counts: disabled or hidden widgets are not skipped.
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// The members stand in the order of the view's columns 0 to 4, because Row fills them by position.
// X comes before Y here, while a list-file line gives Y first.
struct TRowTexts {
    QString No, X, Y, Axis, Name;
};

} // namespace

class TEntryCommandTests : public QObject {
    Q_OBJECT

  private:
    // Held by pointer so that init can replace it; destroying the old one removes its folder and
    // all files in it.
    std::unique_ptr<QTemporaryDir> dir_;
    // Main windows receive the addresses of this store, the recorder and the scripted dialogs.
    // init assigns new values in place, so the addresses stay the same from test to test.
    TMemoryStore store_;
    TRecorder messages_;
    TScriptedDialogs dialogs_;

    QString Path(const QString& name) const { return dir_->filePath(name); }
    std::unique_ptr<TMainWindow> Open(const QString& list, int mode = 2) {
        store_.Write("Options", "CreateMode", std::to_string(mode));
        auto window = std::make_unique<TMainWindow>(
            TMainServices{&messages_, &store_, &dialogs_, [](const auto&, const auto&) {}}, list);
        window->show();
        return window;
    }
    QString List(const QByteArray& lines) {
        const QString path = Path(QStringLiteral("list.lst"));
        WriteText(path, lines);
        return path;
    }
    static QTreeWidget* View(TMainWindow& w) {
        return w.findChild<QTreeWidget*>(QStringLiteral("entryList"));
    }
    static QAction* Action(TMainWindow& w, const char* name) {
        return w.findChild<QAction*>(QLatin1String(name));
    }
    static void Select(TMainWindow& w, int index) {
        QTreeWidget* view = View(w);
        view->clearSelection();
        if (index >= 0) view->topLevelItem(index)->setSelected(true);
    }
    static TRowTexts Row(TMainWindow& w, int index) {
        QTreeWidgetItem* item = View(w)->topLevelItem(index);
        return {item->text(0), item->text(1), item->text(2), item->text(3), item->text(4)};
    }
    static int SelectedIndex(TMainWindow& w) {
        const QList<QTreeWidgetItem*> selected = View(w)->selectedItems();
        return selected.isEmpty() ? -1 : View(w)->indexOfTopLevelItem(selected.front());
    }

  private slots:
    // Qt Test calls this before each test slot, so messages, scripted answers, stored options and
    // files never carry over.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        store_ = TMemoryStore();
        messages_ = TRecorder();
        dialogs_ = TScriptedDialogs();
    }

    void numEditTypingAndPasting() {
        TNumberEdit edit;
        edit.show();
        QCOMPARE(edit.text(), QStringLiteral("0"));
        QCOMPARE(edit.maxLength(), 3);
        QCOMPARE(edit.size(), QSize(121, 25));
        QVERIFY(edit.alignment() & Qt::AlignRight);
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("a-+ 4"));
        QCOMPARE(edit.text(), QStringLiteral("4"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QString());
        // The Delete key deletes, though X11 gives it the text DEL (127).
        edit.setText(QStringLiteral("56"));
        edit.setCursorPosition(0);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
        QApplication::sendEvent(&edit, &del);
        QCOMPARE(edit.text(), QStringLiteral("6"));

        const struct {
            const char* Clip;
            const char* After;
        } pastes[] = {{"12", "12"}, {"12a", ""}, {"1 2", ""}, {"", ""}};
        for (const auto& paste : pastes) {
            edit.clear();
            QApplication::clipboard()->setText(QString::fromUtf8(paste.Clip));
            QTest::keySequence(&edit, QKeySequence::Paste);
            QCOMPARE(edit.text(), QString::fromUtf8(paste.After));
        }

        TNumberEdit narrow;
        narrow.SetMin(100);
        narrow.SetMax(105);
        QCOMPARE(narrow.text(), QStringLiteral("100"));
        narrow.clear();
        QTest::keyClicks(&narrow, QStringLiteral("16789"));
        QCOMPARE(narrow.text(), QStringLiteral("1"));
        narrow.clear();
        QTest::keyClicks(&narrow, QStringLiteral("1054"));
        QCOMPARE(narrow.text(), QStringLiteral("105")); // three digits at most
    }

    void numEditValueAndRange() {
        TNumberEdit edit;
        edit.SetMax(65534);
        QCOMPARE(edit.maxLength(), 5);
        QSignalSpy changes(&edit, &QLineEdit::textChanged);
        edit.SetValue(70000);
        QCOMPARE(edit.text(), QStringLiteral("65534"));
        QCOMPARE(changes.count(), 1);
        edit.SetValue(65534);
        QCOMPARE(changes.count(), 1);
        edit.SetValue(12);
        edit.SetEnableException(false);
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("999999"));
        QCOMPARE(edit.text(), QStringLiteral("99999"));
        QCOMPARE(edit.Value(), 12u); // the last accepted number
        edit.setText(QStringLiteral("300"));
        QCOMPARE(edit.Value(), 300u);

        edit.SetEnableException(true);
        edit.clear();
        try {
            edit.Value();
            QFAIL("no error");
        } catch (const EInvalidOperation& e) {
            QCOMPARE(std::string(e.what()),
                     std::string("0 から 65534 の間の値でなければなりません"));
        }
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, edit.SetMin(70000));
    }

    void numEditKeepsFocusOnInvalidText() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new TNumberEdit(&window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetMessages(&messages_);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        edit->setFocus(Qt::TabFocusReason);
        edit->clear();
        other->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(messages_.Log.size(), size_t(1));
        QCOMPARE(messages_.Log[0].Text, std::string("0 から 100 の間の値でなければなりません"));
        QTRY_VERIFY(edit->hasFocus());

        edit->SetEnableException(false);
        other->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
        QCOMPARE(messages_.Log.size(), size_t(1));
        QVERIFY(other->hasFocus());
    }

    void entryDialogOkEnabling() {
        const TListEntries rows;
        TAddEntryDialog dialog(messages_, 0, rows);
        QVERIFY(!dialog.okButton->isEnabled());
        const struct {
            const char* Number;
            const char* Name;
            bool Enabled;
        } cases[] = {
            {"", "a.bmp", false},      {"1024", "a.bmp", false}, {"1023", "a.bmp", true},
            {"7", "", false},          {"7", "\\", false},       {"7", "a.gif", false},
            {"7", "img\\a.bmp", true}, {"7", "\\a.BMP", true},   {"7", "a.Bmp", true},
            {"7", "a.PNG", true},
        };
        for (const auto& c : cases) {
            dialog.numberEdit->setText(QString::fromUtf8(c.Number));
            dialog.fileNameEdit->setText(QString::fromUtf8(c.Name));
            QVERIFY2(dialog.okButton->isEnabled() == c.Enabled, c.Number);
        }
        const QWidget* order[] = {dialog.numberEdit, dialog.offsetXEdit,  dialog.offsetYEdit,
                                  dialog.axisYEdit,  dialog.fileNameEdit, dialog.browseButton,
                                  dialog.okButton,   dialog.cancelButton};
        for (size_t i = 0; i + 1 < std::size(order); ++i)
            QCOMPARE(NextFocusable(order[i]), order[i + 1]);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("データの追加"));
        QCOMPARE(dialog.numberEdit->toolTip(), QStringLiteral("画像ナンバー"));
    }

    void entryDialogOkChecks() {
        TListEntries rows = {{5, "", "", "", "a.bmp"}, {12, "", "", "", "b.bmp"}};
        const struct {
            bool Properties;
            int Mode;
            const char *Number, *X, *Y, *Error, *Focus;
        } cases[] = {
            {false, 0, "300", "", "", "ナンバーには0～255までの数値を指定してください。",
             "numberEdit"},
            {false, 1, "300", "", "", "", ""},
            {false, 2, "3", "abc", "", "Ｘオフセットを数値に変換できません。", "offsetXEdit"},
            {false, 2, "3", "32768", "",
             "Ｘオフセットには-32768～32767までの数値を指定してください。", "offsetXEdit"},
            {false, 2, "3", "", "1x", "Ｙオフセットを数値に変換できません。", "offsetYEdit"},
            {false, 2, "5", "", "", "No 5 はすでに使われています。", "numberEdit"},
            {true, 2, "12", "-32768", "32767", "", ""},
            {true, 2, "5", "", "", "No 5 はすでに使われています。", "numberEdit"},
        };
        for (const auto& c : cases) {
            messages_.Log.clear();
            std::unique_ptr<TEntryDialog> dialog;
            if (c.Properties) {
                auto props = std::make_unique<TPropertiesDialog>(messages_, c.Mode, rows);
                props->FormerNumber = 12;
                dialog = std::move(props);
            } else {
                dialog = std::make_unique<TAddEntryDialog>(messages_, c.Mode, rows);
            }
            dialog->show();
            dialog->numberEdit->setText(QString::fromUtf8(c.Number));
            dialog->offsetXEdit->setText(QString::fromUtf8(c.X));
            dialog->offsetYEdit->setText(QString::fromUtf8(c.Y));
            dialog->fileNameEdit->setText(QStringLiteral("a.bmp"));
            dialog->okButton->click();
            QCOMPARE(messages_.LastText(), std::string(c.Error));
            if (*c.Error) {
                QCOMPARE(messages_.Log.back().Caption, std::string("エラー"));
                QCOMPARE(FocusName(dialog.get()), QString::fromUtf8(c.Focus));
                QVERIFY(dialog->isVisible());
            } else {
                QCOMPARE(dialog->result(), int(QDialog::Accepted));
            }
        }
    }

    void findFreeNumberThroughTheWindow() {
        const struct {
            QByteArray Lines;
            int Mode;
            int Selected;
            int32_t Expected;
        } cases[] = {
            {"5 a.bmp\r\n6 a.bmp\r\n9 a.bmp\r\n", 0, -1, 7},
            {"5 a.bmp\r\n6 a.bmp\r\n9 a.bmp\r\n", 0, 2, 10},
            {"5 a.bmp\r\n255 a.bmp\r\n", 0, 1, 6},
            {NumberedLines(0, 255), 0, -1, -1},
            {NumberedLines(0, 255), 1, -1, 256},
            {"3 a.bmp\r\n4 a.bmp\r\n", 0, 1, 5},
        };
        for (const auto& c : cases) {
            auto w = Open(List(c.Lines), c.Mode);
            Select(*w, c.Selected);
            QCOMPARE(w->FindFreeNumber(), c.Expected);
        }
        auto full = Open(List(NumberedLines(0, 255)), 0);
        full->AddEntryTriggered();
        QCOMPARE(messages_.LastText(), std::string("これ以上データを追加できません"));
    }

    void addStoresNormalisedTexts() {
        WriteBitmap(Path(QStringLiteral("a.bmp")), 1);
        auto w = Open(List("5 a.bmp\r\n6 a.bmp\r\n9 a.bmp\r\n"));
        Select(*w, -1);
        OnModal<TAddEntryDialog>([](TAddEntryDialog* d) {
            QCOMPARE(d->numberEdit->text(), QStringLiteral("7"));
            QVERIFY(!d->okButton->isEnabled());
            d->offsetXEdit->setText(QStringLiteral("0"));
            d->offsetYEdit->setText(QStringLiteral("+07"));
            d->axisYEdit->setText(QStringLiteral("abc"));
            d->fileNameEdit->setText(QStringLiteral(" img/new.bmp"));
            d->okButton->click();
        });
        w->AddEntryTriggered();
        QCOMPARE(View(*w)->topLevelItemCount(), 4);
        const TRowTexts added = Row(*w, 2);
        QCOMPARE(added.No, QStringLiteral("    7"));
        QCOMPARE(added.X, QString());
        QCOMPARE(added.Y, QStringLiteral("7"));
        QCOMPARE(added.Axis, QString());
        QCOMPARE(added.Name, QStringLiteral("img\\new.bmp"));
        QCOMPARE(SelectedIndex(*w), 2);
        QVERIFY(w->Document().Modified);
        QVERIFY(w->windowTitle().contains(QStringLiteral("(更新)")));

        // The selected new row leads the next search.
        OnModal<TAddEntryDialog>([](TAddEntryDialog* d) {
            QCOMPARE(d->numberEdit->text(), QStringLiteral("8"));
            d->axisYEdit->setText(QStringLiteral("-0"));
            d->offsetXEdit->setText(QStringLiteral("-3"));
            d->fileNameEdit->setText(QStringLiteral("a.bmp"));
            d->okButton->click();
        });
        w->AddEntryTriggered();
        QCOMPARE(Row(*w, 3).No, QStringLiteral("    8"));
        QCOMPARE(Row(*w, 3).X, QStringLiteral("-3"));
        QCOMPARE(Row(*w, 3).Axis, QStringLiteral("0"));

        OnModal<TAddEntryDialog>([](TAddEntryDialog* d) { d->cancelButton->click(); });
        w->AddEntryTriggered();
        QCOMPARE(View(*w)->topLevelItemCount(), 5);
    }

    void deleteAsksFirst() {
        auto w = Open(List("2 a.bmp\r\n7 img\\b.bmp\r\n"));
        Select(*w, 1);
        messages_.Answers = {TAnswer::No};
        w->DeleteEntryTriggered();
        QCOMPARE(View(*w)->topLevelItemCount(), 2);
        QCOMPARE(messages_.Log.back().Text, std::string("選択中の No 7 の画像\r\n\"") +
                                                MessagePath("img\\b.bmp") +
                                                "\"\r\nをリストから削除しますか？");
        QCOMPARE(messages_.Log.back().Caption, std::string("確認"));
        QVERIFY(!w->Document().Modified);
        w->DeleteEntryTriggered();
        QCOMPARE(View(*w)->topLevelItemCount(), 1);
        QVERIFY(w->Document().Modified);
        // The row before the deleted last one is selected and shown; the counts follow.
        QCOMPARE(View(*w)->indexOfTopLevelItem(View(*w)->currentItem()), 0);
        QVERIFY(Action(*w, "deleteEntryAction")->isEnabled());
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("countsLabel"))->text(),
                 QStringLiteral("1/1枚"));
        w->DeleteEntryTriggered();
        QCOMPARE(View(*w)->topLevelItemCount(), 0);
        QVERIFY(!Action(*w, "deleteEntryAction")->isEnabled());
        QVERIFY(!Action(*w, "propertiesAction")->isEnabled());
    }

    // The fit written into the bitmaps asks first and is one step of the history, whose undo
    // and redo write the bitmap back; a bitmap that cannot be written leaves the list, the file
    // and the history as they were.
    void fitBitmapsIsOneStepOfTheHistory() {
        // A block of distinct pixels that the plain build cuts into four cells, and that room
        // around it lets the fit move onto one.
        const QString a = Path(QStringLiteral("a.bmp"));
        TDIB image;
        image.SetSize(48, 40, 24);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                uint8_t* p = image.ScanLineWrite(y) + 3 * x;
                const bool block = x >= 13 && x < 29 && y >= 11 && y < 27;
                p[0] = block ? uint8_t(x * 9) : 255, p[1] = block ? uint8_t(y * 7) : 0;
                p[2] = block ? 1 : 255;
            }
        image.SaveToFile(a.toStdString());
        const QByteArray original = ReadBytes(a);
        auto w = Open(List("  0:2:-1 a.bmp\r\n"));
        QAction* fit = Action(*w, "fitBitmapsAction");
        QAction* undo = Action(*w, "undoAction");
        QAction* redo = Action(*w, "redoAction");
        QVERIFY(fit->isEnabled());
        const TRowTexts plain = Row(*w, 0);

        messages_.Answers = {TAnswer::No};
        fit->trigger();
        QCOMPARE(messages_.Log.size(), size_t(1));
        QCOMPARE(messages_.Log[0].Kind, std::string("question"));
        QCOMPARE(ReadBytes(a), original);
        QVERIFY(!undo->isEnabled());

        fit->trigger();
        QCOMPARE(messages_.Log.back().Kind, std::string("notice"));
        const QByteArray moved = ReadBytes(a);
        QVERIFY(moved != original);
        const TRowTexts fitted = Row(*w, 0); // the offsets grown by the move
        QVERIFY(fitted.X != plain.X || fitted.Y != plain.Y);
        QCOMPARE(undo->text(), QStringLiteral("元に戻す: ビットマップの位相合わせ"));
        QVERIFY(w->Document().Modified);

        // Read-only: the undo says so and the step stays done.
        const QByteArray local = a.toLocal8Bit();
        chmod(local.constData(), 0444);
        const size_t logged = messages_.Log.size();
        undo->trigger();
        QCOMPARE(messages_.Log.size(), logged + 1);
        QCOMPARE(messages_.Log.back().Kind, std::string("error"));
        QVERIFY(
            QString::fromStdString(messages_.Log.back().Text).contains(QStringLiteral("a.bmp")));
        QCOMPARE(ReadBytes(a), moved);
        QCOMPARE(Row(*w, 0).X, fitted.X);
        QCOMPARE(undo->text(), QStringLiteral("元に戻す: ビットマップの位相合わせ"));
        QVERIFY(!redo->isEnabled());
        QVERIFY(w->Document().Modified);

        chmod(local.constData(), 0644);
        undo->trigger();
        QCOMPARE(ReadBytes(a), original);
        QCOMPARE(Row(*w, 0).X, plain.X);
        QCOMPARE(Row(*w, 0).Y, plain.Y);
        QVERIFY(!w->Document().Modified);
        // The same for redo.
        chmod(local.constData(), 0444);
        redo->trigger();
        QCOMPARE(messages_.Log.back().Kind, std::string("error"));
        QCOMPARE(ReadBytes(a), original);
        QCOMPARE(Row(*w, 0).X, plain.X);
        QVERIFY(redo->isEnabled() && !undo->isEnabled());
        chmod(local.constData(), 0644);
        redo->trigger();
        QCOMPARE(ReadBytes(a), moved);
        QCOMPARE(Row(*w, 0).X, fitted.X);
        QCOMPARE(Row(*w, 0).Y, fitted.Y);
    }

    // Each list change is one step: Ctrl+Z and Ctrl+Y walk the history, the modified mark
    // follows the saved state, and Open starts a new history.
    void undoAndRedoFollowTheSavedState() {
        const QString list = List("  2 a.bmp\r\n  7 img\\b.bmp\r\n  9 c.bmp\r\n");
        const QByteArray saved = ReadBytes(list);
        auto w = Open(list);
        QAction* undo = Action(*w, "undoAction");
        QAction* redo = Action(*w, "redoAction");
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("元に戻す"));
        QCOMPARE(redo->shortcuts(),
                 QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Y")),
                                      QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            QTest::keyClick(w.get(), k, m);
        };

        Select(*w, 1);
        w->DeleteEntryTriggered();
        QCOMPARE(undo->text(), QStringLiteral("元に戻す: 削除"));
        QVERIFY(w->windowTitle().contains(QStringLiteral("(更新)")));
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(View(*w)->topLevelItemCount(), 3);
        QCOMPARE(Row(*w, 1).Name, QStringLiteral("img\\b.bmp"));
        QCOMPARE(SelectedIndex(*w), 1);
        QVERIFY(!w->Document().Modified);
        QVERIFY(!w->windowTitle().contains(QStringLiteral("(更新)")));
        QCOMPARE(redo->text(), QStringLiteral("やり直し: 削除"));
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(View(*w)->topLevelItemCount(), 2);
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(View(*w)->topLevelItemCount(), 2);
        QVERIFY(w->Document().Modified);

        // Saved, the deletion is the clean state; undoing it leaves the list modified, and
        // undone to the file's own rows and saved again, the file is as it was.
        w->SaveFileTriggered();
        QVERIFY(!w->Document().Modified);
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w->Document().Modified);
        w->SaveFileTriggered();
        QCOMPARE(ReadBytes(list), saved);

        // Properties, renumbering the row past the others, is one step too.
        Select(*w, 0);
        OnModal<TPropertiesDialog>([](TPropertiesDialog* d) {
            d->numberEdit->setText(QStringLiteral("20"));
            d->okButton->click();
        });
        w->PropertiesTriggered();
        QCOMPARE(undo->text(), QStringLiteral("元に戻す: 番号の変更"));
        QCOMPARE(Row(*w, 2).No, QStringLiteral("   20"));
        undo->trigger();
        QCOMPARE(Row(*w, 0).No, QStringLiteral("    2"));
        QVERIFY(!w->Document().Modified);

        QVERIFY(redo->isEnabled());
        dialogs_.Names = {list};
        w->OpenFileTriggered();
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    }

    void propertiesByDoubleClick() {
        QDir(dir_->path()).mkpath(QStringLiteral("img"));
        WriteBitmap(Path(QStringLiteral("a.bmp")), 1);
        WriteBitmap(Path(QStringLiteral("img/b.bmp")), 2);
        auto w = Open(List("2 a.bmp\r\n7::-1:1000000 a.bmp\r\n12:-4:3:2147483647 a.bmp\r\n"));
        const QString bPath = Path(QStringLiteral("img/b.bmp"));
        OnModal<TPropertiesDialog>([this, bPath](TPropertiesDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("データのプロパティ"));
            QCOMPARE(d->numberEdit->text(), QStringLiteral("12"));
            QCOMPARE(d->FormerNumber, 12);
            QCOMPARE(d->offsetXEdit->text(), QStringLiteral("3"));
            QCOMPARE(d->offsetYEdit->text(), QStringLiteral("-4"));
            QCOMPARE(d->axisYEdit->text(), QStringLiteral("2147483647"));
            QCOMPARE(d->fileNameEdit->text(), Shown(Path(QStringLiteral("a.bmp"))));
            QVERIFY(d->okButton->isEnabled());
            d->SetPictureChooser([bPath](QWidget*, const QString& initial) {
                return initial.endsWith(QStringLiteral("a.bmp")) ? std::optional(bPath)
                                                                 : std::nullopt;
            });
            d->browseButton->click();
            QCOMPARE(d->fileNameEdit->text(), bPath);
            d->numberEdit->setText(QStringLiteral("1"));
            d->offsetXEdit->setText(QStringLiteral(" 0"));
            d->okButton->click();
        });
        QTreeWidget* view = View(*w);
        QTreeWidgetItem* row12 = view->topLevelItem(2);
        view->scrollToItem(row12);
        const QPoint at = view->visualItemRect(row12).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Row(*w, 0).No, QStringLiteral("    1"));
        QCOMPARE(Row(*w, 0).X, QString());
        QCOMPARE(Row(*w, 0).Y, QStringLiteral("-4"));
        QCOMPARE(Row(*w, 0).Axis, QString()); // 2147483647 is no Y axis
        QCOMPARE(Row(*w, 0).Name, QStringLiteral("img\\b.bmp"));
        QCOMPARE(SelectedIndex(*w), 0);
        QVERIFY(w->Document().Modified);

        // Texts longer than the fields' typing limits come back whole.
        Select(*w, 2);
        OnModal<TPropertiesDialog>([](TPropertiesDialog* d) {
            QCOMPARE(d->axisYEdit->text(), QStringLiteral("1000000"));
            d->okButton->click();
        });
        w->PropertiesTriggered();
        QCOMPARE(Row(*w, 2).No, QStringLiteral("    7"));
        QCOMPARE(Row(*w, 2).X, QStringLiteral("-1"));
        QCOMPARE(Row(*w, 2).Axis, QStringLiteral("1000000"));
    }

    void propertiesShowAStoredNumberOutsideTheModesRange() {
        WriteBitmap(Path(QStringLiteral("a.bmp")), 1);
        auto w = Open(List("70000 a.bmp\r\n"), 1);
        OnModal<TPropertiesDialog>([](TPropertiesDialog* d) {
            QCOMPARE(d->numberEdit->text(), QStringLiteral("70000"));
            QVERIFY(!d->okButton->isEnabled());
            d->numberEdit->setText(QStringLiteral("65534"));
            QVERIFY(d->okButton->isEnabled());
            d->numberEdit->setText(QStringLiteral("70000"));
            QVERIFY(!d->okButton->isEnabled());
            d->cancelButton->click();
        });
        w->PropertiesTriggered();
        QCOMPARE(Row(*w, 0).No, QStringLiteral("70000"));
        QVERIFY(!w->Document().Modified);
    }

    void folderDropNumbersAfterTheOnlyRow() {
        QDir(dir_->path()).mkpath(QStringLiteral("drop/sub"));
        for (const char* name : {"drop/b.bmp", "drop/a.BMP", "drop/a.bmp.bak", "drop/sub/c.bmp"})
            WriteBitmap(Path(QLatin1String(name)), 3);
        WriteBitmap(Path(QStringLiteral("zero.bmp")), 4);
        auto w = Open(List("0 zero.bmp\r\n"));
        OnModal<TBulkAddDialog>([](TBulkAddDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("画像一括追加"));
            QCOMPARE(d->Highest(), 2147483647);
            QCOMPARE(d->startNumberEdit->text(), QStringLiteral("1"));
            QCOMPARE(d->fileList->count(), 3);
            QCOMPARE(d->fileList->item(0)->text(), QStringLiteral("    1 drop\\a.BMP"));
            QCOMPARE(d->fileList->item(1)->text(), QStringLiteral("    2 drop\\b.bmp"));
            QCOMPARE(d->fileList->item(2)->text(), QStringLiteral("    3 drop\\sub\\c.bmp"));
            d->okButton->click();
        });
        w->DropFiles({Path(QStringLiteral("drop"))});
        QCOMPARE(View(*w)->topLevelItemCount(), 4);
        QCOMPARE(Row(*w, 1).Name, QStringLiteral("drop\\a.BMP"));
        QCOMPARE(Row(*w, 3).No, QStringLiteral("    3"));
        QCOMPARE(Row(*w, 3).Name, QStringLiteral("drop\\sub\\c.bmp"));
        QCOMPARE(SelectedIndex(*w), 1);
        QVERIFY(w->Document().Modified);
    }

    void dropRefusals() {
        for (int i = 0; i < 6; ++i)
            WriteBitmap(Path(QStringLiteral("f%1.bmp").arg(i)), 5);
        // Rows 0 to 250 leave just 251 to 255, five numbers for six files. The drop is refused as
        // a whole, not cut to five, and the list stays at 251 rows.
        auto w = Open(List(NumberedLines(0, 250)), 0);
        QStringList six;
        for (int i = 0; i < 6; ++i)
            six << Path(QStringLiteral("f%1.bmp").arg(i));
        w->DropFiles(six);
        QCOMPARE(messages_.LastText(), std::string("これ以上データを追加できません"));
        QDir(dir_->path()).mkpath(QStringLiteral("none"));
        WriteText(Path(QStringLiteral("none/a.bmp.bak")), "x");
        // Neither path brings a picture: the folder holds only a .bak file, and a list file is not
        // an image. The list is left untouched both times.
        w->DropFiles({Path(QStringLiteral("none")), Path(QStringLiteral("list.lst"))});
        QCOMPARE(messages_.LastText(), std::string("有効なファイルが一つもありませんでした"));
        QCOMPARE(View(*w)->topLevelItemCount(), 251);
        QVERIFY(!w->Document().Modified);
    }

    void bulkDialogRenumbersAndChecks() {
        TBulkAddDialog dialog(messages_);
        dialog.SetHighest(255);
        dialog.SetEntries({0, 1, 2, 5});
        dialog.SetFiles({{"a.bmp", 3}, {"img\\b.bmp", 4}, {"c.bmp", 6}});
        dialog.show();
        const auto numbers = [&dialog] {
            std::vector<int32_t> result;
            for (const TBulkAddDialog::TFile& file : dialog.Files())
                result.push_back(file.Number);
            return result;
        };
        dialog.startNumberEdit->setText(QStringLiteral("4"));
        QCOMPARE(numbers(), (std::vector<int32_t>{4, 6, 7}));
        QCOMPARE(dialog.fileList->item(2)->text(), QStringLiteral("    7 c.bmp"));
        dialog.startNumberEdit->clear();
        QVERIFY(!dialog.okButton->isEnabled());
        QCOMPARE(numbers(), (std::vector<int32_t>{4, 6, 7}));
        dialog.startNumberEdit->setText(QStringLiteral("0"));
        QVERIFY(dialog.okButton->isEnabled());
        QCOMPARE(numbers(), (std::vector<int32_t>{3, 4, 6}));

        dialog.SetEntries({});
        dialog.SetFiles({{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}});
        dialog.startNumberEdit->setText(QStringLiteral("254"));
        QCOMPARE(numbers(), (std::vector<int32_t>{254, 255, 0, 1}));

        const struct {
            const char *X, *Y, *Axis, *Error, *Focus;
        } cases[] = {
            {"abc", "", "", "Ｘオフセットを数値に変換できません。", "offsetXEdit"},
            {"", "-32769", "", "Ｙオフセットには-32768～32767までの数値を指定してください。",
             "offsetYEdit"},
            {"", "", "1.5", "Ｙ軸を数値に変換できません。", "axisYEdit"},
            {"1", "2", "99999", "", ""},
        };
        for (const auto& c : cases) {
            messages_.Log.clear();
            dialog.offsetXEdit->setText(QString::fromUtf8(c.X));
            dialog.offsetYEdit->setText(QString::fromUtf8(c.Y));
            dialog.axisYEdit->setText(QString::fromUtf8(c.Axis));
            dialog.okButton->click();
            QCOMPARE(messages_.LastText(), std::string(c.Error));
            if (*c.Error) QCOMPARE(FocusName(&dialog), QString::fromUtf8(c.Focus));
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A new user drops the sample's bitmaps on an empty window, gives common offsets, saves,
    // reopens and builds.
    void dropSampleSaveReopenBuild() {
        const QString art = Path(QStringLiteral("art"));
        CopySample(art.toStdString());
        QVERIFY(QFile::remove(art + QStringLiteral("/BMP1.LST"))); // the bitmaps only
        const int count = static_cast<int>(QDir(art).entryList(QDir::Files).size() +
                                           QDir(art + "/walk").entryList(QDir::Files).size());
        QVERIFY(count >= 2);

        auto w = Open(QString());
        OnModal<TBulkAddDialog>([count](TBulkAddDialog* d) {
            QCOMPARE(d->fileList->count(), count);
            d->offsetXEdit->setText(QStringLiteral("3"));
            d->offsetYEdit->setText(QStringLiteral("-4"));
            d->okButton->click();
        });
        w->DropFiles({art});
        QCOMPARE(View(*w)->topLevelItemCount(), count);
        // Absolute until saved, in list-file form ("\\tmp\\..." or "C:\\...").
        QVERIFY(
            Row(*w, 0).Name.startsWith(QString(art).replace(QLatin1Char('/'), QLatin1Char('\\'))));

        const QString list = art + QStringLiteral("/CHARS.lst");
        dialogs_.Names = {list};
        w->SaveFileTriggered();
        QVERIFY(!w->Document().Modified);
        const QByteArray saved = ReadBytes(list);
        QVERIFY2(saved.startsWith("  0:-4:3 "), saved.constData());
        QVERIFY(saved.contains(":-4:3 walk\\"));
        QVERIFY(!saved.contains(dir_->path().toUtf8()));
        w.reset();

        auto again = Open(list);
        QCOMPARE(View(*again)->topLevelItemCount(), count);
        for (int i = 0; i < count; ++i) {
            const TRowTexts row = Row(*again, i);
            QCOMPARE(row.No.trimmed().toInt(), i);
            QCOMPARE(row.X, QStringLiteral("3"));
            QCOMPARE(row.Y, QStringLiteral("-4"));
            QVERIFY(QFile::exists(art + QLatin1Char('/') +
                                  QString(row.Name).replace(QLatin1Char('\\'), QLatin1Char('/'))));
        }
        again.reset();

        QCOMPARE(RunVzi({"build", "--quiet", list.toStdString()}), 0);
        const TPatternReadResult read =
            ReadPatternFile((art + QStringLiteral("/PPATTERN.PPT")).toStdString());
        QCOMPARE(read.Error, std::string());
        QCOMPARE(static_cast<int>(read.File.Frames.size()), count);
        for (int i = 0; i < count; ++i) {
            const TReadFrame* frame = read.File.Find(i);
            QVERIFY(frame);
            QCOMPARE(frame->Frame.OffsetX, 3);
            QCOMPARE(frame->Frame.OffsetY, -4);
        }
    }
};

// Supplies a main function with a QApplication, which widgets need before any can be created. The
// moc include is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TEntryCommandTests)
#include "EntryCommandTests.moc"
