#pragma once

#include <lxcad0/distanceUnit.h>

#include <string>

namespace lxcad {
class cadDb_t;
}

namespace lxcad::importer {

// Reads one text DXF drawing into a new drawing model in metres.
class cadImporter_t {
public:
    cadImporter_t();
    ~cadImporter_t();
    cadImporter_t(const cadImporter_t&);
    cadImporter_t& operator=(const cadImporter_t&);

    // A new database owned by the caller, or null. An empty path returns null
    // and leaves errorText alone; otherwise errorText receives one line per
    // conversion problem, or the reason the drawing could not be read.
    lxcad::cadDb_t* import(const std::string& path, std::string& errorText, lxcad::distanceUnit_t unit) const;
};

}
