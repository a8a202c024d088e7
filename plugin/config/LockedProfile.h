#pragma once

#include "config/ProfileBase.h"

/// A settings object whose values are one plain struct, `Values`, guarded by
/// the object's lock. The struct's member initializers are the defaults.
///
/// Every access goes through here: the whole struct (Get, Set), one field
/// (GetField, SetField, behind the derived class's named accessors), or the
/// exchange with the file (WithLockedValues). A value read is a copy; nothing
/// hands out a reference into the object.
///
/// A copy carries the values, never the lock: a new copy has none (the
/// settings sheet's working copies are touched by one thread only), and an
/// assigned object keeps its own (the live objects keep g_settingsLock).
template <class Values>
class LockedProfile : public KestroProfileBase {
public:
    /// A copy of every value, taken under the lock.
    Values Get() const {
        ScopedLock lock(Lock());
        return m_values;
    }

    /// Replaces every value under the lock.
    void Set(const Values& values) {
        ScopedLock lock(Lock());
        m_values = values;
    }

    void SetDefaults() override { Set(Values()); }

protected:
    LockedProfile() = default;
    LockedProfile(const LockedProfile& other) : KestroProfileBase(), m_values(other.Get()) {}
    // The source's values are taken under its lock before this object's lock
    // is entered, so the two locks are never held together.
    LockedProfile& operator=(const LockedProfile& other) {
        Set(other.Get());
        return *this;
    }

    template <class Field>
    Field GetField(Field Values::*field) const {
        ScopedLock lock(Lock());
        return m_values.*field;
    }

    template <class Field>
    void SetField(Field Values::*field, const Field& value) {
        ScopedLock lock(Lock());
        m_values.*field = value;
    }

    /// Calls `visit(values)` with the lock held for the whole call, so that an
    /// exchange with the file reads or writes all fields in one step.
    template <class Visit>
    void WithLockedValues(Visit&& visit) {
        ScopedLock lock(Lock());
        visit(m_values);
    }

private:
    Values m_values;
};
