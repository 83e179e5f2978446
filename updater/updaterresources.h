#pragma once

// Registers the updater's compiled-in icons, flags and translations (they live in a static library).
void InitUpdaterResources();
