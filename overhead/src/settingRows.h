#pragma once
// The rows of the overhead settings pages: a title, the value in force in
// bold (starting as "--"), and the editor for the new value.

#include <vorn-common-qt1/displayStrings.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace hestrel::overhead {

inline QString yesNoText(bool value) { return value ? vorn_common_qt::YesString : vorn_common_qt::NoString; }

inline QLabel* makeValueLabel(QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(QStringLiteral("--"), parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(alignment);
    return label;
}

inline QComboBox* makeCombo(QWidget* parent, const QStringList& items, const char* objectName) {
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    combo->setObjectName(QString::fromLatin1(objectName));
    return combo;
}

inline QComboBox* makeNoYesCombo(QWidget* parent, const char* objectName) {
    return makeCombo(parent, {vorn_common_qt::NoString, vorn_common_qt::YesString}, objectName);
}

// Appends a row below the grid's last one.
inline void addSettingRow(QGridLayout* grid, const QString& title, QLabel* value, QWidget* editor) {
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(title), row, 0, Qt::AlignLeft);
    grid->addWidget(value, row, 1);
    grid->addWidget(editor, row, 2);
}

}
