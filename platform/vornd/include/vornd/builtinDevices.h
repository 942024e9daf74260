#pragma once
// The two device kinds the engine host carries itself rather than as
// plug-ins: the NMEA GNSS receiver "rovan" and the simulator "sim". Their
// factories live as long as the program.

#include <vorn/deviceFactory.h>

#include <vector>

namespace vornd {

std::vector<vorn::deviceFactory_t*> builtinFactories();

}
