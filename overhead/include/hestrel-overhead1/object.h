#pragma once
// An object: a named polygon or open polyline of raw-datum vertices. Its
// corePoint_t position is the centre of the vertices; its reference position
// is that centre or one chosen vertex.
//
// The display and projected lists always hold one entry per raw vertex, in
// vertex order: an entry whose conversion failed is unset (both components the
// largest double), so an index names the same vertex in all three lists.

#include <hestrel-overhead1/corePoint.h>

#include <QPolygonF>
#include <vector>

namespace hestrel::overhead {

class object_t : public corePoint_t {
    Q_OBJECT
public:
    object_t();
    object_t(const object_t& other);
    // Copies, then emits detailsChanged().
    object_t& operator=(const object_t& other);
    ~object_t() override;

    const lxgeodesy::coordLL_t& refPosition() const override;
    const lxgeodesy::coordLL_t& displayRefPosition() const override;
    const lxgeodesy::coordXY_t& projectedRefPosition() const override;

    const std::vector<lxgeodesy::coordLL_t>& points() const;
    const std::vector<lxgeodesy::coordLL_t>& displayPoints() const;
    const std::vector<lxgeodesy::coordXY_t>& projectedPoints() const;

    int lineWidth() const;
    void setLineWidth(int width);
    Qt::PenStyle lineStyle() const;
    void setLineStyle(Qt::PenStyle style);
    // The pen style of a stored number; SolidLine for a number that is none.
    static Qt::PenStyle lineStyleFromValue(long long value);
    bool isPolyline() const;
    void setIsPolyline(bool polyline);
    double warnAreaScale() const;
    // Ignored outside 1.0 to 2.0.
    void setWarnAreaScale(double scale);
    // The NoGo warn area in projected coordinates: the outline enlarged by the
    // scale about its centroid; empty with fewer than three projected vertices.
    const QPolygonF& warnArea() const;

    // -1 for the centre, else a vertex index.
    int refPointIndex() const;
    bool isCenterRefPoint() const;
    // Ignored below -1 and from the number of vertices on.
    void setRefPointIndex(int index);

    // Ignores an invalid coordinate.
    void addPoint(const lxgeodesy::coordLL_t& point);
    // Replaces a vertex without a range test; ignores an index out of the list.
    void setPoint(const lxgeodesy::coordLL_t& point, unsigned index);
    // The valid coordinates of the argument, in order.
    void setPoints(const std::vector<lxgeodesy::coordLL_t>& points);
    void deletePoint(unsigned index);
    void clear();
    void calculateCenter();

public slots:
    // The centre's and every vertex's display and projected forms.
    void projectPosition() override;

private:
    void copyFrom(const object_t& other);
    // The centre of the valid vertices; false when it stays as it was.
    bool centerOfPoints(lxgeodesy::coordLL_t& center) const;
    // New centre, and every vertex converted once.
    void recenterAndProject();
    void buildWarnArea();
    void checkRefPointIndex();
    struct private_t;
    private_t* d;
};

}
