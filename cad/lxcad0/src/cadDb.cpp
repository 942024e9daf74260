/*
 * Keeps a drawing's three name-indexed tables, of blocks, layers and line styles, and a flat list
 * of every shape added through them. One shared add routine accepts each table entry: it checks
 * for null, attachability, an empty name and a duplicate name, and then parents the entry to the
 * database. Composite entities report each new shape through shapeAdded, so the destructor can
 * free all shapes in one pass before it frees the tables.
 */
#include "compositeEntity_p.h"

#include <lxcad0/block.h>
#include <lxcad0/cadDb.h>
#include <lxcad0/cadLayer.h>
#include <lxcad0/lineStyle.h>
#include <lxcad0/shape.h>

#include <QDebug>

#include <map>

namespace lxcad {

namespace {

// One table: lookup by name plus the order of insertion.
template <class T>
struct table_t {
    // Sorted by case-sensitive name; for blocks and layers the keys stay valid, since they refuse
    // renaming once they are in a database.
    std::map<std::string, T*> byName;
    // The same entries in insertion order, for the public lists.
    std::vector<T*> ordered;

    T* find(const std::string& name) const
    {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }
    void deleteAll()
    {
        // Walks the map, not the list; each entry appears once in both.
        for (auto& [name, entry] : byName)
            delete entry;
    }
};

struct tableTexts_t {
    const char* nullPointer;
    const char* emptyName;
    // A printf format whose %s receives the duplicate name.
    const char* duplicate;
};

const tableTexts_t blockTexts{"Attempt to add null pointer to block table", "Cannot add block with empty name",
                              "Block with name %s already exists in table"};
const tableTexts_t layerTexts{"Attempt to add null pointer to layer table", "Cannot add layer with empty name",
                              "Layer with name %s already exists in table"};
const tableTexts_t styleTexts{"Attempt to add null pointer to line style table",
                              "Cannot add line style with empty name", "Linestyle with name %s already exists in table"};

}

struct cadDb_t::private_t : entity_t::private_t {
    table_t<block_t> blocks;
    table_t<cadLayer_t> layers;
    table_t<lineStyle_t> lineStyles;
    point_t refPoint, minBoundsPoint, maxBoundsPoint;
    std::vector<shape_t*> shapes;   // of all blocks and layers, in the order added

    template <class T>
    bool add(cadDb_t* db, table_t<T>& table, T* entry, const std::string& name, const tableTexts_t& texts)
    {
        // The checks run in this order, and nothing is stored unless all of them and setParent
        // succeed. For example, a second block named A warns "Block with name A already exists in
        // table", returns false and leaves the table unchanged.
        if (!entry) {
            qWarning("%s", texts.nullPointer);
            return false;
        }
        if (!entry->canAttach(db))
            return false;
        if (name.empty()) {
            qWarning("%s", texts.emptyName);
            return false;
        }
        if (table.byName.count(name)) {
            qWarning(texts.duplicate, name.c_str());
            return false;
        }
        if (!static_cast<entity_t*>(entry)->setParent(db))
            return false;
        table.byName.emplace(name, entry);
        table.ordered.push_back(entry);
        return true;
    }
};

cadDb_t::cadDb_t() : cadDb_t(new private_t) {}

cadDb_t::cadDb_t(private_t* record) : entity_t(record), d(record)
{
    // A database is its own parent; this must come before the default styles are added, because
    // adding attaches them to it.
    setParent(this);
    for (lineStyleType_t type : {lineStyleByBlock, lineStyleByLayer, lineStyleSolid}) {
        auto* style = new lineStyle_t;
        style->setType(type);
        addLineStyle(style);
    }
}

// A drawing's shapes go together, in the reverse of the order they were
// added (mostly that of their memory): layer by layer, a drawing that mixes
// its layers would be freed in jumps.
cadDb_t::~cadDb_t()
{
    // Emptying each block's and each layer's own shape list stops their destructors from deleting
    // the same shapes again from the flat list.
    for (block_t* b : d->blocks.ordered)
        b->compositeEntity_t::d->shapes.clear();
    for (cadLayer_t* l : d->layers.ordered)
        l->compositeEntity_t::d->shapes.clear();
    // The shapes go before the tables that hold the layers, blocks and styles they may point at.
    deleteShapes(d->shapes);
    d->blocks.deleteAll();
    d->layers.deleteAll();
    d->lineStyles.deleteAll();
}

// Called by compositeEntity_t::addShape for each accepted shape, so the flat list gains one entry
// per successful add.
void cadDb_t::shapeAdded(shape_t* shape) const { d->shapes.push_back(shape); }

bool cadDb_t::addBlock(block_t* block)
{
    // A null block is passed with an empty name, so the null warning comes first.
    return d->add(this, d->blocks, block, block ? block->name() : std::string(), blockTexts);
}

bool cadDb_t::addLayer(cadLayer_t* layer)
{
    return d->add(this, d->layers, layer, layer ? layer->name() : std::string(), layerTexts);
}

bool cadDb_t::addLineStyle(lineStyle_t* style)
{
    return d->add(this, d->lineStyles, style, style ? style->name() : std::string(), styleTexts);
}

block_t* cadDb_t::findBlock(const std::string& name) const { return d->blocks.find(name); }
cadLayer_t* cadDb_t::findLayer(const std::string& name) const { return d->layers.find(name); }
lineStyle_t* cadDb_t::findLineStyle(const std::string& name) const { return d->lineStyles.find(name); }

const std::vector<block_t*>& cadDb_t::blocks() const { return d->blocks.ordered; }
const std::vector<cadLayer_t*>& cadDb_t::layers() const { return d->layers.ordered; }
const std::vector<lineStyle_t*>& cadDb_t::lineStyles() const { return d->lineStyles.ordered; }

void cadDb_t::setRefPoint(const point_t& p) { d->refPoint = p; }
const point_t& cadDb_t::refPoint() const { return d->refPoint; }
void cadDb_t::setMinBoundsPoint(const point_t& p) { d->minBoundsPoint = p; }
const point_t& cadDb_t::minBoundsPoint() const { return d->minBoundsPoint; }
void cadDb_t::setMaxBoundsPoint(const point_t& p) { d->maxBoundsPoint = p; }
const point_t& cadDb_t::maxBoundsPoint() const { return d->maxBoundsPoint; }

}
