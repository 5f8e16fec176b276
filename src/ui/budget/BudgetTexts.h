#pragma once

#include "platform/IntText.h"
#include "ui/main/MainTexts.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <string>

// The cell budget dock.
namespace BudgetTexts {

inline QString Caption() {
    return QStringLiteral("セル予算");
}
inline QString ToggleCaption() {
    return QStringLiteral("セル予算(&B)");
}
inline QString ToggleStatus() {
    return QStringLiteral("画像ごとのセル数と似たセルを表示します");
}
// Number, cells drawn, new cells, shared cells, file name.
inline QStringList Columns() {
    return {QStringLiteral("No"), QStringLiteral("描画"), QStringLiteral("新規"),
            QStringLiteral("共有"), MainTexts::FileNameColumn()};
}
inline QString ColumnsTip() {
    return QStringLiteral("描画: 画像が使う異なるセルの数\n新規: それより前の画像が使って"
                          "いないセルの数\n共有: ほかの画像も使うセルの数");
}
inline QString NearTip() {
    return QStringLiteral("4 ドット以内の違いしかないセルのまとまり");
}
inline QString OutOfDate() {
    return QStringLiteral("古い内容です（数え直しています）");
}
inline std::string TotalOfLimit(uint32_t total, uint32_t limit) {
    return Format("%u / %u セル (%.1f %%)", total, limit, 100.0 * total / limit);
}
inline std::string Total(uint32_t total) {
    return Format("%u セル (制限なし)", total);
}
inline std::string NearSummary(size_t groups, uint32_t saved) {
    return Format("似たセル %zu 組、まとめると %u セル減ります", groups, saved);
}
// numbers: the entries that use the group's cells, comma-separated.
inline std::string NearGroup(size_t cells, uint32_t saved, const std::string& numbers) {
    return Format("%zu セル → 1 (-%u)  No %s", cells, saved, numbers.c_str());
}

} // namespace BudgetTexts
