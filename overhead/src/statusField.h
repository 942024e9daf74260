#pragma once
// A status field of the map panels: a named status line edit that takes no
// keyboard focus.

#include <hestrel-overhead1/statusLineEdit.h>

namespace hestrel::overhead {

inline statusLineEdit_t* makeStatusField(QWidget* parent, const char* objectName) {
    auto* field = new statusLineEdit_t(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

}
