#pragma once

namespace ui {

/// Takes and dispatches the calling thread's waiting messages (translating
/// keyboard messages) until the queue is empty or a quit message is taken. A
/// quit message is not dispatched but posted again with its exit code, so the
/// loop that owns the thread still sees it.
void PumpThreadMessages();

}  // namespace ui
