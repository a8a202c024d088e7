#pragma once

#include "ScopedLock.h"

#include <string>
#include <vector>

/// The file side of a list of settings objects: the INI file and the direction.
struct ProfileContext {
    std::string path;
    bool saving = false;
};

/// A settings object kept in an INI file. Every access to a field of a derived
/// object happens under `lock` (LockedProfile does it), which is null (no
/// locking) until start-up points it at g_settingsLock.
class KestroProfileBase {
public:
    virtual ~KestroProfileBase() = default;
    /// Gives every field its default.
    virtual void SetDefaults() = 0;
    /// Reads every key of the object from the file, or writes every key when `saving`.
    virtual void Exchange(ProfileContext& context, bool saving) = 0;

    void SetLock(CriticalSection* lock) { m_lock = lock; }
    CriticalSection* Lock() const { return m_lock; }

protected:
    KestroProfileBase() = default;
    // Copying is LockedProfile's: it carries the values and never the lock.
    KestroProfileBase(const KestroProfileBase&) = delete;
    KestroProfileBase& operator=(const KestroProfileBase&) = delete;

    // The value exchanges. Reading (saving false) takes the stored value into
    // the variable; saving writes the variable.

    /// Text: read with the current value as the default, trimmed of blanks;
    /// an empty result keeps the current value.
    static void ExchangeText(const char* section, const char* key, const ProfileContext& context, bool saving,
                             std::string& value);
    /// Integer, written as signed decimal: a read of 0 keeps the current value.
    static void ExchangeInt(const char* section, const char* key, const ProfileContext& context, bool saving,
                            int& value);
    /// Truth value or enumeration: saving writes `savedText` ("True"/"False" or
    /// the value's name); reading gives the stored text trimmed of blanks
    /// ("" when missing), for the object to decode by its own rule.
    static std::string ExchangeKeyword(const char* section, const char* key, const ProfileContext& context,
                                       bool saving, const char* savedText);

private:
    CriticalSection* m_lock = nullptr;
};

using ProfileList = std::vector<KestroProfileBase*>;

/// Sets the context to `path` and reading, then for each object in order
/// applies its defaults and reads it.
void LoadProfiles(const std::string& path, const ProfileList& list, ProfileContext& context);

/// Writes each object in order; defaults are not applied.
void SaveProfiles(const ProfileList& list, ProfileContext& context);

/// Points the lock of every object of the list at `lock`.
void SetProfileLocks(const ProfileList& list, CriticalSection* lock);
