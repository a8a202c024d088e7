#pragma once

#include <map>
#include <string>

/// Splits a recipient field into single recipients, like strtok_r: pass the
/// writable text on the first call and null afterwards; `cursor` belongs to
/// the caller, so fields can be split on several threads at once. Separators
/// (commas and semicolons outside quotes and comments) are overwritten with
/// zero bytes and blanks ending a recipient are cut. Returns null when there
/// are no more recipients.
char* NextRecipient(char* text, char** cursor);

/// Adds the recipients of one header field value to `recipients`, address
/// to decoded display name; a later recipient with the same address replaces
/// the name, and recipients without an address are skipped.
void CollectRecipients(const std::string& fieldValue, std::map<std::string, std::string>& recipients);
