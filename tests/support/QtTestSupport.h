#pragma once

#include "ui/main/QtServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

// File dialogs answered from a script: each call takes the next name; an empty name, or an
// empty script, cancels the dialog.
class TScriptedDialogs : public TFileDialogs {
  public:
    std::optional<QString> OpenFileName(QWidget*, const QString& title, const QString&) override {
        Titles << title;
        return Take();
    }
    std::optional<QString> SaveFileName(QWidget*, const QString& title, const QString&) override {
        Titles << title;
        return Take();
    }
    std::deque<QString> Names;
    QStringList Titles;

  private:
    std::optional<QString> Take() {
        if (Names.empty()) return std::nullopt;
        const QString name = Names.front();
        Names.pop_front();
        if (name.isEmpty()) return std::nullopt;
        return name;
    }
};

// A file's name as the windows show and keep it: with the system's own separators.
inline QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

inline void WriteText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Runs the check on the next modal dialog of type T once it is shown; a dialog the check left
// open is rejected, so a failed check cannot hang the test.
template <typename T> void OnModal(std::function<void(T*)> check) {
    QTimer::singleShot(0, [check] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog) {
            OnModal<T>(check);
            return;
        }
        const QPointer<T> guard(dialog);
        check(dialog);
        if (guard && guard->isVisible()) guard->reject();
    });
}
