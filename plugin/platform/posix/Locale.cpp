#include "platform/Locale.h"

namespace platform {

// The Windows locale name "japanese" means nothing here; texts are handled as
// code page 932 bytes by the core itself.
void SetProcessLocaleJapanese() {}

}  // namespace platform
