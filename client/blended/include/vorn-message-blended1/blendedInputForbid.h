#pragma once
// blendedInputForbid_t: the operator's forbidden inputs, one set per solution.
//
// A mirror of the engine's table: the requests (setForbidden, load) only send
// message 19 through messageGenerated; the sets change when the device model
// hands the engine's report to updateForbidden. The message passed with
// messageGenerated lives only during the emission. GUI thread only. Solution
// ids of 8 or more name no solution and are ignored, except that a whole-set
// request goes out with the id as given.

#include <vorn-message-blended1/blendedStatus.h>

#include <QObject>

#include <set>
#include <string>

namespace lxconfig { class config_t; }

namespace vorn_common_qt {

class msg_t;
class remoteBlendedDevice_t;

using blendedInputIdSet_t = std::set<blendedInputId_t>;

class blendedInputForbid_t : public QObject {
    Q_OBJECT
public:
    explicit blendedInputForbid_t(QObject* parent = nullptr);
    ~blendedInputForbid_t() override;

    bool forbidden(blendedSolutionId_t solution, const blendedInputId_t& id) const;
    // The solution's current set; empty for an id of 8 or more.
    const blendedInputIdSet_t& forbiddenSet(blendedSolutionId_t solution) const;
    // Asks the engine to replace one solution's set.
    void setForbidden(blendedSolutionId_t solution, const blendedInputIdSet_t& inputs);
    // Asks the engine to forbid or allow one input; nothing is sent when the
    // input already is as asked.
    void setForbidden(blendedSolutionId_t solution, const blendedInputId_t& id, bool forbid);

    // Keys: prefix + solution name + "_" + index, the port; the same + "_target",
    // the target name when there is one.
    void save(lxconfig::config_t& config, const std::string& prefix) const;
    // Empties the table and asks the engine for the eight stored sets (eight
    // messages, empty sets included). An entry whose port does not read is skipped.
    void load(const lxconfig::config_t& config, const std::string& prefix);

signals:
    void forbiddenChanged(vorn_common_qt::blendedSolutionId_t solution_, const vorn_common_qt::blendedInputId_t& inputId_, bool forbidden_);
    void forbiddenChanged(vorn_common_qt::blendedSolutionId_t solution_, const vorn_common_qt::blendedInputIdSet_t& forbidden_);
    void messageGenerated(vorn_common_qt::msg_t* msg_);

protected:
    // The engine reported a solution's set: replaces it and announces each
    // added, then each removed input, then the whole set. An equal set emits nothing.
    void updateForbidden(blendedSolutionId_t solution, const blendedInputIdSet_t& inputs);
    void clear();

private:
    friend class remoteBlendedDevice_t;
    struct private_t;
    private_t* d;
};

}
