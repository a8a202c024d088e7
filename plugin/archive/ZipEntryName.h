#pragma once

#include <string>
#include <vector>

// The names of a ZIP archive's items as paths below a destination folder.
// An archive may come from anywhere: its names are never trusted to stay
// inside the folder they are restored to.
namespace zipname {

/// An item's name as the archive stores it.
struct StoredName {
    std::string bytes;
    /// The archive marks the name as UTF-8; otherwise it is code page 932.
    bool utf8 = false;
};

/// An item's place below the destination.
struct RelativeName {
    /// The folder steps and the file name, none empty, "." or "..".
    std::vector<std::string> parts;
    /// The item is a folder (its name ended with a separator).
    bool isFolder = false;

    /// The parts joined by `\`, the core's path form.
    std::string AsPath() const;
    /// The parts joined by "/", the archive's form, for the report.
    std::string AsEntryName() const;
};

/// The name in code page 932: converted when it is UTF-8. False when a
/// character has no code page 932 form or the UTF-8 is malformed.
bool DecodeStoredName(const StoredName& name, std::string& cp932);

/// Makes a code page 932 name relative: a drive prefix ("C:"), leading
/// separators and every part up to and including the last ".." are removed,
/// as are empty and "." parts. "/" and "\" both separate, but never as the
/// trail byte of a double-byte character. An empty result names the
/// destination itself.
RelativeName MakeRelative(const std::string& cp932);

/// Whether the name leads below the destination: at least one part, and no
/// part that is empty, made only of dots and spaces, a drive ("C:") or holds
/// a separator.
bool StaysBelow(const RelativeName& name);

/// Whether a file of this name in a folder is that file and no other on
/// Windows: the part stays below (as StaysBelow asks), does not end with a dot
/// or a space, holds no character Windows refuses in a name (a control
/// character, < > : " | ? *), is no device name (CON, PRN, AUX, NUL, COM1-9,
/// LPT1-9, CONIN$, CONOUT$, CLOCK$, with or without an extension), holds no
/// "~" followed by a digit (a short name, which may stand for another file)
/// and does not start with "RestoreStaging." (the restore's own folder).
bool IsPlainFileName(const std::string& part);

/// Whether the item is one of the files of bsfilter that a backup saves:
/// "bsfilter.conf", the folder "bsfilterdb/", or "bsfilterdb/" followed by a
/// plain file name.
bool IsBsfilterItem(const RelativeName& name);

/// A code page 932 text as UTF-8, for an item name the archive marks as
/// UTF-8; false when the text is no valid code page 932.
bool Cp932ToUtf8(const std::string& cp932, std::string& utf8);

}  // namespace zipname
