#pragma once
// bearingLineManager_t: a vessel's bearing lines (numbered 1, 2, 3, ... since
// the last clear) and its steer vector, which the vessel itself drives. Owns
// every line. Its parent is the vessel, whose offset manager (a direct child
// of the vessel) gives the lines' offsets.
//
// Lines keep the names of their ends: a line whose point, object or offset is
// missing (deleted, not yet loaded, cleared by an import) stays listed and
// saved, and binds again as soon as an end of that name exists; a point wins
// over an object of the same name. Keys: prefix + "bearingLine_" + n + "_"
// + "offset" / "point", text values. GUI thread only; nothing is reported.

#include <hestrel-overhead1/bearingLine.h>

#include <lxconfig4/config.h>

#include <QObject>
#include <string>
#include <vector>

namespace hestrel::overhead {

class corePoint_t;
class offsetManager_t;

class bearingLineManager_t : public QObject {
    Q_OBJECT
public:
    explicit bearingLineManager_t(QObject* parent);
    ~bearingLineManager_t() override;

    const std::vector<bearingLine_t*>& bearingLines() const;
    bearingLine_t& steerVector();
    bool isEmpty() const;
    // Appends a numbered copy unless an equal line is listed; no signal.
    void addBearingLine(const bearingLine_t& line);
    void setBearingLines(const std::vector<bearingLine_t*>& lines);
    // Deletes every line and restarts the numbering; no signal.
    void clearBearingLines();
    // Signals also for an unknown id, but not on an empty list.
    void deleteBearingLine(unsigned id);
    bearingLine_t* bearingLineForId(unsigned id) const;
    bool bearingLineExists(const bearingLine_t& line) const;
    void editBearingLineForId(unsigned id);

    // The survey point of that name, else the object of that name, else null.
    static corePoint_t* targetForName(const QString& name);

public slots:
    void triggerSignal();
    void loadBearingLines(std::string prefix_, lxconfig::config_t& cfg_);
    void saveBearingLines(std::string prefix_, lxconfig::config_t& cfg_);

signals:
    void bearingLineListChanged();
    void editBearingLine(unsigned id_);

private slots:
    // Binds the missing ends that exist again by name.
    void rebindLines();

private:
    // The vessel's offset manager, watched once found.
    offsetManager_t* offsetManager();
    struct private_t;
    private_t* d;
};

}
