/*
 * Shows one offsetPositionWidget_t panel per offset of a vessel, in a grid with no spacing. The
 * grid fills columns of four panels from top to bottom. The panels are rebuilt and the window
 * resized each time the vessel's offset manager reports a changed list. The window title follows
 * the vessel's ship name.
 */
#include <hestrel-overhead1/dlgOffsetPositions.h>

#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/offsetPositionWidget.h>
#include <hestrel-overhead1/vessel.h>

#include <QGridLayout>

#include <algorithm>
#include <vector>

namespace hestrel::overhead {

namespace {
// Fixed pixel size of one panel, used only to size the window.
constexpr int panelWidth = 230;
constexpr int panelHeight = 85;
// A column holds this many panels before the next column starts.
constexpr int rowsPerColumn = 4;
}

struct dlgOffsetPositions_t::private_t {
    QGridLayout* grid = nullptr;
    std::vector<offsetPositionWidget_t*> panels;
};

dlgOffsetPositions_t::dlgOffsetPositions_t(vessel_t& vessel) : vesselDialog_t(vessel), d(new private_t) {
    setWindowFlags(windowFlags() | Qt::Window);
    setObjectName(QStringLiteral("dlgOffsetPositions"));
    setWindowTitle(tr("Offset Positions"));
    d->grid = new QGridLayout(this);
    d->grid->setContentsMargins(0, 0, 0, 0);
    d->grid->setSpacing(0);
    resize(panelWidth, panelHeight);
    connect(&vessel, &vessel_t::settingsModified, this, &dlgOffsetPositions_t::updateVesselSettings);
    connect(&vessel.offsetManager(), &offsetManager_t::offsetListChanged, this,
            &dlgOffsetPositions_t::updateOffsetList);
    updateVesselSettings();
    updateOffsetList();
}

dlgOffsetPositions_t::~dlgOffsetPositions_t() { delete d; }

void dlgOffsetPositions_t::updateVesselSettings() {
    setWindowTitle(tr("Offset Positions (%1)").arg(vessel().shipName()));
}

void dlgOffsetPositions_t::updateOffsetList() {
    // The old panels are deleted, which also takes them out of the grid, before new ones are made.
    for (offsetPositionWidget_t* panel : d->panels)
        delete panel;
    d->panels.clear();
    const auto& offsets = vessel().offsetManager().offsets();
    for (size_t i = 0; i < offsets.size(); ++i) {
        auto* panel = new offsetPositionWidget_t(offsets[i], this);
        panel->updatePosition();
        // Column-major placement. For example, index 5 goes to row 1 of column 1.
        d->grid->addWidget(panel, int(i % rowsPerColumn), int(i / rowsPerColumn));
        d->panels.push_back(panel);
    }
    const int n = int(offsets.size());
    // Ceiling division with at least one column. For example, 6 offsets give (6+3)/4 = 2 columns
    // and min(6,4) = 4 rows, so 460 by 340 pixels. With no offsets the size is one column wide and
    // 0 high.
    const int columns = std::max(1, (n + rowsPerColumn - 1) / rowsPerColumn);
    const QSize size(panelWidth * columns, panelHeight * std::min(n, rowsPerColumn));
    setMinimumSize(size);
    resize(size);
}

}
