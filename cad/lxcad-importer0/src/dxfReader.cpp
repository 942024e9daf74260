#include "dxfReader.h"

#include <dl_dxf.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace lxcad::importer {

namespace {

using namespace std::string_view_literals;

bool isSubEntity(std::string_view name) { return name == "VERTEX"sv || name == "SEQEND"sv || name == "ATTRIB"sv; }

// AutoCAD keeps a true-type style's bold and italic in its extended data.
constexpr long styleItalicFlag = 0x1000000;
constexpr long styleBoldFlag = 0x2000000;

// A group value as a number whatever the C locale says about decimal points.
double number(const std::string& value)
{
    double v = 0;
    const std::size_t start = value.find_first_not_of(" \t");
    if (start != std::string::npos)
        std::from_chars(value.data() + start, value.data() + value.size(), v);
    return v;
}

// DWG files begin with their version, "AC1015" and the like.
bool looksLikeDwg(const std::string& head)
{
    return head.size() >= 6 && head.compare(0, 2, "AC") == 0 && std::isdigit(static_cast<unsigned char>(head[2]));
}

// Thrown from a group that would make dxflib allocate without bound; it ends the read.
struct damagedDrawing_t {
    std::string reason;
};

// Thrown when the drawing cannot be handed over as it is read; it ends the read.
struct streamRefused_t {};

constexpr std::size_t readBlock = 64 * 1024;

constexpr char standInStart = '\x01', standInEnd = '\x02';

// A handle as upper() writes it, into the room the entity's handle already
// has; a handle is hexadecimal and mostly written upper-case already, so few
// of its characters need the locale's case mapping.
void setHandle(dxfEntity_t& e, const std::string& value)
{
    e.handle = value;
    for (char& c : e.handle) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || u >= 0x80)
            c = char(std::toupper(u));
    }
}

// The number of a handle, as strtoull reads it: a handle of hexadecimal digits
// alone is read without strtoull's locale and sign handling.
unsigned long long handleNumber(const std::string& handle)
{
    unsigned long long n = 0;
    const char* end = handle.data() + handle.size();
    if (handle.size() <= 2 * sizeof n) {
        const auto [stop, ec] = std::from_chars(handle.data(), end, n, 16);
        if (ec == std::errc() && stop == end)
            return n;
    }
    return std::strtoull(handle.c_str(), nullptr, 16);
}

std::string hexHandle(unsigned long long n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llX", n);
    return text;
}

// dxflib sizes its arrays by these counts before it reads the items. Every
// record is looked up here, and every group of a record that has counts: a
// few names and codes, compared in turn.
const std::pair<std::string_view, countCodes_t> countCodes[] = {
    {"LWPOLYLINE", {90}}, {"LEADER", {76}}, {"SPLINE", {72, 73, 74}},
    {"HATCH", {91, 93, 95, 96, 97, 98}}, {"LTYPE", {73}},
};

const countCodes_t* countCodesOf(std::string_view record)
{
    for (const auto& [name, codes] : countCodes)
        if (name == record)
            return &codes;
    return nullptr;
}

}

void dxfReader_t::streamModelSpace(std::function<void()> begin, std::function<void(const dxfEntity_t&)> entity)
{
    streamBegin_ = std::move(begin);
    streamEntity_ = std::move(entity);
}

bool dxfReader_t::read(const std::string& path, dxfDrawing_t& drawing, std::string& error)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
    if (!file) {
        error = std::string("the file cannot be opened (") + std::strerror(errno) + ")";
        return false;
    }
    // dxflib reads a line at a time: the file is read in large blocks under it.
    std::setvbuf(file.get(), nullptr, _IOFBF, readBlock);
    // A read error (a folder, a failing disk) is no end of file: dxflib would
    // ask for the next line for ever, so every read is checked.
    auto readFailed = [&] {
        if (!std::ferror(file.get()))
            return false;
        error = std::string("the file cannot be read (") + std::strerror(errno) + ")";
        return true;
    };
    std::string head(32, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    if (readFailed())
        return false;
    if (looksLikeDwg(head)) {
        error = "DWG drawings cannot be read; save the drawing as a text (ASCII) DXF file";
        return false;
    }
    if (head.compare(0, 18, "AutoCAD Binary DXF") == 0) {
        error = "binary DXF drawings cannot be read; save the drawing as a text (ASCII) DXF file";
        return false;
    }
    // Every group takes at least four bytes, so no count can exceed this.
    std::fseek(file.get(), 0, SEEK_END);
    maxCount_ = std::max(0L, std::ftell(file.get())) / 4;
    std::rewind(file.get());

    drawing_ = &drawing;
    DL_Dxf dxf;
    try {
        // The file is this thread's alone: checked for every group without its lock.
        while (dxf.readDxfGroups(file.get(), this) && !ferror_unlocked(file.get())) {
        }
        if (streaming_ && !std::ferror(file.get()))
            handOverBatch(true);   // the last entities, the very last one too
    } catch (const damagedDrawing_t& damaged) {
        error = damaged.reason;
        return false;
    } catch (const streamRefused_t&) {
        streamRefused_ = true;
        error = "the drawing must be read whole";
        return false;
    } catch (const std::exception& e) {
        error = std::string("the drawing cannot be read (") + e.what() + ")";
        return false;
    }
    if (readFailed())
        return false;
    if (!sawSection_) {
        error = "the file is not a DXF drawing";
        return false;
    }
    if (!sawEof_) {
        error = "the drawing ends before its end-of-file marker (the file is truncated)";
        return false;
    }
    if (!streaming_) {
        assignMissingHandles();
        return true;
    }
    // The stand-ins follow the highest handle of the whole drawing, in block order.
    unsigned long long last = highestHandle_;
    for (const dxfBlock_t& b : drawing_->blocks)
        for (const dxfEntity_t& e : b.entities)
            if (e.handle.front() != standInStart)
                last = std::max(last, handleNumber(e.handle));
    firstAssigned_ = last + 1;
    return true;
}

std::string dxfReader_t::resolveHandles(const std::string& text) const
{
    if (!standIns_)
        return text;
    std::string resolved;
    std::size_t from = 0;
    for (std::size_t start; (start = text.find(standInStart, from)) != std::string::npos;) {
        const std::size_t end = text.find(standInEnd, start);
        if (end == std::string::npos)
            break;
        resolved.append(text, from, start - from);
        resolved += hexHandle(firstAssigned_ + std::strtoull(text.c_str() + start + 1, nullptr, 10));
        from = end + 1;
    }
    return resolved.append(text, from);
}

void dxfReader_t::checkCount(unsigned int code, const std::string& value) const
{
    if (std::find(countCodes_->begin(), countCodes_->end(), code) == countCodes_->end())
        return;
    // Read as dxflib reads it: a long cut to int.
    const int count = int(std::strtol(value.c_str(), nullptr, 10));
    if (count < 0 || count > maxCount_)
        throw damagedDrawing_t{"the drawing is damaged: a " + recordName_ + " declares " + value +
                               " items where the file has no room for them"};
}

void dxfReader_t::processCodeValuePair(unsigned int code, const std::string& value)
{
    if (code == 0) {
        sawGroup_ = true;
        countCodes_ = countCodesOf(value);
        if (countCodes_)
            recordName_ = value;   // for the message of a damaged count
        // dxflib now delivers the data of the entity that just ended.
        target_ = current_;
        finishStyle();
        inBlockHeader_ = false;
        if (value == "SECTION"sv) {
            sawSection_ = true;
            expectSectionName_ = true;
            current_ = nullptr;
        } else if (value == "ENDSEC"sv) {
            section_ = sectionNone;
            block_ = nullptr;
            current_ = nullptr;
        } else if (value == "EOF"sv) {
            sawEof_ = true;
            current_ = nullptr;
        } else {
            startRecord(value);
        }
        return;
    }
    if (!sawGroup_ && code != 999) {
        // dxflib's record state is not set up before the first record begins.
        sawGroup_ = true;
        if (code != 0)
            throw damagedDrawing_t{"the file is not a DXF drawing"};
    }
    if (countCodes_)
        checkCount(code, value);
    if (expectSectionName_ && code == 2) {
        expectSectionName_ = false;
        section_ = value == "TABLES"sv ? sectionTables
                   : value == "BLOCKS"sv ? sectionBlocks
                   : value == "ENTITIES"sv ? sectionEntities
                                         : sectionOther;
        // Tables or blocks after entities handed over would come too late.
        if (streaming_ && (section_ == sectionTables || section_ == sectionBlocks))
            throw streamRefused_t{};
        if (section_ == sectionEntities && streamEntity_ && !streaming_)
            startStreaming();
        return;
    }
    if (inBlockHeader_ && block_) {
        if (code == 2)
            block_->name = value;
        else if (code == 10)
            block_->basePoint.x = number(value);
        else if (code == 20)
            block_->basePoint.y = number(value);
        return;
    }
    if (current_ && !inSubEntity_) {
        if (code == 5)
            setHandle(*current_, value);
        else if (code == 67)
            current_->paperSpace = std::atoi(value.c_str()) != 0;
        return;
    }
    if (inStyle_) {
        if (code == 2)
            styleName_ = value;
        else if (code == 1001)
            styleApp_ = value;
        else if (code == 1000 && styleApp_ == "ACAD"sv)
            style_.typeface = value;
        else if (code == 1071 && styleApp_ == "ACAD"sv) {
            const long flags = std::atol(value.c_str());
            style_.bold = flags & styleBoldFlag;
            style_.italic = flags & styleItalicFlag;
        }
    }
}

void dxfReader_t::startRecord(const std::string& name)
{
    if (section_ == sectionTables) {
        current_ = nullptr;
        if (name == "STYLE"sv) {
            inStyle_ = true;
            styleName_.clear();
            styleApp_.clear();
            style_ = dxfStyle_t();
        }
        return;
    }
    if (section_ == sectionBlocks && name == "BLOCK"sv) {
        block_ = &drawing_->blocks.emplace_back();
        inBlockHeader_ = true;
        current_ = nullptr;
        return;
    }
    if (section_ == sectionBlocks && name == "ENDBLK"sv) {
        block_ = nullptr;
        current_ = nullptr;
        return;
    }
    const bool inEntities = section_ == sectionEntities || (section_ == sectionBlocks && block_);
    if (!inEntities) {
        current_ = nullptr;
        return;
    }
    if (isSubEntity(name) && current_ && (current_->type == "POLYLINE"sv || current_->type == "INSERT"sv)) {
        inSubEntity_ = true;
        return;
    }
    inSubEntity_ = false;
    if (streaming_ && !block_) {
        // The next slot, made fresh; assigned from a blank entity, it keeps
        // the room its texts and lists took.
        static const dxfEntity_t blank;
        if (slotsUsed_ == streamBatch)
            handOverBatch(false);
        current_ = &streamSlots_[slotsUsed_++];
        *current_ = blank;
    } else {
        auto& list = block_ ? block_->entities : drawing_->entities;
        current_ = &list.emplace_back();
    }
    current_->type = name;
}

void dxfReader_t::startStreaming()
{
    if (!drawing_->entities.empty())
        return;
    for (dxfBlock_t& b : drawing_->blocks)
        for (dxfEntity_t& e : b.entities)
            if (e.handle.empty())
                e.handle = standInStart + std::to_string(standIns_++) + standInEnd;
    streaming_ = true;
    streamBegin_();
}

void dxfReader_t::handOver(dxfEntity_t* e)
{
    // An entity without a handle is numbered after every handle of the file.
    if (e->handle.empty())
        throw streamRefused_t{};
    if (standIns_)
        highestHandle_ = std::max(highestHandle_, handleNumber(e->handle));
    streamEntity_(*e);
    if (target_ == e)
        target_ = nullptr;
}

// Every slot before the last holds a whole entity; the last one is whole
// once its record is followed by another (not by its vertices or attributes,
// which dxflib still delivers to it) or the file ends.
void dxfReader_t::handOverBatch(bool whole)
{
    const bool keepLast = !whole && target_ && isStreamSlot(target_);
    const std::size_t complete = keepLast ? slotsUsed_ - 1 : slotsUsed_;
    for (std::size_t i = 0; i < complete; ++i)
        handOver(&streamSlots_[i]);
    slotsUsed_ = 0;
    if (keepLast) {
        if (target_ != &streamSlots_[0])
            std::swap(streamSlots_[0], *target_);
        target_ = &streamSlots_[0];
        slotsUsed_ = 1;
    }
}

void dxfReader_t::finishStyle()
{
    if (!inStyle_)
        return;
    inStyle_ = false;
    if (!styleName_.empty())
        drawing_->styles[upper(styleName_)] = style_;
}

dxfEntity_t* dxfReader_t::entityWithProperties()
{
    if (!target_)
        return nullptr;
    target_->read = true;
    target_->properties.layer = attributes.getLayer();
    target_->properties.linetype = attributes.getLinetype();
    target_->properties.color = attributes.getColor();
    target_->properties.color24 = attributes.getColor24();
    return target_;
}

void dxfReader_t::assignMissingHandles()
{
    // A database gives every entity a handle; old files may leave them out.
    unsigned long long last = 0;
    auto each = [this](auto&& f) {
        for (auto& e : drawing_->entities)
            f(e);
        for (auto& b : drawing_->blocks)
            for (auto& e : b.entities)
                f(e);
    };
    each([&](dxfEntity_t& e) {
        if (!e.handle.empty())
            last = std::max(last, handleNumber(e.handle));
    });
    each([&](dxfEntity_t& e) {
        if (e.handle.empty()) {
            char text[32];
            std::snprintf(text, sizeof text, "%llX", ++last);
            e.handle = text;
        }
    });
}

// dxflib hands a line type's dashes over before the line type itself.
void dxfReader_t::addLinetype(const DL_LinetypeData& data)
{
    drawing_->linetypes.push_back({data.name, std::move(dashes_)});
    dashes_.clear();
}

void dxfReader_t::addLinetypeDash(double length) { dashes_.push_back(length); }

void dxfReader_t::addLayer(const DL_LayerData& data)
{
    dxfLayer_t layer;
    layer.name = data.name;
    layer.flags = data.flags;
    layer.off = data.off || attributes.getColor() < 0;
    layer.properties.linetype = attributes.getLinetype();
    layer.properties.color = std::abs(attributes.getColor());
    layer.properties.color24 = attributes.getColor24();
    drawing_->layers.push_back(layer);
}

void dxfReader_t::addLine(const DL_LineData& data)
{
    if (auto* e = entityWithProperties())
        e->points = {{data.x1, data.y1}, {data.x2, data.y2}};
}

void dxfReader_t::addArc(const DL_ArcData& data)
{
    if (auto* e = entityWithProperties()) {
        e->center = {data.cx, data.cy};
        e->radius = data.radius;
        e->angle1 = data.angle1;
        e->angle2 = data.angle2;
    }
}

void dxfReader_t::addCircle(const DL_CircleData& data)
{
    if (auto* e = entityWithProperties()) {
        e->center = {data.cx, data.cy};
        e->radius = data.radius;
    }
}

void dxfReader_t::addEllipse(const DL_EllipseData& data)
{
    if (auto* e = entityWithProperties()) {
        e->center = {data.cx, data.cy};
        e->majorAxis = {data.mx, data.my};
        e->radius = std::sqrt(data.mx * data.mx + data.my * data.my + data.mz * data.mz);
        e->ratio = data.ratio;
        e->angle1 = data.angle1;
        e->angle2 = data.angle2;
    }
}

void dxfReader_t::addPolyline(const DL_PolylineData& data)
{
    if (auto* e = entityWithProperties())
        e->flags = data.flags;
}

void dxfReader_t::addVertex(const DL_VertexData& data)
{
    if (target_)
        target_->points.push_back({data.x, data.y});
}

void dxfReader_t::addSolid(const DL_SolidData& data)
{
    if (auto* e = entityWithProperties())
        e->points = {{data.x[0], data.y[0]}, {data.x[1], data.y[1]}, {data.x[2], data.y[2]}, {data.x[3], data.y[3]}};
}

static dxfText_t textOf(const DL_TextData& data)
{
    return dxfText_t{{data.ipx, data.ipy}, data.height, data.xScaleFactor, data.angle, data.text, data.style};
}

void dxfReader_t::addText(const DL_TextData& data)
{
    if (auto* e = entityWithProperties())
        e->text = textOf(data);
}

void dxfReader_t::addMTextChunk(const std::string& text) { mtextChunks_ += text; }

void dxfReader_t::addMText(const DL_MTextData& data)
{
    if (auto* e = entityWithProperties()) {
        // The direction vector, when given, wins over the rotation (radians).
        const bool hasDirection = data.dirx != 0 || data.diry != 0;
        e->text = dxfText_t{{data.ipx, data.ipy}, data.height, 1.0,
                            hasDirection ? std::atan2(data.diry, data.dirx) : data.angle,
                            mtextChunks_ + data.text, data.style};
        e->attachment = data.attachmentPoint;
        e->lineSpacing = data.lineSpacingFactor > 0 ? data.lineSpacingFactor : 1.0;
    }
    mtextChunks_.clear();
}

void dxfReader_t::addAttribute(const DL_AttributeData& data)
{
    if (target_ && target_->type == "INSERT"sv)
        target_->attributes.push_back(textOf(data));
}

void dxfReader_t::addInsert(const DL_InsertData& data)
{
    if (auto* e = entityWithProperties()) {
        e->blockName = data.name;
        e->center = {data.ipx, data.ipy};
        e->xScale = data.sx;
        e->yScale = data.sy;
        e->rotation = data.angle;
        e->columns = data.cols;
        e->rows = data.rows;
    }
}

void dxfReader_t::addLeader(const DL_LeaderData& data)
{
    if (auto* e = entityWithProperties()) {
        e->arrowHead = data.arrowHeadFlag;
        e->pathType = data.leaderPathType;
        e->annotation = data.leaderCreationFlag;
        e->hookLine = data.hooklineFlag;
        e->dimScale = data.dimScale;
    }
}

void dxfReader_t::addLeaderVertex(const DL_LeaderVertexData& data)
{
    if (target_)
        target_->points.push_back({data.x, data.y});
}

void dxfReader_t::addHatch(const DL_HatchData& data)
{
    if (auto* e = entityWithProperties())
        e->solidFill = data.solid;
    hatchLoop_ = -1;
}

// dxflib announces some loops twice, the first time without edges; edges are
// grouped by the loop that precedes them.
void dxfReader_t::addHatchLoop(const DL_HatchLoopData&) { newHatchLoop_ = true; }

void dxfReader_t::addHatchEdge(const DL_HatchEdgeData& data)
{
    if (!target_)
        return;
    dxfHatchEdge_t edge;
    edge.type = data.type;
    switch (data.type) {
    case 0:
        for (const auto& v : data.vertices) {
            if (v.size() < 2)
                continue;
            edge.points.push_back({v[0], v[1]});
            edge.bulges.push_back(v.size() > 2 ? v[2] : 0.0);
        }
        edge.closed = true;
        break;
    case 1:
        edge.points = {{data.x1, data.y1}, {data.x2, data.y2}};
        break;
    case 2:
    case 3:
        edge.center = {data.cx, data.cy};
        edge.radius = data.radius;
        edge.majorAxis = {data.mx, data.my};
        edge.ratio = data.ratio;
        edge.angle1 = data.angle1;
        edge.angle2 = data.angle2;
        edge.ccw = data.ccw;
        break;
    case 4:
        for (const auto& v : data.fitPoints.empty() ? data.controlPoints : data.fitPoints)
            if (v.size() >= 2)
                edge.points.push_back({v[0], v[1]});
        break;
    default:
        return;
    }
    if (newHatchLoop_) {
        ++hatchLoop_;
        newHatchLoop_ = false;
    }
    edge.loop = std::max(hatchLoop_, 0);
    target_->hatchEdges.push_back(std::move(edge));
}

}
