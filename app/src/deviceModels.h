#pragma once
// The engine device kinds that have a client model of their own in this
// console: "blended" (the console computes the blended solution), "ais",
// "lbl", "rovan" (the GNSS receiver), "sim" and "tss". A kind not registered
// gets a plain remoteDevice_t. The console, and every test that builds its
// window, calls this once on the GUI thread before any device arrives; a
// second call changes nothing.

namespace dravel {

void registerDeviceModels();

}
