#include <vorn-common-qt-gui1/deviceGraph.h>

#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorn_common_qt_gui {

namespace {

// Columns are fixed spans of time (column k holds the times from k to k + 1
// column widths), so the columns already reduced stay valid as samples arrive
// and the plot moves on by whole columns. Column k lives in slot k mod width.
struct columns_t {
    static constexpr long long none = std::numeric_limits<long long>::min();
    int width = 0;
    double seconds = 0;   // the time one column spans
    bool valid = false;
    long long taken = 0;  // the ring's `added` count the columns have taken in
    std::vector<long long> column;
    std::vector<float> least, greatest;
    // The last sample taken in, to join the next one to it.
    bool prevValid = false;
    double prevTime = 0;
    float prevValue = 0;
    long long prevColumn = none;

    long long columnOf(double time) const { return (long long)std::floor(time / seconds); }
    int slotOf(long long k) const { return int(((k % width) + width) % width); }

    void reset(int w, double s) {
        width = w;
        seconds = s;
        column.assign(size_t(w), none);
        least.assign(size_t(w), std::numeric_limits<float>::infinity());
        greatest.assign(size_t(w), -std::numeric_limits<float>::infinity());
        prevValid = false;
        prevColumn = none;
        valid = true;
    }

    // One run of samples, oldest first, joined to the sample before them when
    // that is at most the gap age older and in another column.
    void take(const double* times, const float* values, int n, double gapAge) {
        for (int i = 0; i < n; ++i) {
            const float v = values[i];
            if (std::isnan(v)) {
                prevValid = false;
                continue;
            }
            const double t = times[i];
            const long long k = columnOf(t);
            const int slot = slotOf(k);
            if (column[size_t(slot)] != k) {
                column[size_t(slot)] = k;
                least[size_t(slot)] = std::numeric_limits<float>::infinity();
                greatest[size_t(slot)] = -std::numeric_limits<float>::infinity();
            }
            float mn = std::min(least[size_t(slot)], v);
            float mx = std::max(greatest[size_t(slot)], v);
            if (prevValid && prevColumn != k && t - prevTime <= gapAge) {
                mn = std::min(mn, prevValue);
                mx = std::max(mx, prevValue);
            }
            least[size_t(slot)] = mn;
            greatest[size_t(slot)] = mx;
            prevValid = true;
            prevTime = t;
            prevValue = v;
            prevColumn = k;
        }
    }
};

}

struct deviceGraph_t::private_t {
    QString title, unit;
    double minimumHalfRange = 1.0;
    bool fixedRange = false;
    double fixedMin = 0, fixedMax = 0;
    // The ring: `count` samples ending just before `next`.
    std::vector<double> times;
    std::vector<float> values;
    int next = 0, count = 0;
    // Samples appended since the ring was last emptied.
    long long added = 0;
    // The least and greatest value of each column, kept from paint to paint:
    // a paint takes in only the samples added since the last one.
    mutable columns_t columns;
    mutable std::vector<QLine> lines;
    // Laid-out texts, kept while they do not change.
    mutable QStaticText titleText, maxText, minText;
    mutable double labelledMin = 0, labelledMax = 0;
    mutable bool labelled = false;
    mutable int maxWidth = 0, minWidth = 0;

    int indexOf(int i) const {   // i-th oldest sample
        const int cap = int(times.size());
        return (next - count + i + cap) % cap;
    }
    // The columns in view keep nothing of the samples that have left the
    // ring: those before the oldest sample's column are emptied and that
    // column is reduced again from the ring, its first sample joined to no
    // earlier one. `last` is the newest sample's column.
    void settleOldest(long long last) const {
        columns_t& c = columns;
        const long long first = c.columnOf(times[size_t(indexOf(0))]);
        if (first <= last - c.width)
            return;   // out of view: its slot is a column in view
        for (long long k = std::max(last - c.width + 1, first - c.width + 1); k < first; ++k)
            if (c.column[size_t(c.slotOf(k))] == k)
                c.column[size_t(c.slotOf(k))] = columns_t::none;
        const int slot = c.slotOf(first);
        c.column[size_t(slot)] = first;
        c.least[size_t(slot)] = std::numeric_limits<float>::infinity();
        c.greatest[size_t(slot)] = -std::numeric_limits<float>::infinity();
        for (int i = 0; i < count; ++i) {
            const int at = indexOf(i);
            if (c.columnOf(times[size_t(at)]) != first)
                break;
            if (!std::isnan(values[size_t(at)])) {
                c.least[size_t(slot)] = std::min(c.least[size_t(slot)], values[size_t(at)]);
                c.greatest[size_t(slot)] = std::max(c.greatest[size_t(slot)], values[size_t(at)]);
            }
        }
    }
    // Calls f(begin, length) for the ring positions of the samples from the
    // i-th oldest to the newest, in at most two runs of plain arrays.
    template <typename f_t> void runsFrom(int i, f_t f) const {
        if (i >= count)
            return;
        const int cap = int(times.size());
        const int first = indexOf(i);
        const int firstRun = std::min(count - i, cap - first);
        f(first, firstRun);
        if (count - i > firstRun)
            f(0, count - i - firstRun);
    }
};

deviceGraph_t::deviceGraph_t(const QString& title, const QString& unit, double minimumHalfRange, QWidget* parent)
    : QWidget(parent), d(new private_t) {
    d->title = title;
    d->unit = unit;
    d->minimumHalfRange = minimumHalfRange > 0 ? minimumHalfRange : 1.0;
    setCapacity(defaultCapacity);
    setMinimumHeight(60);
}

deviceGraph_t::~deviceGraph_t() { delete d; }

const QString& deviceGraph_t::title() const { return d->title; }
const QString& deviceGraph_t::unit() const { return d->unit; }
int deviceGraph_t::capacity() const { return int(d->times.size()); }
int deviceGraph_t::sampleCount() const { return d->count; }

void deviceGraph_t::setCapacity(int samples) {
    samples = std::max(samples, 2);
    d->times.assign(size_t(samples), 0.0);
    d->values.assign(size_t(samples), 0.0f);
    clear();
}

void deviceGraph_t::clear() {
    d->next = d->count = 0;
    d->added = 0;
    d->columns.valid = false;
    update();
}

void deviceGraph_t::setFixedRange(double minimum, double maximum) {
    if (!(maximum > minimum) || !std::isfinite(minimum) || !std::isfinite(maximum))
        return;
    d->fixedRange = true;
    d->fixedMin = minimum;
    d->fixedMax = maximum;
    update();
}

void deviceGraph_t::clearFixedRange() {
    d->fixedRange = false;
    update();
}

void deviceGraph_t::range(double& minimum, double& maximum) const {
    if (d->fixedRange) {
        minimum = d->fixedMin;
        maximum = d->fixedMax;
        return;
    }
    float largest = float(d->minimumHalfRange);
    d->runsFrom(0, [&](int begin, int length) {
        const float* values = d->values.data() + begin;
        for (int i = 0; i < length; ++i) {
            const float a = std::fabs(values[i]);
            largest = a > largest ? a : largest;   // a gap (NaN) never is
        }
    });
    minimum = -largest;
    maximum = largest;
}

void deviceGraph_t::addSample(double time, double value) {
    const int cap = capacity();
    if (d->count > 0) {
        const double newest = d->times[size_t(d->indexOf(d->count - 1))];
        if (!(time >= newest))
            time = newest;
    } else if (!std::isfinite(time)) {
        return;
    }
    d->times[size_t(d->next)] = time;
    d->values[size_t(d->next)] = std::isfinite(value) ? float(value) : std::numeric_limits<float>::quiet_NaN();
    d->next = (d->next + 1) % cap;
    d->count = std::min(d->count + 1, cap);
    ++d->added;
}

void deviceGraph_t::sample(double now, const vorn_common_qt::remoteDevice_t* device) {
    double value = std::numeric_limits<double>::quiet_NaN();
    if (!device || !readValue(device, now, value))
        value = std::numeric_limits<double>::quiet_NaN();
    addSample(now, value);
    update();
}

QRect deviceGraph_t::plotRect(const QRect& area) {
    return area.adjusted(leftMargin, topMargin, -rightMargin, -bottomMargin);
}

QSize deviceGraph_t::sizeHint() const { return {640, 120}; }

void deviceGraph_t::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect());
}

void deviceGraph_t::paint(QPainter& painter, const QRect& area) const {
    const QRect plot = plotRect(area);
    painter.fillRect(area, palette().window());
    painter.fillRect(plot, palette().base());
    painter.setPen(palette().color(QPalette::WindowText));
    if (d->titleText.text().isEmpty())
        d->titleText.setText(d->unit.isEmpty() ? d->title : d->title + " (" + d->unit + ")");
    const int textHeight = painter.fontMetrics().height();
    painter.drawStaticText(area.left() + leftMargin, area.top() + (topMargin - textHeight) / 2, d->titleText);
    if (plot.width() < 1 || plot.height() < 2)
        return;

    double lo = 0, hi = 0;
    range(lo, hi);
    const int h = plot.height() - 1;
    auto row = [&](double v) {
        const double r = (hi - v) / (hi - lo) * h;
        return plot.top() + int(std::lround(std::clamp(r, 0.0, double(h))));
    };
    if (!d->labelled || d->labelledMin != lo || d->labelledMax != hi) {
        d->maxText.setText(QString::number(hi, 'g', 3));
        d->minText.setText(QString::number(lo, 'g', 3));
        d->labelledMin = lo;
        d->labelledMax = hi;
        d->labelled = true;
        d->maxWidth = painter.fontMetrics().horizontalAdvance(d->maxText.text());
        d->minWidth = painter.fontMetrics().horizontalAdvance(d->minText.text());
    }
    painter.drawStaticText(plot.left() - 4 - d->maxWidth, plot.top(), d->maxText);
    painter.drawStaticText(plot.left() - 4 - d->minWidth, plot.bottom() + 1 - textHeight, d->minText);
    if (lo < 0 && hi > 0) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(plot.left(), row(0), plot.right(), row(0));
    }
    if (d->count == 0)
        return;

    // The plot spans the ring's capacity in ticks and ends with the column of
    // the newest sample.
    const int w = plot.width();
    const double seconds = capacity() * tickInterval / w;
    columns_t& c = d->columns;
    const long long fresh = d->added - c.taken;
    int from = d->count - int(std::min<long long>(fresh, d->count));
    if (!c.valid || c.width != w || c.seconds != seconds || fresh > d->count) {
        c.reset(w, seconds);
        from = 0;
    }
    d->runsFrom(from, [&](int begin, int length) {
        c.take(d->times.data() + begin, d->values.data() + begin, length, gapAge);
    });
    c.taken = d->added;
    const long long last = c.columnOf(d->times[size_t(d->indexOf(d->count - 1))]);
    d->settleOldest(last);
    d->lines.clear();
    for (int x = 0; x < w; ++x) {
        const long long k = last - (w - 1) + x;
        const int slot = c.slotOf(k);
        if (c.column[size_t(slot)] == k && c.least[size_t(slot)] <= c.greatest[size_t(slot)])
            d->lines.emplace_back(plot.left() + x, row(c.greatest[size_t(slot)]), plot.left() + x,
                                  row(c.least[size_t(slot)]));
    }
    painter.setPen(QPen(palette().color(QPalette::Highlight), 0));
    painter.drawLines(d->lines.data(), int(d->lines.size()));
}

}
