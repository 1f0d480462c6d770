#pragma once
// What assistive technologies read of the controls where Qt's own reading
// falls short: a radio button that leaves its mark to the program is read
// as a radio button, not as a check box, and a combination box by its
// accessible name, with its text as its value.

namespace gui::qt {

// Installs the readings for every widget made afterwards; once is enough.
void InstallAccessibleReadings();

}  // namespace gui::qt
