#include "cadImporterImpl.h"
#include "dxfReader.h"

#include <lxcad-importer0/cadImporter.h>
#include <lxcad0/cadDb.h>

#include <QDebug>

#include <memory>

namespace lxcad::importer {

cadImporter_t::cadImporter_t() = default;
cadImporter_t::~cadImporter_t() = default;
cadImporter_t::cadImporter_t(const cadImporter_t&) = default;
cadImporter_t& cadImporter_t::operator=(const cadImporter_t&) = default;

lxcad::cadDb_t* cadImporter_t::import(const std::string& path, std::string& errorText, lxcad::distanceUnit_t unit) const
{
    if (path.empty())
        return nullptr;

    // Model space is converted while it is read, so that its entities are
    // never kept twice; a drawing that does not allow it is read again whole.
    auto drawing = std::make_unique<dxfDrawing_t>();
    std::unique_ptr<cadImporterImpl_t> impl;
    dxfReader_t reader;
    reader.streamModelSpace(
        [&] {
            impl = std::make_unique<cadImporterImpl_t>(*drawing, unit);
            impl->beginModelSpace();
        },
        [&](const dxfEntity_t& e) { impl->importModelEntity(e); });
    std::string reason;
    bool read = reader.read(path, *drawing, reason);
    const bool streamed = read && impl;
    if (!read && reader.streamRefused()) {
        impl.reset();
        drawing = std::make_unique<dxfDrawing_t>();
        read = dxfReader_t().read(path, *drawing, reason);
    }
    if (!read) {
        // The operator sees this text: it says which file failed and why.
        errorText = "Error reading file: " + path + "\nError description: " + reason + "\n";
        qDebug("Error reading file: %s\nError description: %s", path.c_str(), reason.c_str());
        return nullptr;
    }

    if (!impl) {
        impl = std::make_unique<cadImporterImpl_t>(*drawing, unit);
        impl->beginModelSpace();
    }
    for (const dxfEntity_t& e : drawing->entities)
        impl->importModelEntity(e);
    lxcad::cadDb_t* db = impl->finish();
    errorText = streamed ? reader.resolveHandles(impl->errorText()) : impl->errorText();
    if (!errorText.empty())
        qDebug("The following errors occured during the import:\n%s", errorText.c_str());
    return db;
}

}
