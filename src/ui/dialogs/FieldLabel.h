#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

// The right-aligned caption of an entry field, whose mnemonic moves the focus to the field.
inline QLabel* MakeFieldLabel(QWidget* parent, const char* name, const QString& text,
                              QWidget* field) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    return label;
}
