/*
 * Carries single values to or from the INI file and runs whole lists of settings objects through
 * loading, saving and lock assignment. SaveProfiles writes to the path LoadProfiles left in the
 * context, so loading comes first.
 */
#include "config/ProfileBase.h"

#include "Util.h"
#include "platform/Profile.h"

#include <cstdio>

void KestroProfileBase::ExchangeText(const char* section, const char* key, const ProfileContext& context,
                                     bool saving, std::string& value) {
    if (saving) {
        platform::WriteProfileText(context.path, section, key, value);
        return;
    }
    const std::string read = Util::Trim(platform::ReadProfileText(context.path, section, key, value));
    // An empty entry therefore cannot clear a value.
    if (!read.empty()) value = read;
}

void KestroProfileBase::ExchangeInt(const char* section, const char* key, const ProfileContext& context,
                                    bool saving, int& value) {
    if (saving) {
        // The longest int, "-2147483648", needs 12 bytes with its terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        platform::WriteProfileText(context.path, section, key, text);
        return;
    }
    const int read = platform::ReadProfileInt(context.path, section, key, value);
    // A width saved as 0 loads as its default, 180 for NoteItemWidth.
    if (read != 0) value = read;
}

std::string KestroProfileBase::ExchangeKeyword(const char* section, const char* key, const ProfileContext& context,
                                               bool saving, const char* savedText) {
    // Starting from empty text lets a reader tell a missing key from a stored word.
    std::string text = saving ? savedText : "";
    ExchangeText(section, key, context, saving, text);
    return saving ? std::string() : text;
}

void LoadProfiles(const std::string& path, const ProfileList& list, ProfileContext& context) {
    context.path = path;
    context.saving = false;
    for (KestroProfileBase* profile : list) {
        // Reads keep the current value for missing keys, so without this a reload would retain old
        // settings.
        profile->SetDefaults();
        profile->Exchange(context, false);
    }
}

void SaveProfiles(const ProfileList& list, ProfileContext& context) {
    context.saving = true;
    for (KestroProfileBase* profile : list) profile->Exchange(context, true);
}

void SetProfileLocks(const ProfileList& list, CriticalSection* lock) {
    for (KestroProfileBase* profile : list) profile->SetLock(lock);
}
