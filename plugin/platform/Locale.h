#pragma once

namespace platform {

/// Sets the process-wide C locale to Japanese (all categories). Nothing to
/// do where the Windows locale name has no meaning.
void SetProcessLocaleJapanese();

}  // namespace platform
