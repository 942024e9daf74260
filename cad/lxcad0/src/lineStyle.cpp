/*
 * Keeps a line style's name, type and custom dash pattern. The three predefined types carry fixed
 * names that start with '*', which setName refuses, so a custom name can never equal one of them.
 * setType switches between the fixed names and custom names.
 */
#include "entity_p.h"

#include <lxcad0/lineStyle.h>

#include <QDebug>

namespace lxcad {

// Reserved names for the predefined types, assigned only by setType.
const std::string lineStyleByBlockName = std::string("*") + "BYBLOCK";
const std::string lineStyleByLayerName = std::string("*") + "BYLAYER";
const std::string lineStyleSolidName = std::string("*") + "SOLID";

struct lineStyle_t::private_t : entity_t::private_t {
    std::string name;
    lineStyleType_t type = lineStyleCustom;
    std::vector<double> pattern;
};

lineStyle_t::lineStyle_t() : lineStyle_t(new private_t) {}
lineStyle_t::lineStyle_t(private_t* record) : entity_t(record), d(record) {}
lineStyle_t::~lineStyle_t() = default;

bool lineStyle_t::setName(const std::string& name)
{
    // Only a custom style can be renamed, and the new name must be non-empty and must not start
    // with '*'.
    if (d->type != lineStyleCustom) {
        qWarning("Cannot rename predefined line style");
        return false;
    }
    if (name.empty()) {
        qWarning("Line style name cannot be empty");
        return false;
    }
    if (name[0] == '*') {
        qWarning("Name %s starts with reserved character '*'", name.c_str());
        return false;
    }
    d->name = name;
    return true;
}

const std::string& lineStyle_t::name() const { return d->name; }
lineStyleType_t lineStyle_t::type() const { return d->type; }

void lineStyle_t::setType(lineStyleType_t type)
{
    // Setting the current type again leaves the name and the pattern unchanged.
    if (type == d->type)
        return;
    d->type = type;
    // Switching to a predefined type replaces the name but keeps any dash pattern.
    switch (type) {
    case lineStyleByBlock: d->name = lineStyleByBlockName; break;
    case lineStyleByLayer: d->name = lineStyleByLayerName; break;
    case lineStyleSolid: d->name = lineStyleSolidName; break;
    // Going back to custom clears the pattern and drops a leading '*', so a style set to solid and
    // then to custom is named "SOLID".
    case lineStyleCustom:
        d->pattern.clear();
        if (!d->name.empty() && d->name[0] == '*')
            d->name.erase(0, 1);
        break;
    }
}

void lineStyle_t::setCustomDashPattern(const std::vector<double>& pattern) { d->pattern = pattern; }
const std::vector<double>& lineStyle_t::customDashPattern() const { return d->pattern; }

}
