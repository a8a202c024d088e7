#pragma once

#include "ResourceModule.h"
#include "platform/Module.h"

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
        m_savedOwn = g_ownModule;
        m_savedResource = g_resourceModule;
        g_ownModule = OwnTable();
        g_resourceModule = g_ownModule;
    }
    void TearDown() override {
        g_ownModule = m_savedOwn;
        g_resourceModule = m_savedResource;
    }

private:
    platform::ModuleHandle m_savedOwn = nullptr;
    platform::ModuleHandle m_savedResource = nullptr;
};

}  // namespace testing_support
