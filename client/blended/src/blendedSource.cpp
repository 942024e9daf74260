/*
 * Holds a source's id and port; a change of port clears cached data, while an unchanged port
 * leaves it untouched.
 */
#include <vorn-message-blended1/blendedSource.h>

namespace vorn_common_qt {

blendedSource_t::blendedSource_t(unsigned sourceId, const blendedSourceConfig_t& config, QObject* parent)
    : QObject(parent), sourceId_(sourceId), portId_(config.port)
{
}

blendedSource_t::~blendedSource_t() = default;

void blendedSource_t::updateConfig(const blendedSourceConfig_t& config)
{
    if (config.port == portId_)
        return;
    portId_ = config.port;
    clearCache();
}

}
