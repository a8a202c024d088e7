#pragma once

#include "AddressInfo.h"
#include "Paths.h"
#include "ResourceModule.h"
#include "config/Settings.h"
#include "filter/FilterStop.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "platform/Module.h"
#include "support/FakeHost.h"
#include "support/GlobalScopes.h"
#include "support/TempFolder.h"
#include "ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// What a command test runs against: the fake host, a scripted user
/// interface, the string table of the test program itself (it carries the
/// plug-in's table), default settings, empty live lists whose files are in a
/// fresh folder, and the own addresses me@home.test and work@office.test.
/// Everything is put back at the end.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ownModule = g_resourceModule = platform::MainProgramModule();
        g_kestroProfile.SetDefaults();
        g_contextMenuProfile.SetDefaults();
        g_whiteListFile = folder.Core("WhiteList.txt");
        g_ngWordListFile = folder.Core("NgWordList.txt");
        g_okWordListFile = folder.Core("OkWordList.txt");
        ClearLists();
        std::filesystem::create_directories(folder.Native() / "a.mb");
        std::filesystem::create_directories(folder.Native() / "b.mb");
        folder.Write("Folder.lst", "a.mb\r\nb.mb\r\n");
        folder.Write("a.mb/Mailbox.ini", "[Account]\r\nMailAddress=me@home.test\r\n");
        folder.Write("b.mb/Mailbox.ini", "[Account]\r\nMailAddress=work@office.test\r\n");
        g_myMailAddressInfo.SetDataFolder(folder.Core());
        g_myMailAddressInfo.Update();
        Script({ui::Answer::Ok, ui::Answer::Ok});
        // Each test is a session of its own: what earlier tests' runs showed is not its own.
        TheFilterStopWatch().StartSession();
    }

    void TearDown() override {
        ui::Install(nullptr);
        ClearLists();
    }

    /// A new scripted user interface with these answers, pressing cancel
    /// after `cancelAfterStep` messages when it is not negative.
    void Script(std::vector<ui::Answer> answers, int cancelAfterStep = -1) {
        ui::Install(nullptr);
        userInterface = std::make_unique<ui::ScriptedUserInterface>(std::move(answers), cancelAfterStep);
        ui::Install(userInterface.get());
    }

    const std::vector<std::string>& Transcript() const { return userInterface->Transcript(); }

    static void ClearLists() {
        g_whiteList.Clear();
        g_ngWordList.Clear();
        g_okWordList.Clear();
    }

    static std::string Mail(const std::string& from, const std::string& subject = "s") {
        return "From: " + from + "\r\nSubject: " + subject + "\r\n\r\nbody\r\n";
    }

    TempFolder folder;
    FakeHost host;
    std::unique_ptr<ui::ScriptedUserInterface> userInterface;

private:
    ModuleScope m_modules;
    GlobalScope<KestroProfile> m_kestroProfile{g_kestroProfile};
    GlobalScope<ContextMenuProfile> m_contextMenuProfile{g_contextMenuProfile};
    PathTableScope m_paths;
};

}  // namespace testing_support
