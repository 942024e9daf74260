#include "compositeEntity_p.h"

#include <lxcad0/cadDb.h>
#include <lxcad0/shape.h>

#include <QDebug>

namespace lxcad {

compositeEntity_t::compositeEntity_t() : compositeEntity_t(new private_t) {}
compositeEntity_t::compositeEntity_t(private_t* record) : entity_t(record), d(record) {}

compositeEntity_t::~compositeEntity_t() { deleteShapes(d->shapes); }

// A drawing's shapes are many and their memory is cold when the drawing goes:
// each shape is asked for a few shapes ahead of its deletion. A shape and its
// records were made together and mostly lie side by side.
void deleteShapes(const std::vector<shape_t*>& shapes)
{
    constexpr std::size_t ahead = 4;
    constexpr int lines = 6;   // of 64 bytes from the shape's start
    for (std::size_t i = shapes.size(); i-- > 0;) {
        if (i >= ahead)
            for (int line = 0; line < lines; ++line)
                __builtin_prefetch(reinterpret_cast<const char*>(shapes[i - ahead]) + 64 * line, 1);
        delete shapes[i];
    }
}

bool compositeEntity_t::setName(const std::string& name)
{
    if (name.empty()) {
        qWarning("Entity name cannot be empty");
        return false;
    }
    if (database()) {
        qWarning("Entity belongs to a database and cannot be renamed");
        return false;
    }
    d->name = name;
    return true;
}

const std::string& compositeEntity_t::name() const { return d->name; }

bool compositeEntity_t::addShape(shape_t* shape)
{
    const cadDb_t* db = database();
    if (!db) {
        qWarning("Entity must belong to a database before adding shapes");
        return false;
    }
    if (!shape) {
        qWarning("Attempt to add null pointer to composite entity");
        return false;
    }
    if (!shape->canAttach(db))
        return false;
    d->shapes.push_back(shape);
    db->shapeAdded(shape);
    static_cast<entity_t*>(shape)->setParent(this);
    return true;
}

const std::vector<shape_t*>& compositeEntity_t::shapes() const { return d->shapes; }

}
