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
/// object happens under `lock`, which is null (no locking) until start-up
/// points it at g_settingsLock.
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
    KestroProfileBase(const KestroProfileBase&) = default;
    KestroProfileBase& operator=(const KestroProfileBase&) = default;

    CriticalSection* m_lock = nullptr;
};

using ProfileList = std::vector<KestroProfileBase*>;

/// Sets the context to `path` and reading, then for each object in order
/// applies its defaults and reads it.
void LoadProfiles(const std::string& path, const ProfileList& list, ProfileContext& context);

/// Writes each object in order; defaults are not applied.
void SaveProfiles(const ProfileList& list, ProfileContext& context);
