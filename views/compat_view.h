#pragma once
// The compatibility window FormBio: "Совместимость" of the main window.
// Everything is computed before the window is built; Esc releases it and
// Alt+S saves it as an image.

#include "views/view_request.h"

namespace qvkt {

// Needs both rows named, else tells "Расчет производится для 2-х лиц" and
// opens nothing. The periods are used for this rating only: the current
// periods stay as they were. Returns when the window has been released.
void SOVMESTIM(const ViewRequest& request);

} // namespace qvkt
