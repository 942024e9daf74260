#pragma once

#include "dxfDrawing.h"
#include "extents.h"

#include <lxcad0/color.h>
#include <lxcad0/distanceUnit.h>
#include <lxcad0/point.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace lxcad {
class block_t;
class blockRef_t;
class cadLayer_t;
class lineStyle_t;
class cadDb_t;
class compositeEntity_t;
class shape_t;
class text_t;
}

namespace lxcad::importer {

// One conversion of a read drawing into a new model: tables first, then every
// block, then each block's shapes, then model space, so that a block reference
// finds its block wherever the block stands in the file. Model space can be
// converted entity by entity while the file is still being read.
class cadImporterImpl_t {
public:
    cadImporterImpl_t(const dxfDrawing_t& drawing, lxcad::distanceUnit_t unit);
    ~cadImporterImpl_t();

    // The tables, the blocks with their shapes and the model-space block.
    void beginModelSpace();
    // One entity of the ENTITIES section.
    void importModelEntity(const dxfEntity_t& e);
    // The extents; the model, owned by the caller.
    lxcad::cadDb_t* finish();
    std::string errorText() const { return errors_.str(); }

private:
    // Where an entity goes: a block (with the block's base point) or model space.
    struct owner_t {
        lxcad::block_t* block = nullptr;
        dxfPoint_t base;
    };
    using builder_t = lxcad::shape_t* (cadImporterImpl_t::*)(const dxfEntity_t&, const owner_t&);

    void importLineStyles();
    void importLayers();
    lxcad::cadLayer_t* addLayer(const dxfLayer_t& layer);
    lxcad::cadLayer_t* drawLayer(const std::string& name);
    lxcad::cadLayer_t* findOrAddLayer(const std::string& name);
    void importBlocks();
    void setExtents();
    void importEntities(const std::deque<dxfEntity_t>& entities, const owner_t& owner);
    void importEntity(const dxfEntity_t& e, const owner_t& owner);
    bool place(lxcad::shape_t* shape, const dxfEntity_t& e, const owner_t& owner);
    void placeOrDelete(lxcad::shape_t* shape, const dxfEntity_t& e, const owner_t& owner);

    lxcad::shape_t* buildArc(const dxfEntity_t& e, const owner_t& owner);
    lxcad::shape_t* buildCircle(const dxfEntity_t& e, const owner_t& owner);
    lxcad::shape_t* buildEllipse(const dxfEntity_t& e, const owner_t& owner);
    lxcad::shape_t* buildLine(const dxfEntity_t& e, const owner_t& owner);
    lxcad::shape_t* buildPolyline(const dxfEntity_t& e, const owner_t& owner);
    lxcad::shape_t* buildSolid(const dxfEntity_t& e, const owner_t& owner);
    lxcad::shape_t* buildText(const dxfEntity_t& e, const owner_t& owner);
    lxcad::shape_t* explodeMText(const dxfEntity_t& e, const owner_t& owner);
    lxcad::shape_t* explodeHatch(const dxfEntity_t& e, const owner_t& owner);
    lxcad::shape_t* buildLeader(const dxfEntity_t& e, const owner_t& owner);
    lxcad::shape_t* buildBlockRef(const dxfEntity_t& e, const owner_t& owner);
    // The block an insert names, or null after a message.
    lxcad::block_t* insertedBlock(const dxfEntity_t& e);

    lxcad::text_t* makeText(const dxfText_t& t, const owner_t& owner) const;
    lxcad::point_t toModel(const dxfPoint_t& p, const owner_t& owner) const;
    lxcad::color_t convertColor(int index, int color24) const;
    const lxcad::color_t& shapeColor(int index, int color24);
    // The model's style for a line type the file names, solid after a message when missing;
    // the messages are made only when needed.
    template <class notInFile_t, class notInModel_t>
    const lxcad::lineStyle_t* resolveLineStyle(const std::string& linetype, const notInFile_t& notInFile,
                                               const notInModel_t& notInModel);
    static std::string canonical(const std::map<std::string, std::string>& names, const std::string& name);

    const dxfDrawing_t& drawing_;
    double factor_ = 1.0;
    std::unique_ptr<lxcad::cadDb_t> db_;
    std::ostringstream errors_;
    // Upper-case name to the name the file's table spells, as DXF names are case-blind.
    std::map<std::string, std::string> linetypeNames_, layerNames_, blockNames_;
    // What a name the file writes came to, once found without a message: a
    // drawing names the same few layers, line types and blocks for every shape.
    template <class T>
    using found_t = std::unordered_map<std::string, T*, nameHash_t>;
    found_t<lxcad::cadLayer_t> foundLayers_;
    found_t<const lxcad::lineStyle_t> foundLineStyles_;
    found_t<lxcad::block_t> foundBlocks_;
    std::map<std::pair<int, int>, lxcad::color_t> shapeColors_;   // by colour index and true colour
    box_t placedExtents_;   // of the model-space shapes placed so far, block references aside
    angleTable_t angles_;
    std::unordered_map<const lxcad::compositeEntity_t*, std::vector<lxcad::blockRef_t*>> blockRefs_;   // in order
};

}
