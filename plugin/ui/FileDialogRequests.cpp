/*
 * Turns the settings pages' needs into filled-in file dialog requests and shows nothing itself.
 * Both public builders fix a set of option flags and pass through one helper, which loads the
 * texts by their ids, so they differ only in kind and flags. The caller hands the result to the
 * dialog seam. A separate function formats a time into a proposed file name.
 */
#include "ui/FileDialogRequests.h"

#include "LoadMessage.h"

#include <cstdio>

namespace {

ui::FileDialogRequest Request(ui::FileDialogKind kind, ui::WindowHandle owner, const FileDialogTextIds& texts,
                              const std::string& initialName, ui::FileDialogOptions options) {
    ui::FileDialogRequest request;
    request.kind = kind;
    request.owner = owner;
    request.filter = LoadMessage(texts.filter);
    request.title = LoadMessage(texts.title);
    // An id of 0 is never looked up, so the extension stays the empty string, which the request
    // reads as none.
    if (texts.extension != 0) request.defaultExtension = LoadMessage(texts.extension);
    request.initialName = initialName;
    request.options = options;
    return request;
}

}  // namespace

ui::FileDialogRequest OpenExistingFileRequest(ui::WindowHandle owner, const FileDialogTextIds& texts,
                                              const std::string& initialName, bool keepCurrentFolder) {
    using ui::FileDialogOptions;
    // The flags add up to 0x07, or to 0x27 when the current folder is kept.
    const FileDialogOptions options = FileDialogOptions::FileMustExist | FileDialogOptions::PathMustExist |
                                      FileDialogOptions::HideReadOnly |
                                      (keepCurrentFolder ? FileDialogOptions::KeepCurrentFolder : FileDialogOptions::None);
    return Request(ui::FileDialogKind::Open, owner, texts, initialName, options);
}

ui::FileDialogRequest SaveFileRequest(ui::WindowHandle owner, const FileDialogTextIds& texts,
                                      const std::string& initialName) {
    using ui::FileDialogOptions;
    return Request(ui::FileDialogKind::Save, owner, texts, initialName,
                   FileDialogOptions::HideReadOnly | FileDialogOptions::OverwritePrompt |
                       FileDialogOptions::NoReadOnlyReturn);
}

std::string TimeStampedName(const char* format, const platform::LocalTime& now) {
    char name[128];
    // The conversions in `format` must suit these six values in this order. A name longer than 127
    // bytes is cut, still zero-terminated.
    std::snprintf(name, sizeof name, format, now.year, now.month, now.day, now.hour, now.minute, now.second);
    return name;
}
