#pragma once

namespace NConfig {
class CSystemConfiguration;
}

namespace NCore {

// Wires a settings service to the shell: its messages become message boxes, and access control (the stored
// switch, the PIN check of a repaired file, the log-out by the screen saver) reaches the access level. main does
// it for the panel's service through the device link; a settings service built elsewhere is wired the same way.
void attachSettings(NConfig::CSystemConfiguration* a_poConfig);

} // namespace NCore
