/*
 * Shows an offset's projected northing and easting in a titled group box, keeping the title and
 * values in step with the offset's signals. Values fall back to the no-data text whenever the
 * position is unset or the offset is destroyed. On every resize and show, fitFonts picks a value
 * font from the widget's size and shrinks it until both rows fit.
 */
#include <hestrel-overhead1/offsetPositionWidget.h>

#include <hestrel-overhead1/offset.h>

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hestrel::overhead {

offsetPositionWidget_t::offsetPositionWidget_t(offset_t* offset, QWidget* parent) : QGroupBox(parent), offset_(offset) {
    // A null offset aborts the program; after that, offset_ is used until destroyed fires.
    if (!offset)
        qFatal("offsetPositionWidget without offset");
    setObjectName(QStringLiteral("offsetPositionWidget"));
    // The starting size and the minimum size are both 230 by 85.
    resize(230, 85);
    setMinimumSize(230, 85);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(2);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    auto label = [this](const char* name, const QString& text, bool bold) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    northingTitle_ = label("northingTitleLabel", tr("Northing:"), false);
    northing_ = label("northingLabel", QStringLiteral("--"), true);
    eastingTitle_ = label("eastingTitleLabel", tr("Easting:"), false);
    easting_ = label("eastingLabel", QStringLiteral("--"), true);
    // Rows start at 1, leaving row 0 empty.
    grid->addWidget(northingTitle_, 1, 0);
    grid->addWidget(northing_, 1, 1);
    grid->addWidget(eastingTitle_, 2, 0);
    grid->addWidget(easting_, 2, 1);

    setTitle(offset->name());
    connect(offset, &offset_t::positionChanged, this, &offsetPositionWidget_t::updatePosition);
    connect(offset, &offset_t::detailsChanged, this, &offsetPositionWidget_t::updateOffsetName);
    connect(offset, &QObject::destroyed, this, &offsetPositionWidget_t::noticeOffsetDestroyed);
    // Values show the no-data text until the first positionChanged.
    clear();
}

offsetPositionWidget_t::~offsetPositionWidget_t() = default;

int offsetPositionWidget_t::valuePixelSize() const { return northing_->font().pixelSize(); }

void offsetPositionWidget_t::updatePosition() {
    // An unset coordinate is stored as the largest double.
    const double unset = std::numeric_limits<double>::max();
    if (!offset_ || offset_->projectedPosition().x == unset || offset_->projectedPosition().y == unset) {
        clear();
        return;
    }
    const auto unit = vorn_common_qt_gui::guiSettings_t::get().distanceUnit();
    easting_->setText(vorn_common_qt::distanceString(offset_->projectedPosition().x, unit, 3));
    northing_->setText(vorn_common_qt::distanceString(offset_->projectedPosition().y, unit, 3));
}

void offsetPositionWidget_t::updateOffsetName() {
    if (offset_)
        setTitle(offset_->name());
}

void offsetPositionWidget_t::noticeOffsetDestroyed() {
    offset_ = nullptr;
    clear();
}

void offsetPositionWidget_t::clear() {
    northing_->setText(vorn_common_qt::NoDataString);
    easting_->setText(vorn_common_qt::NoDataString);
}

void offsetPositionWidget_t::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    fitFonts();
    event->accept();
}

void offsetPositionWidget_t::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    fitFonts();
    event->accept();
}

void offsetPositionWidget_t::fitFonts() {
    // Title widths are measured with the value labels' font as it was before this call.
    const QFontMetrics titles(northing_->font());
    const int northingTitleWidth = titles.horizontalAdvance(northingTitle_->text());
    const int eastingTitleWidth = titles.horizontalAdvance(eastingTitle_->text());
    // The font size follows the smaller side: at 230 by 85, 0.167 × 85 ≈ 14, which is clamped up
    // to 15.
    const int m = std::min(width(), height());
    const int pixels = std::clamp(int(0.167 * m), 15, 150);
    QFont font = northing_->font();
    font.setBold(true);
    font.setPixelSize(pixels);
    northing_->setFont(font);
    easting_->setFont(font);
    const QFontMetrics values(font);
    // 25 pixels of margin are added to each needed extent.
    const int neededWidth = std::max(northingTitleWidth + values.horizontalAdvance(northing_->text()),
                                     eastingTitleWidth + values.horizontalAdvance(easting_->text())) +
                            25;
    const int neededHeight = 2 * values.height() + 25;
    // Nothing more is needed when both extents fit.
    if (neededWidth < 1 || (neededWidth <= width() && neededHeight <= height()))
        return;
    // Width overflow takes priority: a needed width of 300 at width 230 gives a scale of about
    // 0.767 and a pixel size of int(15 × 0.767) = 11. Height sets the scale only when the width
    // fits.
    const double scale = neededWidth > width() ? double(width()) / neededWidth : double(height()) / neededHeight;
    // The pixel size never drops below 1.
    font.setPixelSize(std::max(1, int(pixels * scale)));
    northing_->setFont(font);
    easting_->setFont(font);
}

}
