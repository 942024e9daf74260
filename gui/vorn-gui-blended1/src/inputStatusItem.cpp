/*
 * Shows one blended input as a row in a status table. Columns 0 to 3 hold the input description,
 * the allowed flag, the status and the weight. The owner widget supplies the extra parameter
 * columns, their text formatting and the details column. setState rewrites every cell from the
 * stored state. sortValue and operator< let numeric columns sort by their numbers rather than
 * their text.
 */
#include <vorn-gui-blended1/inputStatusItem.h>
#include <vorn-gui-blended1/blendedTexts.h>
#include <vorn-gui-blended1/solutionStatusWidget.h>

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remotePort.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

inputStatusItem_t::inputStatusItem_t(const blendedInputId_t& input, solutionStatusWidget_t* owner)
    : input_(input), owner_(owner) {}

inputStatusItem_t::~inputStatusItem_t() = default;

const blendedInputId_t& inputStatusItem_t::inputId() const { return input_; }
bool inputStatusItem_t::isAllowed() const { return allowed_; }
const blendedInputState_t& inputStatusItem_t::state() const { return state_; }

void inputStatusItem_t::setAllowed(bool allowed) {
    allowed_ = allowed;
    // Only column 1 changes here; setState later rewrites the same cell from allowed_, so the flag
    // stays in force when the state is refreshed.
    setText(1, allowed ? YesString : NoString);
}

void inputStatusItem_t::setState(const blendedInputState_t& state) {
    state_ = state;
    // The device and its port may both be missing, and then inputDescription gets a null
    // controller.
    const remoteBlendedDevice_t* device = owner_->device();
    const remotePort_t* port = device ? device->port() : nullptr;
    setText(0, inputDescription(input_, port ? port->controller() : nullptr));
    setText(1, allowed_ ? YesString : NoString);
    setText(2, toString(state.status));
    // The weight is shown with two decimals, so 0.5 reads "0.50".
    setText(3, QString::number(state.weight, 'f', 2));
    for (const statusColumn_t& c : owner_->columns()) {
        double value = 0;
        // A parameter the state does not carry leaves its cell empty rather than showing 0.
        const bool has = c.isDelta ? state.getDelta(blendedParamId_t(c.paramId), value)
                                   : state.getValue(blendedParamId_t(c.paramId), value);
        setText(c.column, has ? owner_->valueText(blendedParamId_t(c.paramId), value) : QString());
    }
    setText(owner_->detailsColumn(), state.details.strings().join(QLatin1Char('\n')));
}

// Column 3 sorts by weight, and each owner column by the same value or delta it displays. Returns
// false for any other column, such as the description or status.
bool inputStatusItem_t::sortValue(int column, double& value) const {
    if (column == 3) {
        value = state_.weight;
        return true;
    }
    for (const statusColumn_t& c : owner_->columns())
        if (c.column == column)
            return c.isDelta ? state_.getDelta(blendedParamId_t(c.paramId), value)
                             : state_.getValue(blendedParamId_t(c.paramId), value);
    return false;
}

bool inputStatusItem_t::operator<(const QTreeWidgetItem& other) const {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    double mine = 0, theirs = 0;
    const auto* o = dynamic_cast<const inputStatusItem_t*>(&other);
    // Both rows must be input items with a value for the sort column. If, for example, either row
    // lacks a delta, the pair falls back to Qt's text comparison.
    if (o && sortValue(column, mine) && o->sortValue(column, theirs))
        return mine < theirs;
    return QTreeWidgetItem::operator<(other);
}

}
