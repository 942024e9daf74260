// Feeds arbitrary bytes to the DXF importer, which reads from a path.
#include <lxcad-importer0/cadImporter.h>
#include <lxcad0/cadDb.h>

#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Swallows every Qt log message so the importer's warnings do not flood the fuzzer's output.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

const std::string& scratchFile()
{
    // Built once per process, and the process id keeps parallel fuzzing processes from writing
    // each other's file.
    static const std::string path = "/tmp/lxcad-importer0_fuzz." + std::to_string(getpid()) + ".dxf";
    return path;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    (void)installed;
    // Overwrites the previous input, and an input whose file cannot be opened is skipped.
    FILE* f = std::fopen(scratchFile().c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::string errors;
    // The importer reads the path, its result is deleted at once, and the error text is ignored.
    delete lxcad::importer::cadImporter_t().import(scratchFile(), errors, lxcad::distanceUsSurveyFeet);
    return 0;
}
