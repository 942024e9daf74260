// Any bytes read as a points CSV file and as an objects CSV file: no crash,
// every imported position in range, and every object's display and projected
// vertex lists as long as its raw list.
#include <hestrel-overhead1/importObjectsThread.h>
#include <hestrel-overhead1/importPointsThread.h>

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using hestrel::overhead::corePoint_t;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer points(&bytes);
    points.open(QIODevice::ReadOnly);
    importPointsThread_t pointReader;
    pointReader.readLines(points);
    for (const auto* p : pointReader.points())
        if (!corePoint_t::isValidPosition(p->position()))
            std::abort();

    QBuffer objects(&bytes);
    objects.open(QIODevice::ReadOnly);
    importObjectsThread_t objectReader;
    objectReader.readLines(objects);
    for (const auto* o : objectReader.objects()) {
        if (o->displayPoints().size() != o->points().size() || o->projectedPoints().size() != o->points().size())
            std::abort();
        for (const auto& v : o->points())
            if (!corePoint_t::isValidPosition(v))
                std::abort();
    }
    return 0;
}
