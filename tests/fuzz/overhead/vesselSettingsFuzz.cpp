// Any bytes read as a settings file and loaded as a vessel's settings, offsets
// and bearing lines: no crash, one boundary offset per outline point, the
// datum offset first and alone with its flag, offset names unique.
#include <hestrel-overhead1/bearingLineManager.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/vesselSettings.h>

#include <lxconfig4/config.h>

#include <QSet>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace hestrel::overhead;
    lxconfig::config_t cfg;
    cfg.fromText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string prefix = "vessel_primary_vessel_";

    vesselSettings_t settings;
    settings.loadSettings(prefix, cfg);
    if (size_t(settings.shipPoints().size()) != settings.shipBoundaries().size())
        std::abort();

    QObject vessel;
    auto* offsets = new offsetManager_t(&vessel);
    auto* lines = new bearingLineManager_t(&vessel);
    offsets->loadOffsets(prefix, cfg);
    QSet<QString> names;
    for (size_t i = 0; i < offsets->offsets().size(); ++i) {
        const offset_t* o = offsets->offsets()[i];
        if ((i == 0) != o->datumOffset() || names.contains(o->name()))
            std::abort();
        names.insert(o->name());
    }
    lines->loadBearingLines(prefix, cfg);
    for (const bearingLine_t* l : lines->bearingLines())
        if (l->pointName().isEmpty() || l->offsetName().isEmpty())
            std::abort();
    return 0;
}
