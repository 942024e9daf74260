// Any bytes read as a line of a project's geodetic definitions: no crash, and
// a line that reads gives a complete, finite record.
#include <lxgeodesy1/geodesyStore.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lxgeodesy::definitionLine_t line;
    bool ok = lxgeodesy::parseDefinitionLine(std::string_view(reinterpret_cast<const char*>(data), size), line);
    if (ok != (line.kind != lxgeodesy::definitionLine_t::none)) std::abort();
    if (line.kind == lxgeodesy::definitionLine_t::datum &&
        (line.datumConfig.name.empty() || !std::isfinite(line.datumConfig.dx) || !std::isfinite(line.datumConfig.ds)))
        std::abort();
    if (line.kind == lxgeodesy::definitionLine_t::zone &&
        (line.zoneConfig.name.empty() || !(line.zoneConfig.scale > 0) || !(line.zoneConfig.west < line.zoneConfig.east)))
        std::abort();
    return 0;
}
