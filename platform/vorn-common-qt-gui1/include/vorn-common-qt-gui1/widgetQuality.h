#pragma once

#include <QString>

namespace vorn_common_qt_gui {

// Quality grades of a displayed value; the texts double as style tags.
struct widgetQuality_t {
    static const QString goodString;
    static const QString warnString;
    static const QString badString;
};

}
