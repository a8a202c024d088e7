#pragma once

#include "SysResult.h"

#include <string>

// Loaded modules: the plug-in's own, language resource libraries, and the
// main program whose exported functions the host offers.
namespace platform {

using ModuleHandle = void*;

/// The full file name of a loaded module.
SysResult GetModuleFileNameOf(ModuleHandle module, std::string& fileName);

/// Loads a library; null when it does not load.
ModuleHandle LoadLibraryAt(const std::string& path);

void FreeLibraryHandle(ModuleHandle module);

/// Looks up an exported function of the process's main program; null when absent.
void* FindMainProgramFunction(const char* name);

/// The process's main program as a module, for reading its own resources (a
/// test program that carries the string table); never released.
ModuleHandle MainProgramModule();

/// The user's default user-interface language identifier, and the user's
/// default language identifier; 0 when unknown.
unsigned UserDefaultUILanguage();
unsigned UserDefaultLanguage();

/// A string-table text of the module, as code page 932 bytes; false when the
/// module has no string with that id.
bool LoadResourceString(ModuleHandle module, unsigned id, std::string& text);

/// A value of the version resource of a module file ("ProductName",
/// "CompanyName", ...), from the block of the first translation; false when missing.
bool ReadVersionValue(ModuleHandle module, const char* name, std::string& value);

}  // namespace platform
