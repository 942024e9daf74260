// Any bytes read as a ship outline CSV file in metres and in US survey feet:
// no crash, finite points, and no more points than lines without an error.
#include <hestrel-overhead1/dlgShipShape.h>

#include <QBuffer>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (auto unit : {vorn_common_qt::distanceMetres, vorn_common_qt::distanceUsSurveyFeet}) {
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        QStringList errors;
        const QVector<QPointF> points = hestrel::overhead::dlgShipShape_t::readOutlineCsv(file, unit, errors);
        if (points.size() > bytes.count('\n') + 1)
            std::abort();
        for (const QPointF& p : points)
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                std::abort();
    }
    return 0;
}
