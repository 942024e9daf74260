#pragma once
// deviceGraph_t: a strip chart of one device value, drawn with QPainter.
// One sample per clock tick goes into a ring (an hour of 1 s ticks by
// default); a value that is missing, not valid or more than 3 s old at the
// tick is stored as a gap. The plot spans the ring's capacity in ticks,
// split into pixel columns that are fixed spans of time, and ends with the
// column of the newest sample; each column paints the span from the least to
// the greatest value that fell into it (joined to the previous sample when
// that one is at most 3 s older), so no spike is lost between columns.
// Columns without a sample stay empty. The columns are kept from paint to
// paint and a paint reduces only the samples added since the one before, so
// its cost follows the width, not the number of samples. Values are in
// display units (degrees, metres). GUI thread only.

#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

namespace vorn_common_qt { class remoteDevice_t; }

namespace vorn_common_qt_gui {

class deviceGraph_t : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultCapacity = 3600;
    // Seconds between two ticks, and the age past which a value is a gap.
    static constexpr double tickInterval = 1.0;
    static constexpr double gapAge = 3.0;
    // Margins around the plot: the left one holds the range labels, the top one the title.
    static constexpr int leftMargin = 56, rightMargin = 6, topMargin = 18, bottomMargin = 4;

    deviceGraph_t(const QString& title, const QString& unit, double minimumHalfRange, QWidget* parent = nullptr);
    ~deviceGraph_t() override;

    const QString& title() const;
    const QString& unit() const;

    // Empties the ring and gives it room for that many samples (at least 2).
    void setCapacity(int samples);
    int capacity() const;
    int sampleCount() const;
    void clear();

    // A fixed vertical range; without one the range is symmetric about zero
    // and follows the largest value shown, never below the minimum half range.
    void setFixedRange(double minimum, double maximum);
    void clearFixedRange();
    // The vertical range the next paint uses.
    void range(double& minimum, double& maximum) const;

    // Appends one sample; NaN is a gap. Times must not go backwards (an older
    // time is stored as the newest time).
    void addSample(double time, double value);
    // Appends the device's value at now, or a gap when it has none that is
    // valid and at most 3 s old (or there is no device).
    void sample(double now, const vorn_common_qt::remoteDevice_t* device);

    // The plot rectangle inside an area of that size.
    static QRect plotRect(const QRect& area);
    // Paints the graph into the area (the widget paints itself with it).
    void paint(QPainter& painter, const QRect& area) const;

    QSize sizeHint() const override;

protected:
    // The device's value in display units; false when it has none that is
    // valid and recent at now.
    virtual bool readValue(const vorn_common_qt::remoteDevice_t* device, double now, double& value) const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    struct private_t;
    private_t* d;
};

}
