// Whether the desktop's assistive technology (a screen reader, say) is on,
// and what the engine turns on for it.

#ifndef ENGINE_QT_PROCESS_ACCESSIBILITY_STATUS_H_
#define ENGINE_QT_PROCESS_ACCESSIBILITY_STATUS_H_

namespace cef_engine {

// Asks the desktop's accessibility bus (org.a11y.Status on the session bus)
// whether assistive technology is on: IsEnabled or ScreenReaderEnabled, the
// two properties Qt's own bridge to the bus reads. The question is bounded
// in time and never starts the bus: without a session bus, without a
// running accessibility bus, or when the bus does not answer in time, the
// answer is false.
bool AssistiveTechnologyEnabled();

// Turns the web content's accessibility on for every page of the process,
// popups included, when assistive technology is on. Must run after the
// QApplication exists and before the first profile: Qt WebEngine reads its
// switch once, when it starts Chromium. With assistive technology off,
// nothing changes: the tree costs the renderers memory and processor time.
void EnableWebAccessibilityIfWanted();

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_ACCESSIBILITY_STATUS_H_
