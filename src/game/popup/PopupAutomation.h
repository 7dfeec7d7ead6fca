#pragma once

namespace Vexbrook {

// The driver's view of the popups: "popups" (the queue, head first) and "popupShown" (the key on
// screen, or null).
void RegisterPopupAutomation();

}  // namespace Vexbrook
