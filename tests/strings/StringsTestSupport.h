#pragma once

#include "ResourceModule.h"
#include "platform/Module.h"
#include "support/GlobalScopes.h"

#include <gtest/gtest.h>

namespace testing_support {

/// The test program's own module, which carries the plug-in's string table
/// (Tolvane.rc on Windows; rcgen's table, exported, on Linux).
inline platform::ModuleHandle OwnTable() { return platform::MainProgramModule(); }

/// Sets the resource module and the own module for one test and puts back
/// what was there before.
class ModulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_ownModule = OwnTable();
        g_resourceModule = g_ownModule;
    }

private:
    ModuleScope m_modules;
};

}  // namespace testing_support
