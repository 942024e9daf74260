#include <vorn-common-qt-gui1/deviceGraph.h>

#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorn_common_qt_gui {

struct deviceGraph_t::private_t {
    QString title, unit;
    double minimumHalfRange = 1.0;
    bool fixedRange = false;
    double fixedMin = 0, fixedMax = 0;
    // The ring: `count` samples ending just before `next`.
    std::vector<double> times;
    std::vector<float> values;
    int next = 0, count = 0;
    // Column buffers reused from paint to paint.
    mutable std::vector<float> colMin, colMax;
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
    d->next = d->count = 0;
    update();
}

void deviceGraph_t::clear() {
    d->next = d->count = 0;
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
    double largest = d->minimumHalfRange;
    for (int i = 0; i < d->count; ++i) {
        const float v = d->values[size_t(d->indexOf(i))];
        if (std::isfinite(v))
            largest = std::max(largest, double(std::fabs(v)));
    }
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

    // The plot spans the ring's capacity in ticks and ends at the newest sample.
    const int w = plot.width();
    const double span = capacity() * tickInterval;
    const double end = d->times[size_t(d->indexOf(d->count - 1))];
    const double start = end - span;
    const double perColumn = w / span;
    d->colMin.assign(size_t(w), std::numeric_limits<float>::infinity());
    d->colMax.assign(size_t(w), -std::numeric_limits<float>::infinity());
    bool prevValid = false;
    double prevTime = 0;
    float prevValue = 0;
    int prevCol = -1;
    // The ring in two runs of plain arrays, oldest first.
    const int cap = capacity();
    const int first = d->indexOf(0);
    const int firstRun = std::min(d->count, cap - first);
    const std::pair<int, int> runs[2] = {{first, firstRun}, {0, d->count - firstRun}};
    float* colMin = d->colMin.data();
    float* colMax = d->colMax.data();
    for (const auto& [begin, length] : runs) {
        const double* times = d->times.data() + begin;
        const float* values = d->values.data() + begin;
        for (int i = 0; i < length; ++i) {
            const float v = values[i];
            if (std::isnan(v)) {
                prevValid = false;
                continue;
            }
            const double t = times[i];
            int col = int((t - start) * perColumn);
            col = col < 0 ? 0 : (col >= w ? w - 1 : col);
            float mn = std::min(colMin[col], v);
            float mx = std::max(colMax[col], v);
            if (prevValid && prevCol != col && t - prevTime <= gapAge) {
                mn = std::min(mn, prevValue);
                mx = std::max(mx, prevValue);
            }
            colMin[col] = mn;
            colMax[col] = mx;
            prevValid = true;
            prevTime = t;
            prevValue = v;
            prevCol = col;
        }
    }
    d->lines.clear();
    for (int c = 0; c < w; ++c)
        if (d->colMin[size_t(c)] <= d->colMax[size_t(c)])
            d->lines.emplace_back(plot.left() + c, row(d->colMax[size_t(c)]), plot.left() + c,
                                  row(d->colMin[size_t(c)]));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 0));
    painter.drawLines(d->lines.data(), int(d->lines.size()));
}

}
