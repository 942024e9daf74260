#pragma once
// The engine device kinds that have a client model of their own in this
// console. Each client-model library registers its kind's model with the
// controller (by type name) when it loads; this table is what makes the
// console load each of them. A kind not listed gets a plain remoteDevice_t.
// Called once, on the GUI thread, before the controller connects.

namespace dravel {

void registerDeviceModels();

}
