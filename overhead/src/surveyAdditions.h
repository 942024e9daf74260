#pragma once
// The gate before the operator adds points or objects to the project (a point
// made on the map, lease data, a bulk conversion's points). While the list is
// not the current project's (its load runs, or waits for the import that a
// project change found running) no save writes and what is added would be
// lost: the addition is refused in a warning box and the caller changes
// nothing. An import of the same project does not close the gate: what is
// added then joins the list the import fills. GUI thread.

namespace hestrel::overhead {

// True when the points take additions now; otherwise the operator is told why.
bool pointsTakeAdditions();
// The same for the objects.
bool objectsTakeAdditions();

}
