#pragma once

#include <vorn-common-qt-gui1/deviceGraphSet.h>

namespace vorn_common_qt_gui {

// The blended device's graphs: roll, pitch and heave, in that order.
class blendedGraphSet_t : public deviceGraphSet_t {
    Q_OBJECT
public:
    blendedGraphSet_t();
    ~blendedGraphSet_t() override;
};

}
