/*
 * Registers the roll, pitch and heave graphs with the base graph set, in that order, under a fixed
 * object name.
 */
#include <vorn-gui-tss1/tssGraphSet.h>

#include <vorn-common-qt-gui1/heaveGraph.h>
#include <vorn-common-qt-gui1/pitchGraph.h>
#include <vorn-common-qt-gui1/rollGraph.h>

namespace vorn_common_qt_gui {

tssGraphSet_t::tssGraphSet_t()
{
    setObjectName(QStringLiteral("tssGraphSet"));
    addSource(new rollGraph_t);
    addSource(new pitchGraph_t);
    addSource(new heaveGraph_t);
}

tssGraphSet_t::~tssGraphSet_t() = default;

}
