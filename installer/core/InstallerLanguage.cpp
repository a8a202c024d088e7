/*
 * Chooses between Japanese and English texts by the low ten bits of a language identifier: 0x0411
 * & 0x3ff is 0x11, Japanese.
 */
#include "core/InstallerLanguage.h"

#include "resources/InstallerIds.h"

namespace installer {

namespace {
constexpr unsigned kPrimaryLanguageMask = 0x3ff;
constexpr unsigned kJapanese = 0x11;
}  // namespace

bool SpeaksEnglish(unsigned language) {
    return language != 0 && (language & kPrimaryLanguageMask) != kJapanese;
}

int TextIdIn(bool english, int id) {
    return english ? id + IDS_ENGLISH_OFFSET : id;
}

}  // namespace installer
