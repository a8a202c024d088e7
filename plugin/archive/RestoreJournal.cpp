#include "archive/RestoreJournal.h"

#include "archive/ZipEntryName.h"
#include "log/Logger.h"
#include "platform/Files.h"

#include <cstdint>

namespace {

constexpr const char* kHeadLine = "Tolvane restore journal 1";
constexpr std::size_t kMaxIndexDigits = 6;

std::string WithoutControlCharacters(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    return text;
}

/// The text's lines, each without its CR LF; false unless every line ends so.
bool SplitLines(const std::string& text, std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) return false;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return true;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

bool ReadNumber(const std::string& text, std::size_t& value) {
    if (text.empty() || text.size() > kMaxIndexDigits) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

/// Only a file of bsfilter below the work folder, named as the commit names it.
bool IsJournalName(const std::string& name) {
    const zipname::RelativeName relative = zipname::MakeRelative(name);
    return !relative.isFolder && zipname::IsBsfilterItem(relative) && relative.AsPath() == name;
}

bool ParseItem(const std::vector<std::string>& fields, JournalItem& item) {
    if (fields.size() != 4 || fields[0] != "item" || !ReadNumber(fields[1], item.index)) return false;
    if (fields[2] != "aside" && fields[2] != "new") return false;
    item.movesAside = fields[2] == "aside";
    item.name = fields[3];
    return IsJournalName(item.name);
}

std::string SysError(const platform::SysResult& result) { return std::to_string(result.error); }

}  // namespace

std::string StagedPath(const std::string& staging, std::size_t index) { return staging + "n" + std::to_string(index); }

std::string AsidePath(const std::string& staging, std::size_t index) { return staging + "o" + std::to_string(index); }

std::string FormatRestoreJournal(const RestoreJournal& journal) {
    std::string text = std::string(kHeadLine) + "\r\narchive\t" + WithoutControlCharacters(journal.archive) + "\r\n";
    for (const JournalItem& item : journal.items) {
        text += "item\t" + std::to_string(item.index) + "\t" + (item.movesAside ? "aside" : "new") + "\t" + item.name +
                "\r\n";
    }
    return text + "end\t" + std::to_string(journal.items.size()) + "\r\n";
}

bool ParseRestoreJournal(const std::string& text, RestoreJournal& journal) {
    journal = RestoreJournal{};
    std::vector<std::string> lines;
    if (!SplitLines(text, lines) || lines.size() < 3 || lines[0] != kHeadLine) return false;
    const std::vector<std::string> archive = SplitFields(lines[1]);
    if (archive.size() != 2 || archive[0] != "archive") return false;
    journal.archive = archive[1];
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        JournalItem item;
        if (!ParseItem(SplitFields(lines[i]), item)) return false;
        if (!journal.items.empty() && item.index <= journal.items.back().index) return false;
        journal.items.push_back(std::move(item));
    }
    const std::vector<std::string> end = SplitFields(lines.back());
    std::size_t count = 0;
    return end.size() == 2 && end[0] == "end" && ReadNumber(end[1], count) && count == journal.items.size();
}

platform::SysResult WriteRestoreJournal(const std::string& staging, const RestoreJournal& journal) {
    const std::string temporary = staging + kJournalTempFileName;
    const std::string text = FormatRestoreJournal(journal);
    platform::SysResult result;
    const platform::FileHandle file = platform::CreateFileForWrite(temporary, &result);
    if (file == platform::kInvalidFile) return result;
    std::uint32_t written = 0;
    result = platform::WriteAll(file, text.data(), static_cast<std::uint32_t>(text.size()), written);
    if (result.ok) result = platform::FlushFileHandle(file);
    platform::CloseFile(file);
    if (result.ok) result = platform::ReplaceFileAtomically(temporary, staging + kJournalFileName);
    if (!result.ok) platform::DeleteFileAt(temporary);
    return result;
}

JournalState ReadRestoreJournal(const std::string& staging, RestoreJournal& journal, unsigned long& error) {
    error = 0;
    const std::string path = staging + kJournalFileName;
    if (!platform::FileExists(path)) return JournalState::Missing;
    std::string text;
    const platform::SysResult read = platform::ReadWholeFile(path, text);
    if (!read.ok) {
        if (platform::IsMissingFileError(read.error)) return JournalState::Missing;
        error = read.error;
        return JournalState::Unreadable;
    }
    return ParseRestoreJournal(text, journal) ? JournalState::Read : JournalState::Damaged;
}

bool UndoJournalMoves(const std::string& workFolder, const std::string& staging, const RestoreJournal& journal,
                      std::vector<UndoNote>& notes) {
    bool complete = true;
    for (auto item = journal.items.rbegin(); item != journal.items.rend(); ++item) {
        const std::string target = workFolder + item->name;
        const std::string staged = StagedPath(staging, item->index);
        const std::string aside = AsidePath(staging, item->index);
        const bool asideThere = platform::FileExists(aside);
        // Not moved aside yet: the commit never touched this item's target.
        if (item->movesAside && !asideThere) continue;
        if (!platform::FileExists(staged) && platform::FileExists(target)) {
            const platform::SysResult back = platform::RenameFile(target, staged);
            if (!back.ok) {
                notes.push_back({LOG_ERROR, "MoveFile(): LastError: [" + SysError(back) + "]. " + target +
                                                " stays restored."});
                complete = false;
                continue;
            }
            notes.push_back({LOG_DEBUG, "taken back: " + target});
        }
        if (!asideThere) continue;
        const platform::SysResult back = platform::RenameFile(aside, target);
        // Only a file verified back in its place stops being ours to keep.
        if (back.ok && platform::FileExists(target) && !platform::FileExists(aside)) {
            notes.push_back({LOG_DEBUG, "put back: " + target});
        } else {
            notes.push_back({LOG_ERROR, "MoveFile(): LastError: [" + SysError(back) + "]. " + target +
                                            " was not put back; the old file is " + aside});
            complete = false;
        }
    }
    return complete;
}

platform::SysResult WriteCommittedMarker(const std::string& staging) {
    const std::string text = "Tolvane restore committed 1\r\n";
    platform::SysResult result;
    const platform::FileHandle file = platform::CreateFileForWrite(staging + kCommittedMarkerFileName, &result);
    if (file == platform::kInvalidFile) return result;
    std::uint32_t written = 0;
    result = platform::WriteAll(file, text.data(), static_cast<std::uint32_t>(text.size()), written);
    if (result.ok) result = platform::FlushFileHandle(file);
    platform::CloseFile(file);
    return result;
}

namespace {

bool IsAsideFileName(const std::string& name) {
    if (name.size() < 2 || name[0] != 'o') return false;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
}

}  // namespace

bool HoldsAsideFiles(const std::string& staging) {
    std::vector<platform::FolderEntry> entries;
    platform::ListFolder(staging, entries);
    for (const platform::FolderEntry& entry : entries) {
        if (!entry.isFolder && IsAsideFileName(entry.name)) return true;
    }
    return false;
}

bool ClearStagingFolder(const std::string& staging) {
    const std::string journal = staging + kJournalFileName;
    if (platform::FileExists(journal) && !platform::DeleteFileAt(journal).ok) return false;
    std::vector<platform::FolderEntry> entries;
    platform::ListFolder(staging, entries);
    bool cleared = true;
    bool marked = false;
    for (const platform::FolderEntry& entry : entries) {
        if (!entry.isFolder && entry.name == kCommittedMarkerFileName) {
            marked = true;
        } else if (entry.isFolder || !platform::DeleteFileAt(staging + entry.name).ok) {
            cleared = false;
        }
    }
    if (!cleared) return false;
    if (marked && !platform::DeleteFileAt(staging + kCommittedMarkerFileName).ok) return false;
    return platform::RemoveFolder(staging).ok;
}
