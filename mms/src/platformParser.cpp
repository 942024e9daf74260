/*
 * Reads platforms from the fixed-column file Platloc.dat and answers lookups and range queries on
 * the published list. Each line that has an area, a block, a name and a position the source datum
 * converts becomes one record. Lines with no latitude or with a position that is not a number are
 * reported as record errors. Other rejected lines are skipped silently.
 */
#include <lxmms0/platformParser.h>

#include "readFrame.h"
#include "sourceDatum.h"

#include <lxgeodesy1/geodesyConfig.h>

namespace lxmms {

namespace {

using platforms_t = generation_t<platform_t>;

// Fixed columns of a "Platloc.dat" line, from 0.
struct column_t {
    std::size_t position, length;
};
constexpr column_t idColumn{3, 8}, areaColumn{14, 2}, blockColumn{16, 6}, nameColumn{22, 15},
    longitudeColumn{85, 14}, latitudeColumn{99, 14};
constexpr std::size_t shortestLine = 99;   // line end counted

// substr clips the length at the end of the line. On a 98-character line the longitude column
// keeps 13 characters, and the latitude column, which starts at 99, is empty.
std::string_view column(std::string_view line, column_t c) {
    return c.position < line.size() ? trimmed(line.substr(c.position, c.length)) : std::string_view();
}

void readPlatforms(lineReader_t lines, platforms_t& platforms, QStringList& errors) {
    const sourceDatum_t datum(lxgeodesy::ZONE_LL);
    while (!lines.atEnd()) {
        const textLine_t line = lines.next();
        // A length of 99 with the line end counted means at least 98 text characters. So the id,
        // area, block and name columns always exist and the longitude column starts inside the
        // line, but a latitude may still be missing.
        if (line.length() < shortestLine)
            continue;
        unsigned id = 0;
        if (!parseUnsigned(column(line.text, idColumn), id))
            id = 0;   // an unreadable id does not cost the platform
        const std::string_view area = column(line.text, areaColumn), block = column(line.text, blockColumn),
                               name = column(line.text, nameColumn);
        if (area.empty() || block.empty() || name.empty())
            continue;
        lxgeodesy::coordLL_t position;
        const std::string_view latitude = column(line.text, latitudeColumn);
        const sourcePosition_t read = datum.read(column(line.text, longitudeColumn), latitude, position);
        const QString platform = QString::fromLocal8Bit(name.data(), qsizetype(name.size()));
        // A line that ends before the latitude column has no latitude; it is
        // never placed on the equator.
        if (latitude.empty())
            errors << lineError("Platloc.dat", lines.lineNumber(),
                                QStringLiteral("platform \"%1\" has no latitude").arg(platform));
        else if (read == sourcePosition_t::notNumber)
            errors << lineError("Platloc.dat", lines.lineNumber(),
                                QStringLiteral("the position of platform \"%1\" is not a number").arg(platform));
        // Only a converted position yields a record; any other result is dropped here, with or
        // without an error reported above.
        if (read != sourcePosition_t::converted)
            continue;
        platforms.records.push_back(
            new platform_t(id, std::string(name), std::string(area), std::string(block), position));
    }
}

}  // namespace

struct platformParser_t::private_t {
    recordStore_t<platform_t> store;
};

platformParser_t::platformParser_t(QObject* parent) : QObject(parent), d(new private_t) {}

platformParser_t::~platformParser_t() {
    clear();
    delete d;
}

QString platformParser_t::errorString() const { return d->store.error(); }
QStringList platformParser_t::recordErrors() const { return d->store.recordErrors(); }
void platformParser_t::clear() { d->store.clear(); }
recordList_t<platform_t> platformParser_t::platforms() const { return d->store.list(); }

platform_t* platformParser_t::platformForId(unsigned id) const {
    return d->store.first([id](const platform_t& platform) { return platform.id() == id; });
}

recordList_t<platform_t> platformParser_t::platforms(double range, lxgeodesy::coordLL_t position) const {
    return positionsInRange(d->store, range, position, [](const platform_t& p) { return p.coordinates(); });
}

// Also false when the file reads but yields no platform; the empty list is still published.
bool platformParser_t::parse(const std::string& directory) {
    const auto read = readOneFile(d->store, directory, "/Platforms/", "Platloc.dat", readPlatforms);
    return read && !read->records.empty();
}

}  // namespace lxmms
