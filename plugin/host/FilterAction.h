#pragma once

/// The action codes the plug-in hands the host from BKC_OnBeforeFilter2, and
/// what the host does with the parameter text.
enum FilterAction : int {
    FilterActionNone = -1,      // parameter not set
    FilterActionMove = 0,       // parameter: the host folder path to move the message to
    FilterActionMarkRead = 2,   // parameter: "R"
    FilterActionAddHeader = 8,  // parameter: the header line to add
};

/// The filter's return value that asks the host to call it again at once for
/// the same message.
constexpr int kFilterCallAgain = 3;
