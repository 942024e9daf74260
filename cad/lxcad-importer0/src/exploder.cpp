/*
 * Breaks multiline texts and hatches down into simpler pieces. plainLines strips the formatting
 * codes of a multiline text into plain lines, and explodeMText places each line from the
 * attachment point, the line pitch and the rotation. A hatch boundary is flattened edge by edge
 * into straight segments, with arcs, elliptic arcs and bulges cut into chords by arcPieces.
 * explodeHatch then tries ear clipping for a solid hatch of one loop and falls back to the bare
 * segments when that fails.
 */
#include "exploder.h"
#include "extents.h"

#include <algorithm>
#include <cmath>

namespace lxcad::importer {

namespace {

// AutoCAD sets multiline text lines 5/3 of the text height apart at spacing 1.
constexpr double linePitch = 5.0 / 3.0;
// Arcs are cut into chords of at most this angle, so a full turn gives 72 chords and a quarter
// turn 18.
constexpr double chordStep = M_PI / 36;

// Writes a code point as UTF-8 in one to three bytes; 0x41 gives one byte, 0xE9 gives two (0xC3
// 0xA9).
void appendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | ((code >> 12) & 0x0F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The plain lines of a multiline text's contents.
std::vector<std::string> plainLines(const std::string& s)
{
    // Starts with one empty line, so the result is never empty, even for an empty string;
    // explodeMText relies on this when it takes the line count minus one.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Bare braces only group formatting and are dropped; an escaped brace is kept by the
        // backslash case below.
        if (c == '{' || c == '}')
            continue;
        if (c == '^' && i + 1 < s.size()) {
            // A caret escape: "^J" a line break, "^I" a tab, "^ " a caret;
            // any other "^x" is the control character x - 64, shown as a blank.
            const char code = s[++i];
            if (code == 'J')
                lines.emplace_back();
            else if (code == ' ')
                lines.back() += '^';
            else
                lines.back() += ' ';
            continue;
        }
        // A backslash that is the very last character is kept as text.
        if (c != '\\' || i + 1 == s.size()) {
            lines.back() += c;
            continue;
        }
        const char code = s[++i];
        switch (code) {
        case 'P': case 'N': lines.emplace_back(); break;   // a column break reads as a line break
        case '~': lines.back() += ' '; break;
        case '\\': case '{': case '}': lines.back() += code; break;
        // These toggles take no argument and leave nothing in the text.
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': case 'X': break;
        case 'U':
            // Needs "+" and four hex digits after the U, all inside the string; "\U+00E9" appends
            // that code point's UTF-8 bytes and leaves i on the last digit. If the form does not
            // match, only the U is dropped.
            if (i + 6 < s.size() + 1 && s[i + 1] == '+') {
                appendUtf8(lines.back(), std::strtoul(s.substr(i + 2, 4).c_str(), nullptr, 16));
                i += 5;
            }
            break;
        case 'S': {   // stacked fraction "a^b;" shown as "a/b"
            const std::size_t end = s.find(';', i);
            // "\S1^2;" appends "1/2"; without a closing ';' the rest of the string becomes the
            // fraction.
            std::string stack = s.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            for (char& ch : stack)
                if (ch == '^' || ch == '#')
                    ch = '/';
            lines.back() += stack;
            // i lands on the ';', which the loop's ++i then steps past.
            i = end == std::string::npos ? s.size() : end;
            break;
        }
        case 'A': case 'C': case 'c': case 'F': case 'f': case 'H': case 'Q': case 'T': case 'W': case 'p': {
            // A code with an argument up to ';': alignment, colour, font, height, slant, tracking, width, paragraph.
            const std::size_t end = s.find(';', i);
            // Without a ';' the code swallows the rest of the string.
            i = end == std::string::npos ? s.size() : end;
            break;
        }
        default: break;   // an unknown code is skipped alone; the text after it stays
        }
    }
    return lines;
}

// Appends chords of the curve c + u cos t + v sin t from t1 counter-clockwise to t2; u and v need
// not be equal or orthogonal, so one routine serves circles and ellipses.
void arcPieces(std::vector<std::pair<dxfPoint_t, dxfPoint_t>>& out, dxfPoint_t c, dxfPoint_t u, dxfPoint_t v,
               double t1, double t2)
{
    // The sweep is folded into (0, 2π], so equal angles give a full turn; t1 = 3π/2 and t2 = π/2
    // give fmod -π, then π.
    double sweep = std::fmod(t2 - t1, 2 * M_PI);
    if (sweep <= 0)
        sweep += 2 * M_PI;
    // A sweep of π gives 36 chords, and even a tiny sweep gives one.
    const int n = std::max(1, int(std::ceil(sweep / chordStep)));
    auto at = [&](double t) {
        return dxfPoint_t{c.x + u.x * std::cos(t) + v.x * std::sin(t), c.y + u.y * std::cos(t) + v.y * std::sin(t)};
    };
    dxfPoint_t previous = at(t1);
    for (int i = 1; i <= n; ++i) {
        const dxfPoint_t next = at(t1 + sweep * i / n);
        out.push_back({previous, next});
        previous = next;
    }
}

void bulgePieces(std::vector<std::pair<dxfPoint_t, dxfPoint_t>>& out, dxfPoint_t a, dxfPoint_t b, double bulge)
{
    // A zero bulge is the straight segment itself.
    if (bulge == 0) {
        out.push_back({a, b});
        return;
    }
    // A bulge is the tangent of a quarter of the arc's included angle.
    const double included = 4 * std::atan(bulge);
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    // Two equal points have no arc and add nothing.
    if (chord == 0)
        return;
    // The radius is signed, negative for a negative bulge, which puts the centre on the other side
    // of the chord.
    const double radius = chord / (2 * std::sin(included / 2));
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    const double toCentre = radius * std::cos(included / 2);
    // The centre lies on the chord's perpendicular bisector. For a = (0,0), b = (2,0) and bulge 1:
    // included π, radius 1, toCentre 0, centre (1,0), t1 = π, t2 = 0, and the sweep of π passes
    // through (1,-1).
    const dxfPoint_t centre{mx - (b.y - a.y) / chord * toCentre, my + (b.x - a.x) / chord * toCentre};
    const double r = std::fabs(radius);
    double t1 = std::atan2(a.y - centre.y, a.x - centre.x), t2 = std::atan2(b.y - centre.y, b.x - centre.x);
    // A negative bulge runs clockwise from a to b, which is drawn as the counter-clockwise arc
    // from b to a.
    if (bulge < 0)
        std::swap(t1, t2);
    arcPieces(out, centre, {r, 0}, {0, r}, t1, t2);
}

}

std::vector<dxfText_t> explodeMText(const dxfEntity_t& mtext)
{
    const dxfText_t& t = mtext.text;
    const std::vector<std::string> lines = plainLines(t.text);
    // Attachments 1 to 9 go row by row, three to a row, and any other value counts as 1. Row 0
    // hangs the text below the point, row 1 centres it, and row 2 stands it on the point; column
    // 0, 1 or 2 puts the point at the left, middle or right.
    const int attachment = mtext.attachment >= 1 && mtext.attachment <= 9 ? mtext.attachment : 1;
    const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
    const double pitch = t.height * linePitch * mtext.lineSpacing;
    const double blockHeight = t.height + pitch * double(lines.size() - 1);
    const double c = std::cos(t.rotation), s = std::sin(t.rotation);

    std::vector<dxfText_t> pieces;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line adds no piece, but it still moves the following lines down by one pitch.
        if (lines[i].empty())
            continue;
        // The width is estimated from the byte count and glyphWidth; column 1 shifts the line left
        // by half of it, column 2 by all of it.
        const double width = double(lines[i].size()) * t.height * glyphWidth;
        const double x = -width * column / 2;
        const double y = -t.height - pitch * double(i) + blockHeight * row / 2;
        dxfText_t piece = t;
        piece.text = lines[i];
        // The offset (x, y) is rotated by the text's rotation about its insertion point.
        piece.position = {t.position.x + x * c - y * s, t.position.y + x * s + y * c};
        pieces.push_back(piece);
    }
    return pieces;
}

namespace {

// Flattens every edge of every loop into segments, in edge order.
std::vector<std::pair<dxfPoint_t, dxfPoint_t>> boundaryPieces(const dxfEntity_t& hatch)
{
    std::vector<std::pair<dxfPoint_t, dxfPoint_t>> pieces;
    for (const dxfHatchEdge_t& e : hatch.hatchEdges) {
        switch (e.type) {
        case 0: {
            const std::size_t n = e.points.size();
            // An open edge of n points gives n - 1 segments and a closed one gives n, the last
            // joining back to the first; bulges needs an entry for each of them.
            for (std::size_t i = 0; i + 1 < n + (e.closed ? 1 : 0); ++i)
                bulgePieces(pieces, e.points[i], e.points[(i + 1) % n], e.bulges[i]);
            break;
        }
        case 2: {
            // Clockwise edges keep their angles measured clockwise.
            const double t1 = e.ccw ? e.angle1 : -e.angle2, t2 = e.ccw ? e.angle2 : -e.angle1;
            arcPieces(pieces, e.center, {e.radius, 0}, {0, e.radius}, t1, t2);
            break;
        }
        case 3: {
            // v is the major axis turned a quarter turn counter-clockwise and scaled by the ratio,
            // which makes it the minor axis.
            const dxfPoint_t u = e.majorAxis, v{-e.majorAxis.y * e.ratio, e.majorAxis.x * e.ratio};
            const double t1 = e.ccw ? e.angle1 : -e.angle2, t2 = e.ccw ? e.angle2 : -e.angle1;
            arcPieces(pieces, e.center, u, v, t1, t2);
            break;
        }
        default:
            // Any other edge type is joined point to point.
            for (std::size_t i = 0; i + 1 < e.points.size(); ++i)
                pieces.push_back({e.points[i], e.points[i + 1]});
        }
    }
    return pieces;
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the direction from o
// to a.
double cross(const dxfPoint_t& o, const dxfPoint_t& a, const dxfPoint_t& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inTriangle(const dxfPoint_t& p, const dxfPoint_t& a, const dxfPoint_t& b, const dxfPoint_t& c)
{
    // For a counter-clockwise triangle; points on an edge count as inside.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a simple polygon; false when no ear is left (a crossing outline).
bool triangulate(std::vector<dxfPoint_t> polygon, std::vector<hatchPiece_t>& triangles)
{
    // Only the sign of this shoelace sum is used: a clockwise outline is reversed, so an ear is a
    // corner that turns left.
    double area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        area += cross({0, 0}, polygon[i], polygon[(i + 1) % polygon.size()]);
    if (area < 0)
        std::reverse(polygon.begin(), polygon.end());
    while (polygon.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < polygon.size() && !clipped; ++i) {
            const std::size_t n = polygon.size();
            const dxfPoint_t &a = polygon[(i + n - 1) % n], &b = polygon[i], &c = polygon[(i + 1) % n];
            // A reflex or collinear corner is no ear.
            if (cross(a, b, c) <= 0)
                continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j)
                if (j != i && j != (i + 1) % n && j != (i + n - 1) % n)
                    empty = !inTriangle(polygon[j], a, b, c);
            if (!empty)
                continue;
            // The triangle is stored as a solid with c repeated, and removing b leaves the outline
            // one corner shorter.
            triangles.push_back({{a, b, c, c}, true});
            polygon.erase(polygon.begin() + std::ptrdiff_t(i));
            clipped = true;
        }
        // A full pass without an ear means that no corner can be clipped.
        if (!clipped)
            return false;
    }
    if (polygon.size() == 3)
        triangles.push_back({{polygon[0], polygon[1], polygon[2], polygon[2]}, true});
    return true;
}

// Ear clipping costs up to the cube of the corners: larger outlines stay outlines.
constexpr std::size_t maxFilledCorners = 512;

}

std::vector<hatchPiece_t> explodeHatch(const dxfEntity_t& hatch)
{
    const auto pieces = boundaryPieces(hatch);
    // all_of over no edges is true without calling front(); such a hatch then fails the size test
    // and yields nothing.
    const bool oneLoop = std::all_of(hatch.hatchEdges.begin(), hatch.hatchEdges.end(),
                                     [&](const dxfHatchEdge_t& e) { return e.loop == hatch.hatchEdges.front().loop; });
    std::vector<hatchPiece_t> result;
    if (hatch.solidFill && oneLoop && pieces.size() >= 3 && pieces.size() <= maxFilledCorners) {
        std::vector<dxfPoint_t> outline;
        // Each chord starts where the previous one ends, so the first points of the pieces trace
        // the outline in order.
        for (const auto& piece : pieces)
            outline.push_back(piece.first);
        if (triangulate(outline, result))
            return result;
        // Drops the triangles of the failed attempt before falling back to lines.
        result.clear();
    }
    for (const auto& [a, b] : pieces)
        result.push_back({{a, b}, false});
    return result;
}

}
