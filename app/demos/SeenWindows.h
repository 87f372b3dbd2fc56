#pragma once

namespace Demos {

// Records the windows that the first levels open at their start (the first level's new items, the tutorials)
// as seen in an earlier run, so that a demo's level goes straight to what the demo shows.
void RecordLevelStartWindowsSeen();

} // namespace Demos
