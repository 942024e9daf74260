// Every sensor plug-in loads through the engine's loader and publishes the
// device information of its kind.
#include "driverHarness.h"
#include "kindTable.h"

#include <vorn/deviceFactory.h>

namespace {
TEST(SensorPlugins, LoadWithTheirDeviceInformation)
{
    const char* libraries[] = {"ais_driver", "tss_driver", "emAttitudeInput_driver", "wind_driver",
                               "lbl_driver", "usbl_driver", "depth_driver", "fanbeam_driver"};
    for (const char* library : libraries) {
        SCOPED_TRACE(library);
        LOAD_DRIVER(h, library);
        const vorn::deviceInfo_t& info = h.device().deviceInfo();
        expectMatchesKindTable(info);
        ownedList_t out;
        h.device().init(out.list);
        h.device().query(out.list);
        EXPECT_LE(out.list.size(), 1u);
    }
}
}
