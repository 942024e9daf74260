/*
 * Fills the graph set with roll, pitch and heave graphs, in that order, through addSource.
 */
#include <vorn-gui-blended1/blendedGraphSet.h>

#include <vorn-common-qt-gui1/heaveGraph.h>
#include <vorn-common-qt-gui1/pitchGraph.h>
#include <vorn-common-qt-gui1/rollGraph.h>

namespace vorn_common_qt_gui {

blendedGraphSet_t::blendedGraphSet_t() {
    addSource(new rollGraph_t);
    addSource(new pitchGraph_t);
    addSource(new heaveGraph_t);
}

blendedGraphSet_t::~blendedGraphSet_t() = default;

}
