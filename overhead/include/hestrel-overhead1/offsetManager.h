#pragma once
// offsetManager_t: all offsets of one vessel: its datum offset "CRP" (arm
// zero, owned by value, always first in offsets()), the operator's offsets
// and the offsets its input device reports. Every listed offset but the
// datum offset and every input offset is owned.
//
// Settings keys: vessel prefix + "offset_" + index + "_" + field. Loading
// skips an index with a missing field and goes on with the next one. GUI
// thread only; nothing is reported.

#include <hestrel-overhead1/offset.h>

#include <lxconfig4/config.h>
#include <lxgeodesy1/coordLL.h>

#include <QObject>
#include <QString>
#include <string>
#include <vector>

namespace hestrel::overhead {

class offsetManager_t : public QObject {
    Q_OBJECT
public:
    explicit offsetManager_t(QObject* parent = nullptr);
    ~offsetManager_t() override;

    offset_t& datumOffset();
    const offset_t& datumOffset() const;
    // The datum offset first, then the operator's offsets.
    const std::vector<offset_t*>& offsets() const;
    const std::vector<offset_t*>& inputOffsets() const;
    // The first of offsets() with that name, else null; input offsets are not searched.
    offset_t* offsetForName(const QString& name) const;

    // Appends a copy unless the name is taken; no signal.
    void addOffset(const offset_t& offset);
    // Replaces the operator's offsets by copies of the list's (datum offsets skipped).
    void setOffsets(const std::vector<offset_t*>& offsets);
    void setInputOffsets(const std::vector<offset_t*>& offsets);
    // Delete the operator's or the input offsets; no signal.
    void clearOffsets();
    void clearInputOffsets();
    // Removes the first operator's offset of that name; never the datum offset; no signal.
    void deleteOffset(const QString& name);

    // Places every offset but the primary one (the vessel places that itself)
    // from the datum's display position, the grid heading and the attitude.
    void updateOffsetPositions(const lxgeodesy::coordLL_t& datumDisplayPosition, double heading, double pitch,
                               double roll);

    void saveOffsets(const std::string& prefix, lxconfig::config_t& config) const;
    void loadOffsets(const std::string& prefix, const lxconfig::config_t& config);

public slots:
    void triggerSignal();

signals:
    void offsetListChanged();
    void inputOffsetListChanged();
    void newBearingLine(const QString& offset_, const QString& target_);

private:
    struct private_t;
    private_t* d;
};

}
