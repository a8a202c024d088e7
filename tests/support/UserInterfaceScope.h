#pragma once

#include "ui/UserInterface.h"

namespace testing_support {

/// Installs a user interface (not owned) for the scope's life, then puts
/// back the one that was installed before.
class UserInterfaceScope {
public:
    explicit UserInterfaceScope(ui::UserInterface& userInterface) : m_previous(&ui::Current()) {
        ui::Install(&userInterface);
    }
    ~UserInterfaceScope() { ui::Install(m_previous); }
    UserInterfaceScope(const UserInterfaceScope&) = delete;
    UserInterfaceScope& operator=(const UserInterfaceScope&) = delete;

private:
    ui::UserInterface* m_previous;
};

}  // namespace testing_support
