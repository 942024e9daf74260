#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace lxcad::importer {

// DXF names (layers, line types, blocks, styles) compare without regard to case.
inline std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// The hash of the importer's look-up tables, asked for every entity: names
// are short, and with a hasher of its own a small table is hashed into rather
// than searched by comparing each of its names in turn. (FNV-1a)
struct nameHash_t {
    std::size_t operator()(const std::string& name) const noexcept
    {
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : name)
            h = (h ^ c) * 1099511628211ull;
        return std::size_t(h);
    }
};

// What the importer keeps of a DXF file before it builds the model: the
// tables, the blocks and the entities, in file order, in drawing units.
struct dxfPoint_t {
    double x = 0, y = 0;
};

// Layer, line type and colour as the entity names them.
struct dxfProperties_t {
    std::string layer = "0";
    std::string linetype = "BYLAYER";
    int color = 256;      // 0 by block, 256 by layer, else a colour index
    int color24 = -1;     // 0xRRGGBB when given
};

// One edge of a hatch boundary: a line (type 1), an arc (2), an elliptic arc (3),
// a spline (4, through its control points) or a polyline (0).
struct dxfHatchEdge_t {
    int type = 1;
    std::vector<dxfPoint_t> points;   // line ends, spline control points, polyline vertices
    std::vector<double> bulges;       // per polyline vertex
    bool closed = false;              // polyline loop
    dxfPoint_t center, majorAxis;
    double radius = 0, ratio = 1, angle1 = 0, angle2 = 0;   // radians
    bool ccw = true;
    int loop = 0;                     // the boundary loop the edge belongs to
};

struct dxfText_t {
    dxfPoint_t position;
    double height = 1, widthScale = 1, rotation = 0;   // rotation in radians
    std::string text, style;
};

struct dxfEntity_t {
    std::string type;          // the DXF entity name, "LINE", "SPLINE", ...
    std::string handle;        // hexadecimal, as in the file
    bool paperSpace = false;
    bool read = false;         // dxflib delivered its data
    dxfProperties_t properties;

    std::vector<dxfPoint_t> points;   // line, polyline, solid and leader vertices
    int flags = 0;                    // polyline flags
    dxfPoint_t center, majorAxis;     // arc, circle and ellipse; insertion point of an insert
    double radius = 0, ratio = 1, angle1 = 0, angle2 = 0;   // arc angles in degrees, ellipse parameters
    dxfText_t text;                   // text and multiline text
    int attachment = 1;               // multiline text
    double lineSpacing = 1;
    std::string blockName;            // insert
    double xScale = 1, yScale = 1, rotation = 0;   // insert, degrees
    int columns = 1, rows = 1;
    std::vector<dxfText_t> attributes;
    std::vector<dxfHatchEdge_t> hatchEdges;
    bool solidFill = false;           // hatch
    int arrowHead = 0, pathType = 0, annotation = 3, hookLine = 0;   // leader
    double dimScale = 1;
};

struct dxfBlock_t {
    std::string name;
    dxfPoint_t basePoint;
    std::deque<dxfEntity_t> entities;
};

struct dxfLinetype_t {
    std::string name;
    std::vector<double> dashes;
};

struct dxfLayer_t {
    std::string name;
    int flags = 0;
    bool off = false;
    dxfProperties_t properties;
};

struct dxfStyle_t {
    std::string typeface;
    bool bold = false, italic = false;
};

struct dxfDrawing_t {
    std::vector<dxfLinetype_t> linetypes;
    std::vector<dxfLayer_t> layers;
    std::map<std::string, dxfStyle_t> styles;   // by upper-case name
    std::deque<dxfBlock_t> blocks;
    std::deque<dxfEntity_t> entities;           // the ENTITIES section
};

}
