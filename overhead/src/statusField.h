#pragma once
// A read-only bold status field for the map panels, on the console's
// truncating line edit.

#include <hestrel1/truncatedLineEdit.h>

namespace hestrel::overhead {

inline hestrel::truncatedLineEdit_t* makeStatusField(QWidget* parent, const char* objectName) {
    auto* field = new hestrel::truncatedLineEdit_t(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    QFont font = field->font();
    font.setBold(true);
    field->setFont(font);
    return field;
}

}
