#pragma once

namespace NCore {

// Registers the shell's compiled-in pictures (the static library's resource object is not kept otherwise).
void initShellResources();

} // namespace NCore
