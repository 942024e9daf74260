/*
 * Turns a parsed DXF drawing into a new lxcad database. The constructor indexes the file's
 * linetype, layer and block names by their upper() form. beginModelSpace must run next: it creates
 * the database and adds line styles, layers and blocks in that order, because each later step
 * looks up what the earlier ones made. After that, importModelEntity converts each top-level
 * entity, and finish bounds the block references and the drawing and gives the database to the
 * caller. Every entity passes through importEntity, which picks a builder by type name, and place,
 * which sets layer, line style and colour and adds the shape to its block or layer. Problems are
 * gathered as lines in errors_.
 */
#include "cadImporterImpl.h"
#include "exploder.h"
#include "extents.h"

#include <lxcad0/block.h>
#include <lxcad0/blockRef.h>
#include <lxcad0/cadDb.h>
#include <lxcad0/cadLayer.h>
#include <lxcad0/ellipse.h>
#include <lxcad0/leader.h>
#include <lxcad0/lineStyle.h>
#include <lxcad0/polyline.h>
#include <lxcad0/text.h>

#include <dl_codes.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

namespace lxcad::importer {

namespace {

constexpr double usSurveyFoot = 0.3048006096012192;   // 1200/3937 m
constexpr double degree = M_PI / 180;
// Extent used when the model space has no bounds at all.
constexpr double unsetExtent = 1e20;
constexpr long maxExtentShapes = 10000000;   // shapes visited for all bounds of one drawing

// The importer's own copies of the model's predefined style names.
const std::string byBlockName = "*BYBLOCK";
const std::string byLayerName = "*BYLAYER";
const std::string solidName = "*SOLID";

// The name the model gives the drawing's own ByBlock, ByLayer and Continuous
// line types, or empty for any other line type.
std::string predefinedStyle(const std::string& linetype)
{
    const std::string u = upper(linetype);
    // Compared through upper(): a file spelling of "ByLayer", for example, maps to "*BYLAYER" if
    // upper() returns "BYLAYER" for it.
    return u == "BYBLOCK" ? byBlockName : u == "BYLAYER" ? byLayerName : u == "CONTINUOUS" ? solidName : std::string();
}

double reduceAngle(double a)
{
    // The result lies in [0, fullTurn).
    a = std::fmod(a, fullTurn);
    if (a < 0)
        a += fullTurn;
    // Adding fullTurn to a tiny negative remainder can round to exactly fullTurn, so it is taken
    // off once more.
    if (a >= fullTurn)
        a -= fullTurn;
    return a;
}

bool isModelSpace(const std::string& name)
{
    const std::string u = upper(name);
    return u == "*MODEL_SPACE" || u == "$MODEL_SPACE";
}

bool isPaperSpace(const std::string& name)
{
    const std::string u = upper(name);
    return u == "*PAPER_SPACE" || u == "$PAPER_SPACE";
}

}

// factor_ converts drawing units to metres: 0.3048006… for US survey feet, and 1 for any other
// unit, whose values are taken as metres.
cadImporterImpl_t::cadImporterImpl_t(const dxfDrawing_t& drawing, lxcad::distanceUnit_t unit)
    : drawing_(drawing), factor_(unit == lxcad::distanceUsSurveyFeet ? usSurveyFoot : 1.0)
{
    // Keyed by upper() form with the file's spelling as value; emplace keeps the first of two
    // spellings that differ only in case.
    for (const auto& l : drawing_.linetypes)
        linetypeNames_.emplace(upper(l.name), l.name);
    for (const auto& l : drawing_.layers)
        layerNames_.emplace(upper(l.name), l.name);
    for (const auto& b : drawing_.blocks)
        blockNames_.emplace(upper(b.name), b.name);
}

// For example, "walls" returns "Walls" when the file declares a layer "Walls"; a name that is not
// indexed comes back unchanged.
std::string cadImporterImpl_t::canonical(const std::map<std::string, std::string>& names, const std::string& name)
{
    auto it = names.find(upper(name));
    return it == names.end() ? name : it->second;
}

cadImporterImpl_t::~cadImporterImpl_t() = default;

template <class notInFile_t, class notInModel_t>
const lxcad::lineStyle_t* cadImporterImpl_t::resolveLineStyle(const std::string& linetype, const notInFile_t& notInFile,
                                                              const notInModel_t& notInModel)
{
    // The cache is keyed by the exact string the file used, so differently spelled uses of one
    // linetype are each resolved once.
    if (auto found = foundLineStyles_.find(linetype); found != foundLineStyles_.end())
        return found->second;
    bool inFile = true;
    std::string name = predefinedStyle(linetype);
    if (name.empty()) {
        auto it = linetypeNames_.find(upper(linetype));
        // A linetype the file never declares is reported through notInFile and replaced by the
        // solid style. It is not cached, so the message repeats for each use.
        if (it == linetypeNames_.end()) {
            errors_ << notInFile();
            inFile = false;
            name = solidName;
        } else {
            name = it->second;
        }
    }
    const lxcad::lineStyle_t* style = db_->findLineStyle(name);
    if (style) {
        // Only styles the file declares are cached; predefined names count as declared.
        if (inFile)
            foundLineStyles_.emplace(linetype, style);
        return style;
    }
    // A name the database lacks is reported every time it is met, and the solid style is looked up
    // in its place.
    errors_ << notInModel(name);
    return db_->findLineStyle(solidName);
}

void cadImporterImpl_t::beginModelSpace()
{
    // Layers need line styles and block contents need layers, styles and other blocks, so this
    // order is kept. importModelEntity and finish depend on db_ being set here.
    db_ = std::make_unique<lxcad::cadDb_t>();
    importLineStyles();
    importLayers();
    importBlocks();
}

void cadImporterImpl_t::importModelEntity(const dxfEntity_t& e)
{
    // An empty owner_t puts the shape in its layer, with no base point offset.
    if (!e.paperSpace)
        importEntity(e, owner_t{});
}

lxcad::cadDb_t* cadImporterImpl_t::finish()
{
    // Block references are bounded here, once every block is complete. release passes ownership to
    // the caller and leaves db_ empty.
    setExtents();
    return db_.release();
}

void cadImporterImpl_t::importLineStyles()
{
    for (const dxfLinetype_t& l : drawing_.linetypes) {
        // The three predefined line types are already in the model, so they are not added again.
        if (!predefinedStyle(l.name).empty())
            continue;
        auto* style = new lxcad::lineStyle_t;
        style->setName(l.name);
        // Dash lengths relative to the shortest dash or gap; dots stay 0.
        std::vector<double> pattern;
        double shortest = 0;
        // For example, the dashes {0.5, -0.25, 0, -0.25} give the magnitudes {0.5, 0.25, 0, 0.25}.
        // The shortest non-zero one is 0.25, so the pattern becomes {2, 1, 0, 1}.
        for (double dash : l.dashes) {
            pattern.push_back(std::fabs(dash));
            if (pattern.back() > 0 && (shortest == 0 || pattern.back() < shortest))
                shortest = pattern.back();
        }
        // If every dash is zero, or there are none, the pattern is stored without scaling.
        if (shortest > 0)
            for (double& p : pattern)
                p /= shortest;
        style->setCustomDashPattern(pattern);
        // On success the database keeps the style; on failure it is deleted here and shapes using
        // it fall back through resolveLineStyle.
        if (!db_->addLineStyle(style)) {
            errors_ << "Failed to add line style " << l.name << "\n";
            delete style;
        }
    }
}

void cadImporterImpl_t::importLayers()
{
    // A copy, so layer "0" can be added in front without touching the parsed drawing.
    std::vector<dxfLayer_t> layers = drawing_.layers;
    // Every drawing database holds layer "0", whether or not the file lists it.
    if (!layerNames_.count("0")) {
        dxfLayer_t zero;
        zero.name = "0";
        // The same defaults as for an undeclared layer in findOrAddLayer.
        zero.properties.color = 7;
        zero.properties.linetype = "CONTINUOUS";
        layers.insert(layers.begin(), zero);
        layerNames_.emplace("0", "0");
    }
    for (const dxfLayer_t& l : layers)
        addLayer(l);
}

lxcad::cadLayer_t* cadImporterImpl_t::addLayer(const dxfLayer_t& l)
{
    auto* layer = new lxcad::cadLayer_t;
    layer->setName(l.name);
    layer->setColor(convertColor(l.properties.color, l.properties.color24).customColor());
    // Flag bit 1, which DXF uses for a frozen layer, and the off state each hide the layer.
    layer->setVisible(!(l.flags & 1) && !l.off);
    layer->setLineStyle(resolveLineStyle(
        l.properties.linetype,
        [&] { return "Teigha did not return a linestyle for layer " + l.name + "; defaulting to solid\n"; },
        [&](const std::string& style) {
            return "Layer " + l.name + " default linestyle (" + style + ") not found in database; defaulting to solid\n";
        }));
    // A rejected layer is deleted and the caller gets null; place then reports the shape's layer
    // as missing.
    if (!db_->addLayer(layer)) {
        errors_ << "Failed to add layer " << l.name << "\n";
        delete layer;
        return nullptr;
    }
    return layer;
}

// A shape may name a layer that the LAYER table does not declare; DXF allows
// it, and CAD programs then make the layer with default properties.
lxcad::cadLayer_t* cadImporterImpl_t::drawLayer(const std::string& name)
{
    // The cache is keyed by the exact name in the entity. Failures are not cached, so they are
    // retried and reported for each shape.
    if (auto found = foundLayers_.find(name); found != foundLayers_.end())
        return found->second;
    lxcad::cadLayer_t* layer = findOrAddLayer(name);
    if (layer)
        foundLayers_.emplace(name, layer);
    return layer;
}

lxcad::cadLayer_t* cadImporterImpl_t::findOrAddLayer(const std::string& name)
{
    // An entity with no layer name goes to layer "0"; otherwise the file's declared spelling is
    // used when the upper() forms match.
    const std::string layerName = canonical(layerNames_, name.empty() ? std::string("0") : name);
    if (lxcad::cadLayer_t* layer = db_->findLayer(layerName))
        return layer;
    dxfLayer_t undeclared;
    undeclared.name = layerName;
    undeclared.properties.color = 7;
    undeclared.properties.linetype = "CONTINUOUS";
    lxcad::cadLayer_t* layer = addLayer(undeclared);
    // Registered so later spellings of the same name find this layer through canonical.
    if (layer)
        layerNames_.emplace(upper(layerName), layerName);
    return layer;
}

void cadImporterImpl_t::importBlocks()
{
    // Every block exists before any shape is built, so a reference to a block
    // that the file defines later still finds it.
    std::vector<std::pair<const dxfBlock_t*, owner_t>> added;
    std::vector<const dxfBlock_t*> modelSpace;
    // All blocks are added before any contents are read. Model and paper space records get no
    // block: the model space contents are read as top-level shapes, and paper space is skipped.
    for (const dxfBlock_t& b : drawing_.blocks) {
        if (isModelSpace(b.name)) {
            modelSpace.push_back(&b);
            continue;
        }
        if (isPaperSpace(b.name))
            continue;
        auto* block = new lxcad::block_t;
        block->setName(b.name);
        if (!db_->addBlock(block)) {
            errors_ << "Failed to add block " << b.name << "\n";
            delete block;
            continue;
        }
        // The pointer into drawing_.blocks stays valid because the parsed drawing is not changed
        // here.
        added.push_back({&b, owner_t{block, b.basePoint}});
    }
    // Block contents are relative to the block's base point; see toModel.
    for (const auto& [b, owner] : added)
        importEntities(b->entities, owner);
    for (const dxfBlock_t* b : modelSpace)
        importEntities(b->entities, owner_t{});
}

void cadImporterImpl_t::setExtents()
{
    // Block references once every block is complete, model space first: its
    // bounds place the drawing, should the budget run out on deep nesting.
    // Every other shape of model space was bounded as it was placed.
    long budget = maxExtentShapes;
    box_t model = placedExtents_;
    auto boundRefs = [&](const lxcad::compositeEntity_t* owner, box_t* into) {
        auto refs = blockRefs_.find(owner);
        if (refs == blockRefs_.end())
            return;
        for (lxcad::blockRef_t* ref : refs->second) {
            box_t box;
            // Every reference draws on one budget for the whole drawing, and the identity
            // transform gives bounds in the owner's coordinates. These stored bounds are what the
            // viewer's extentOf reads for a reference.
            addExtents(box, ref, affine_t(), budget, angles_);
            ref->setMinBoundsPoint({box.minX, box.minY});
            ref->setMaxBoundsPoint({box.maxX, box.maxY});
            if (into && !box.isEmpty()) {
                into->add(box.minX, box.minY);
                into->add(box.maxX, box.maxY);
            }
        }
    };
    // Layers come first so model space references are bounded while budget remains. Only they
    // widen the drawing's bounds.
    for (const lxcad::cadLayer_t* l : db_->layers())
        boundRefs(l, &model);
    // References inside blocks get their own bounds but do not add to the drawing's.
    for (const lxcad::block_t* b : db_->blocks())
        boundRefs(b, nullptr);
    // The box is inverted: with factor_ 1 it runs from 1e20 down to -1e20, so the reference point
    // below comes out at (0, 0).
    if (model.isEmpty())   // the unset extents, scaled as drawing units would be
        model = box_t{unsetExtent * factor_, unsetExtent * factor_, -unsetExtent * factor_, -unsetExtent * factor_};
    // The reference point is the centre of the bounds.
    db_->setRefPoint({(model.minX + model.maxX) * 0.5, (model.minY + model.maxY) * 0.5});
    db_->setMinBoundsPoint({model.minX, model.minY});
    db_->setMaxBoundsPoint({model.maxX, model.maxY});
}

void cadImporterImpl_t::importEntities(const std::deque<dxfEntity_t>& entities, const owner_t& owner)
{
    // Inside a block the paper space flag is ignored; at the top level paper space entities are
    // skipped.
    for (const dxfEntity_t& e : entities)
        if (owner.block || !e.paperSpace)
            importEntity(e, owner);
}

void cadImporterImpl_t::importEntity(const dxfEntity_t& e, const owner_t& owner)
{
    // A few names, looked up for every entity: compared in turn, lengths first.
    static constexpr std::pair<std::string_view, builder_t> builders[] = {
        {"ARC", &cadImporterImpl_t::buildArc},         {"CIRCLE", &cadImporterImpl_t::buildCircle},
        {"ELLIPSE", &cadImporterImpl_t::buildEllipse}, {"LINE", &cadImporterImpl_t::buildLine},
        {"LWPOLYLINE", &cadImporterImpl_t::buildPolyline}, {"POLYLINE", &cadImporterImpl_t::buildPolyline},
        {"SOLID", &cadImporterImpl_t::buildSolid},     {"TEXT", &cadImporterImpl_t::buildText},
        {"MTEXT", &cadImporterImpl_t::explodeMText},   {"HATCH", &cadImporterImpl_t::explodeHatch},
        {"LEADER", &cadImporterImpl_t::buildLeader},   {"INSERT", &cadImporterImpl_t::buildBlockRef},
    };
    // Attribute definitions are dropped silently, without an error line.
    if (e.type == "ATTDEF")
        return;
    const auto it = std::find_if(std::begin(builders), std::end(builders),
                                 [&](const auto& builder) { return builder.first == e.type; });
    // Polygon and polyface meshes and arrays of inserts are other kinds of entity.
    const bool otherKind = ((e.flags & (16 | 64)) && e.type == "POLYLINE") ||
                           ((e.columns > 1 || e.rows > 1) && e.type == "INSERT");
    // An entity that was not fully read is reported as unsupported, just like an unknown type.
    if (it == std::end(builders) || otherKind || !e.read) {
        errors_ << "Could not import shape of type " << e.type << " with id " << e.handle
                << "; the object type is not supported\n";
        return;
    }
    const builder_t build = it->second;
    lxcad::shape_t* shape = (this->*build)(e, owner);
    // The explode builders place their pieces themselves and return null, so they are recognised
    // by the builder and not by the null result.
    if (build == &cadImporterImpl_t::explodeMText || build == &cadImporterImpl_t::explodeHatch)
        return;   // exploded into pieces that are placed on their own
    if (!shape) {
        errors_ << "Failed to build shape of type " << e.type << " with id " << e.handle << "\n";
        return;
    }
    // The shape is deleted here because the owner did not take it.
    if (!place(shape, e, owner)) {
        errors_ << "Failed to add shape object of type " << e.type << " with id " << e.handle
                << "to CAD database\n";
        delete shape;
    }
}

bool cadImporterImpl_t::place(lxcad::shape_t* shape, const dxfEntity_t& e, const owner_t& owner)
{
    // Layer first, since ByLayer style and the holder both depend on it. A failure here adds the
    // shape nowhere.
    lxcad::cadLayer_t* layer = drawLayer(e.properties.layer);
    if (!layer) {
        errors_ << "Shape ID " << e.handle << ": The draw layer " << e.properties.layer
                << " was not found in the CAD database\n";
        return false;
    }
    shape->setDrawLayer(layer);

    shape->setLineStyle(resolveLineStyle(
        e.properties.linetype,
        [&] { return "Shape ID " + e.handle + ": Teigha did not return a linestyle for this shape; defaulting to solid\n"; },
        [&](const std::string& style) {
            return "Shape ID " + e.handle + ": Default linestyle is set to " + style +
                   ", which was not found in the CAD database; defaulting to solid\n";
        }));
    shape->setColor(shapeColor(e.properties.color, e.properties.color24));
    // A block shape goes into its block and a top-level shape into its layer.
    lxcad::compositeEntity_t* holder = owner.block ? static_cast<lxcad::compositeEntity_t*>(owner.block) : layer;
    if (!holder->addShape(shape))
        return false;
    // Bounded now, while the shape is at hand; block references once their blocks are whole.
    if (shape->type() == lxcad::shapeBlockRef) {
        blockRefs_[holder].push_back(static_cast<lxcad::blockRef_t*>(shape));
    } else if (!owner.block) {
        // Only top-level shapes enter placedExtents_; block contents count later through their
        // references in setExtents.
        long unused = 0;   // a shape other than a block reference visits nothing below it
        addExtents(placedExtents_, shape, affine_t(), unused, angles_);
    }
    return true;
}

void cadImporterImpl_t::placeOrDelete(lxcad::shape_t* shape, const dxfEntity_t& e, const owner_t& owner)
{
    if (!place(shape, e, owner))
        delete shape;
}

const lxcad::color_t& cadImporterImpl_t::shapeColor(int index, int color24)
{
    // Shapes share a few colours: each is converted once.
    auto found = shapeColors_.find({index, color24});
    if (found == shapeColors_.end())
        found = shapeColors_.emplace(std::pair{index, color24}, convertColor(index, color24)).first;
    return found->second;
}

lxcad::color_t cadImporterImpl_t::convertColor(int index, int color24) const
{
    lxcad::color_t color;
    // In DXF, 256 means ByLayer and 0 means ByBlock, whatever the true colour says.
    if (index == 256) {
        color.setMode(lxcad::colorByLayer);
    } else if (index == 0) {
        color.setMode(lxcad::colorByBlock);
    } else if (color24 >= 0) {
        // A true colour of 0 or more wins over the index; for example, 0x336699 gives red 51,
        // green 102 and blue 153.
        color.setCustomColor(QColor((color24 >> 16) & 0xFF, (color24 >> 8) & 0xFF, color24 & 0xFF, 255));
    } else {
        // abs accepts the negative index that DXF gives an off layer. The clamp keeps any index
        // within the colour table.
        const int i = std::clamp(std::abs(index), 1, 255);
        color.setCustomColor(QColor::fromRgbF(float(dxfColors[i][0]), float(dxfColors[i][1]), float(dxfColors[i][2])));
    }
    return color;
}

// For example, with base point (10, 5), the point (12, 6) becomes (2, 1) before scale(factor_).
// Only x and y are kept.
lxcad::point_t cadImporterImpl_t::toModel(const dxfPoint_t& p, const owner_t& owner) const
{
    // Block shapes are kept relative to the block's base point, where an insertion places it.
    return point_t(p.x - owner.base.x, p.y - owner.base.y).scale(factor_);
}

lxcad::shape_t* cadImporterImpl_t::buildArc(const dxfEntity_t& e, const owner_t& owner)
{
    auto* arc = new lxcad::ellipse_t;
    arc->setCenter(toModel(e.center, owner));
    arc->setRadius(e.radius * factor_);
    // The file gives degrees; they are stored in radians within [0, fullTurn).
    arc->setStartAngle(reduceAngle(e.angle1 * degree));
    arc->setEndAngle(reduceAngle(e.angle2 * degree));
    return arc;
}

lxcad::shape_t* cadImporterImpl_t::buildCircle(const dxfEntity_t& e, const owner_t& owner)
{
    auto* circle = new lxcad::ellipse_t;
    circle->setCenter(toModel(e.center, owner));
    circle->setRadius(e.radius * factor_);
    return circle;
}

lxcad::shape_t* cadImporterImpl_t::buildEllipse(const dxfEntity_t& e, const owner_t& owner)
{
    auto* ellipse = new lxcad::ellipse_t;
    ellipse->setCenter(toModel(e.center, owner));
    const double major = e.radius;
    // e.radius is taken as the major radius; the minor radius is that times the ratio.
    ellipse->setRadius(major * factor_, major * e.ratio * factor_);
    // The rotation comes from the cosine of the major axis direction, and the sign of y picks its
    // side. For example, the axis (0, -3) with radius 3 gives acos(0) = π/2, then -π/2.
    const double rotation = major > 0 ? std::acos(std::clamp(e.majorAxis.x / major, -1.0, 1.0)) : 0.0;
    ellipse->setRotation(e.majorAxis.y < 0 ? -rotation : rotation);
    const double span = std::fmod(e.angle2 - e.angle1, fullTurn);
    // A span of zero or one full turn, within 1e-12, leaves the angles unset, which is taken as a
    // whole ellipse.
    if (std::fabs(span) > 1e-12 && std::fabs(std::fabs(span) - fullTurn) > 1e-12) {
        // The file gives parameters; the model keeps angles from the major axis.
        auto angle = [&](double p) { return std::atan2(e.ratio * std::sin(p), std::cos(p)); };
        // For example, with ratio 0.5 the parameter π/4 becomes atan(0.5), about 26.6 degrees. The
        // viewer's conversion turns this back into 45 degrees.
        ellipse->setStartAngle(reduceAngle(angle(e.angle1)));
        ellipse->setEndAngle(reduceAngle(angle(e.angle2)));
    }
    return ellipse;
}

lxcad::shape_t* cadImporterImpl_t::buildLine(const dxfEntity_t& e, const owner_t& owner)
{
    auto* line = new lxcad::polyline_t;
    // Lines, polylines and solids all take their points from e.points.
    line->points().reserve(e.points.size());
    for (const dxfPoint_t& p : e.points)
        line->points().push_back(toModel(p, owner));
    return line;
}

lxcad::shape_t* cadImporterImpl_t::buildPolyline(const dxfEntity_t& e, const owner_t& owner)
{
    auto* line = static_cast<lxcad::polyline_t*>(buildLine(e, owner));
    // Bit 1 of the polyline flags closes it.
    line->setClosed(e.flags & 1);
    return line;
}

lxcad::shape_t* cadImporterImpl_t::buildSolid(const dxfEntity_t& e, const owner_t& owner)
{
    auto* solid = static_cast<lxcad::polyline_t*>(buildLine(e, owner));
    // A three-point solid is a triangle and needs no swap.
    if (solid->points().size() == 4)
        std::swap(solid->points()[2], solid->points()[3]);   // corner order to outline order
    solid->setClosed(true);
    solid->setFilled(true);
    return solid;
}

lxcad::text_t* cadImporterImpl_t::makeText(const dxfText_t& t, const owner_t& owner) const
{
    auto* text = new lxcad::text_t;
    text->setRefPoint(toModel(t.position, owner));
    text->setHeight(t.height * factor_);
    text->setWidthScale(t.widthScale);
    text->setRotation(t.rotation);
    text->setText(t.text);
    // A style the file does not define leaves the text's default font, and the viewer then uses
    // the application font.
    auto style = drawing_.styles.find(upper(t.style));
    if (style != drawing_.styles.end())
        text->setFont(lxcad::font_t(style->second.typeface, style->second.bold, style->second.italic));
    return text;
}

lxcad::shape_t* cadImporterImpl_t::buildText(const dxfEntity_t& e, const owner_t& owner)
{
    return makeText(e.text, owner);
}

lxcad::shape_t* cadImporterImpl_t::explodeMText(const dxfEntity_t& e, const owner_t& owner)
{
    // Each piece takes the MText entity's layer, style and colour. A piece that cannot be placed
    // is deleted and not reported.
    for (const dxfText_t& piece : importer::explodeMText(e))
        placeOrDelete(makeText(piece, owner), e, owner);
    return nullptr;
}

lxcad::shape_t* cadImporterImpl_t::explodeHatch(const dxfEntity_t& e, const owner_t& owner)
{
    for (const hatchPiece_t& piece : importer::explodeHatch(e)) {
        auto* line = new lxcad::polyline_t;
        for (const dxfPoint_t& p : piece.points)
            line->points().push_back(toModel(p, owner));
        // Only filled pieces are reordered and closed; the others stay open polylines.
        if (piece.filled) {   // a solid's corners, in outline order as for solids
            std::swap(line->points()[2], line->points()[3]);
            line->setClosed(true);
            line->setFilled(true);
        }
        placeOrDelete(line, e, owner);
    }
    return nullptr;
}

lxcad::shape_t* cadImporterImpl_t::buildLeader(const dxfEntity_t& e, const owner_t& owner)
{
    auto* leader = new lxcad::leader_t;
    for (const dxfPoint_t& p : e.points)
        leader->points().push_back(toModel(p, owner));
    // Any non-zero flag counts as set, and only path type 1 counts as splined.
    leader->setHasArrowHead(e.arrowHead != 0);
    leader->setHasHookLine(e.hookLine != 0);
    leader->setIsSplined(e.pathType == 1);
    leader->setAnnotationType(lxcad::leader_t::annotationType_t(e.annotation));
    leader->setScale(e.dimScale);
    return leader;
}

lxcad::block_t* cadImporterImpl_t::insertedBlock(const dxfEntity_t& e)
{
    // The cache is keyed by the name as written in the entity. Failures are not cached, so each
    // such reference reports again.
    if (auto found = foundBlocks_.find(e.blockName); found != foundBlocks_.end())
        return found->second;
    if (!blockNames_.count(upper(e.blockName))) {
        errors_ << "Shape ID " << e.handle << ": Teigha did not return a block for this block reference\n";
        return nullptr;
    }
    const std::string name = canonical(blockNames_, e.blockName);
    lxcad::block_t* block = db_->findBlock(name);
    // A name that matches only the model or paper space record ends here, because importBlocks
    // adds no block for those, and so does a block the database rejected.
    if (!block) {
        errors_ << "Shape ID " << e.handle << ": This block reference is set to block with name " << name
                << ", which was not found in the CAD database\n";
        return nullptr;
    }
    foundBlocks_.emplace(e.blockName, block);
    return block;
}

lxcad::shape_t* cadImporterImpl_t::buildBlockRef(const dxfEntity_t& e, const owner_t& owner)
{
    lxcad::block_t* block = insertedBlock(e);
    if (!block)
        return nullptr;
    auto* ref = new lxcad::blockRef_t;
    ref->setBlock(block);
    ref->setRefPoint(toModel(e.center, owner));
    // Scales are ratios, so factor_ does not apply to them, unlike the insertion point.
    ref->setXScale(e.xScale);
    ref->setYScale(e.yScale);
    // The file gives degrees; the viewer's drawBlockRef rotates in radians.
    ref->setRotation(e.rotation * degree);
    // The attribute texts join the owner before the reference itself.
    for (const dxfText_t& attribute : e.attributes)
        placeOrDelete(makeText(attribute, owner), e, owner);
    return ref;
}

}
