/*
 * Asks the C runtime for a Japanese locale in every category.
 */
#include "platform/Locale.h"

#include <clocale>

namespace platform {

void SetProcessLocaleJapanese() { std::setlocale(LC_ALL, "japanese"); }

}  // namespace platform
