#pragma once

#include "platform/IntText.h"
#include "ui/main/MainTexts.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <string>

// The cell budget dock.
namespace BudgetTexts {

inline QString Caption() {
    return QCoreApplication::translate("BudgetTexts", "セル予算");
}
inline QString ToggleCaption() {
    return QCoreApplication::translate("BudgetTexts", "セル予算(&B)");
}
inline QString ToggleStatus() {
    return QCoreApplication::translate("BudgetTexts", "画像ごとのセル数と似たセルを表示します");
}
// Number, cells drawn, new cells, shared cells, file name.
inline QStringList Columns() {
    return {QStringLiteral("No"), QCoreApplication::translate("BudgetTexts", "描画"),
            QCoreApplication::translate("BudgetTexts", "新規"),
            QCoreApplication::translate("BudgetTexts", "共有"), MainTexts::FileNameColumn()};
}
inline QString ColumnsTip() {
    return QCoreApplication::translate(
        "BudgetTexts", "描画: 画像が使う異なるセルの数\n新規: それより前の画像が使って"
                       "いないセルの数\n共有: ほかの画像も使うセルの数");
}
inline QString NearTip() {
    return QCoreApplication::translate("BudgetTexts", "4 ドット以内の違いしかないセルのまとまり");
}
// With no list, or a list without entries.
inline QString NoEntries() {
    return QCoreApplication::translate(
        "BudgetTexts",
        "リストを開くか画像を追加すると、画像ごとのセル数と似たセルをここに表示します");
}
inline QString OutOfDate() {
    return QCoreApplication::translate("BudgetTexts", "古い内容です（数え直しています）");
}
inline std::string TotalOfLimit(uint32_t total, uint32_t limit) {
    return Format(
        QCoreApplication::translate("BudgetTexts", "%u / %u セル (%.1f %%)").toStdString().c_str(),
        total, limit, 100.0 * total / limit);
}
// Counts read through the translation's plural forms ("%n").
inline QString Total(int total) {
    return QCoreApplication::translate("BudgetTexts", "%n セル (制限なし)", "", total);
}
inline QString NearSummary(int groups, int saved) {
    return QCoreApplication::translate("BudgetTexts", "似たセル %n 組", "", groups) +
           QCoreApplication::translate("BudgetTexts", "、まとめると %n セル減ります", "", saved);
}
// The fitted build's cells, and whether the builds are fitted.
inline QString Fitted(int cells, bool on) {
    return on ? QCoreApplication::translate("BudgetTexts", "詰めて作成: %n セル", "", cells)
              : QCoreApplication::translate("BudgetTexts", "詰めると %n セル", "", cells);
}
inline QString FittedTip() {
    return QCoreApplication::translate(
        "BudgetTexts", "画像ごとに必要なセルが最も少なくなる位置で切り出したときのセル数");
}
inline QString FitButton() {
    return QCoreApplication::translate("BudgetTexts", "詰めて作成する");
}
// numbers: the entries that use the group's cells, comma-separated.
inline std::string NearGroup(size_t cells, uint32_t saved, const std::string& numbers) {
    return Format(QCoreApplication::translate("BudgetTexts", "%zu セル → 1 (-%u)  No %s")
                      .toStdString()
                      .c_str(),
                  cells, saved, numbers.c_str());
}

} // namespace BudgetTexts
