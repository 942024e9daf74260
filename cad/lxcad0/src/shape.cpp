/*
 * Implements what all shapes share: type, colour, line style, id and draw layer, kept in the shape
 * part of each derived record. A line style must come from the shape's own database, either by
 * pointer through validateReference or by name through lineStyleByName. canAttach adds the
 * line-style check to the entity's check. An id can be set only once the shape is in a database;
 * until then the object's address serves as its id.
 */
#include "shape_p.h"

#include <lxcad0/cadDb.h>
#include <lxcad0/lineStyle.h>

#include <QDebug>

#include <charconv>
#include <cstdint>

namespace lxcad {

shape_t::shape_t(shapeType_t type, private_t* record) : entity_t(record), d(record)
{
    // A type outside the range shapeBlockRef to shapeLeader ends the program.
    if (type < shapeBlockRef || type > shapeLeader)
        qFatal("Shape constructed with invalid type");
    d->type = type;
}

shape_t::~shape_t() = default;

shapeType_t shape_t::type() const { return d->type; }

bool shape_t::setId(const std::string& id)
{
    if (id.empty())
        return false;
    // An empty id is refused, and a shape outside a database takes no id, though id() still gives
    // the default.
    if (!database()) {
        qWarning("Shape does not belong to a database");
        return false;
    }
    // Reuses the string once it has been allocated.
    if (d->id)
        *d->id = id;
    else
        d->id = std::make_unique<std::string>(id);
    return true;
}

// A drawing's shapes seldom show their ids: the default one is written when
// first asked for. The object's address is unique among the shapes alive
// together; it is written as a stream writes a pointer ("0x" and lower-case
// hexadecimal).
const std::string& shape_t::id() const
{
    if (!d->id) {
        // Room for "0x" plus two hex digits per pointer byte; the string is built from the written
        // range, so no terminator is needed.
        char text[2 + 2 * sizeof(void*)] = {'0', 'x'};
        const auto end = std::to_chars(text + 2, text + sizeof text, reinterpret_cast<std::uintptr_t>(this), 16).ptr;
        d->id = std::make_unique<std::string>(text, end);
    }
    return *d->id;
}

bool shape_t::setDrawLayer(cadLayer_t* layer)
{
    // There is no check: any layer, null included, is stored and true is returned.
    d->drawLayer = layer;
    return true;
}

cadLayer_t* shape_t::drawLayer() const { return d->drawLayer; }
void shape_t::setColor(const color_t& color) { d->color = color; }
const color_t& shape_t::color() const { return d->color; }

bool shape_t::setLineStyle(const lineStyle_t* style)
{
    if (!validateReference(database(), style))
        return false;
    d->lineStyle = style;
    return true;
}

bool shape_t::setLineStyle(const std::string& name)
{
    const lineStyle_t* style = lineStyleByName(name, "Shape does not belong to a database");
    if (!style)
        return false;
    d->lineStyle = style;
    return true;
}

const lineStyle_t* shape_t::lineStyle() const { return d->lineStyle; }

bool shape_t::canAttach(const cadDb_t* db) const
{
    // The shape's current line style must also pass validateReference against db.
    if (!entity_t::canAttach(db)) {
        qDebug("Shape already belongs to a database");
        return false;
    }
    return validateReference(db, d->lineStyle);
}

}
