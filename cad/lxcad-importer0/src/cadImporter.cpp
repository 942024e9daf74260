#include "cadImporterImpl.h"
#include "dxfReader.h"

#include <lxcad-importer0/cadImporter.h>
#include <lxcad0/cadDb.h>

#include <QDebug>

namespace lxcad::importer {

cadImporter_t::cadImporter_t() = default;
cadImporter_t::~cadImporter_t() = default;
cadImporter_t::cadImporter_t(const cadImporter_t&) = default;
cadImporter_t& cadImporter_t::operator=(const cadImporter_t&) = default;

lxcad::cadDb_t* cadImporter_t::import(const std::string& path, std::string& errorText, lxcad::distanceUnit_t unit) const
{
    if (path.empty())
        return nullptr;

    dxfDrawing_t drawing;
    std::string reason;
    if (!dxfReader_t().read(path, drawing, reason)) {
        // The operator sees this text: it says which file failed and why.
        errorText = "Error reading file: " + path + "\nError description: " + reason + "\n";
        qDebug("Error reading file: %s\nError description: %s", path.c_str(), reason.c_str());
        return nullptr;
    }

    cadImporterImpl_t impl(drawing, unit);
    lxcad::cadDb_t* db = impl.convert();
    errorText = impl.errorText();
    if (!errorText.empty())
        qDebug("The following errors occured during the import:\n%s", errorText.c_str());
    return db;
}

}
