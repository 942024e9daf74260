/*
 * A named line style that is by block, by layer, solid, or a custom dash pattern, kept in a
 * drawing's line style table.
 */
#pragma once

#include <lxcad0/entity.h>

#include <string>
#include <vector>

namespace lxcad {

// A new database holds one style of each of the first three types; a layer refuses the by-block
// and by-layer ones.
enum lineStyleType_t : int { lineStyleByBlock = 0, lineStyleByLayer = 1, lineStyleSolid = 2, lineStyleCustom = 3 };

extern const std::string lineStyleByBlockName;   // "*BYBLOCK"
extern const std::string lineStyleByLayerName;   // "*BYLAYER"
extern const std::string lineStyleSolidName;     // "*SOLID"

class lineStyle_t : public entity_t {
public:
    lineStyle_t();
    ~lineStyle_t() override;

    bool setName(const std::string& name);
    const std::string& name() const;
    void setType(lineStyleType_t type);
    lineStyleType_t type() const;
    // Dash lengths, the shortest dash or gap being 1 and dots 0.
    void setCustomDashPattern(const std::vector<double>& pattern);
    const std::vector<double>& customDashPattern() const;

private:
    struct private_t;
    explicit lineStyle_t(private_t* record);
    private_t* d;
};

}
