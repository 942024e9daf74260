#pragma once
// tssGraphSet_t: the graphs of a TSS motion sensor, roll, pitch and heave in
// that order. The base owns and samples them; GUI thread only.

#include <vorn-common-qt-gui1/deviceGraphSet.h>

namespace vorn_common_qt_gui {

class tssGraphSet_t : public deviceGraphSet_t {
    Q_OBJECT
public:
    tssGraphSet_t();
    ~tssGraphSet_t() override;
};

}
