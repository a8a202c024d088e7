#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the learning and judging commands change in a message and in the white
// list: the plug-in's spam header field added or taken out (the message
// written back to the host), and a spam sender taken off the white list.
namespace commands {

/// The text without the header field `name` (any letter case), its
/// continuation lines included; only the first such field goes. False, and
/// `output` untouched, when the text is missing or empty, the name is empty,
/// or the header holds no such field.
bool CutHeaderField(std::string_view name, const char* text, std::size_t length, std::string* output);

/// The text with `line` in front, unless the header already holds the field
/// `name` (any letter case): a message is never marked twice. False, and
/// `output` untouched, when the text is missing or empty, the line or the
/// name is empty, or the field is there.
bool InsertHeaderLine(std::string_view line, const char* text, std::size_t length, std::string* output,
                      std::string_view name);

/// Takes the field "X-" + SpamHeaderFieldName out of the message and writes
/// it back to the host; true when the text changed. Nothing happens while the
/// setting is empty. The text written back goes to `written` when given.
bool RemoveSpamHeaderFromMail(const std::string& mailId, const char* text, std::size_t length,
                              std::string* written = nullptr);

/// Puts "X-" + SpamHeaderFieldName + ": " + SpamHeaderFieldBody in front of
/// the message and writes it back to the host; true when it did. Nothing
/// happens while either setting is empty or the field is already there,
/// unless it holds the unsure value (UnsureHeaderFieldBody), which it replaces. The
/// text written back goes to `written` when given.
bool AddSpamHeaderToMail(const std::string& mailId, const char* text, std::size_t length,
                         std::string* written = nullptr);

/// Takes the sender's address and the sender's domain out of the white list,
/// in memory; the entries that were there and went, the address first. The
/// caller saves the list.
std::vector<std::string> RemoveSpamSenderFromWhiteList(const std::string& source);

/// The entries RemoveSpamSenderFromWhiteList would take out now; changes nothing.
std::vector<std::string> SpamSenderWhiteListEntries(const std::string& source);

}  // namespace commands
