#pragma once
// The console's table of engine device kinds with a client model of their
// own: the engine's type name and the model the controller builds for a
// device of that kind. A kind not in the table gets a plain remoteDevice_t.
// Registered once, on the GUI thread, before the controller connects.

namespace dravel {

void registerDeviceModels();

}
