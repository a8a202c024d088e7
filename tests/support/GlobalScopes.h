#pragma once

#include "Paths.h"
#include "ResourceModule.h"

#include <array>
#include <string>

// Scopes that put the plug-in's process-wide state back at their end as it
// was at their start, for fixtures that change it for one test.
namespace testing_support {

/// One global variable (or anything assignable), put back at the end.
template <typename T>
class GlobalScope {
public:
    explicit GlobalScope(T& global) : m_global(global), m_saved(global) {}
    ~GlobalScope() { m_global = m_saved; }
    GlobalScope(const GlobalScope&) = delete;
    GlobalScope& operator=(const GlobalScope&) = delete;

private:
    T& m_global;
    T m_saved;
};

/// Every entry of the path table (Paths.h).
class PathTableScope {
public:
    PathTableScope() {
        for (std::size_t i = 0; i < m_saved.size(); ++i) m_saved[i] = *Entries()[i];
    }
    ~PathTableScope() {
        for (std::size_t i = 0; i < m_saved.size(); ++i) *Entries()[i] = m_saved[i];
    }
    PathTableScope(const PathTableScope&) = delete;
    PathTableScope& operator=(const PathTableScope&) = delete;

private:
    static const std::array<std::string*, 14>& Entries() {
        static const std::array<std::string*, 14> entries = {
            &g_pluginFolder, &g_bsfilterExe, &g_bsfilterScript,  &g_iconvDll,  &g_dataFolder,
            &g_workFolder,   &g_iniFile,     &g_envIniFile,      &g_bsfilterConfig, &g_bsfilterDb,
            &g_logFile,      &g_whiteListFile, &g_ngWordListFile, &g_okWordListFile};
        return entries;
    }
    std::array<std::string, 14> m_saved;
};

/// The plug-in's own module and the module its resources come from.
class ModuleScope {
private:
    GlobalScope<platform::ModuleHandle> m_own{g_ownModule};
    GlobalScope<platform::ModuleHandle> m_resource{g_resourceModule};
};

}  // namespace testing_support
