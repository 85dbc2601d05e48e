#pragma once
// The UI components, for scene files.

namespace Orvane::UI {
void AddComponentClasses();
}
