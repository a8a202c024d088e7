// Reads the plug-in's resource scripts (UTF-8) and writes a C++ source that
// serves their string table and version values as code page 932 texts, so the
// Linux build shows exactly what the Windows resources hold. A string's id is
// a number or a name that the id header defines.
//
// Usage: rcgen OUTPUT.cpp IDS.h SCRIPT.rc...
//
// With --check-translation it checks a language library's string table
// against the plug-in's own instead (see CheckTranslation), and with
// --check-access-keys the dialogs' access keys (see CheckAccessKeys).

#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Convert(const char* to, const char* from, const std::string& text, bool& ok) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ok = false;
        return {};
    }
    // Room for the widest case: a half-width katakana byte becomes three UTF-8 bytes.
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPtr = &out[0];
    size_t outLeft = out.size();
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) ok = false;
    out.resize(out.size() - outLeft);
    iconv_close(cd);
    return out;
}

// The code page 932 form of a UTF-8 text. Only a text that converts back to
// itself has one: glibc also maps some characters one way only (U+301C WAVE
// DASH, U+2212, U+2016 and U+2014 to the code page's U+FF5E, U+FF0D, U+2225
// and U+2015), where LoadStringA on the windres-compiled text gives "?", so
// the two builds would show different bytes.
std::string ToCp932(const std::string& utf8, bool& ok) {
    std::string cp932 = Convert("CP932", "UTF-8", utf8, ok);
    if (ok && Convert("UTF-8", "CP932", cp932, ok) != utf8) ok = false;
    return cp932;
}

// Reads one string literal of a resource script starting at `pos` (at the
// opening quote); "" stands for a quote, and \r \n \t \\ \" \0 are escapes.
bool ReadLiteral(const std::string& line, std::size_t& pos, std::string& text) {
    if (pos >= line.size() || line[pos] != '"') return false;
    text.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            if (pos + 1 < line.size() && line[pos + 1] == '"') {
                text += '"';
                ++pos;
                continue;
            }
            ++pos;
            return true;
        }
        if (c == '\\' && pos + 1 < line.size()) {
            char e = line[++pos];
            switch (e) {
                case 'r': text += '\r'; break;
                case 'n': text += '\n'; break;
                case 't': text += '\t'; break;
                case '0': text += '\0'; break;
                default: text += e; break;
            }
            continue;
        }
        text += c;
    }
    return false;
}

std::string Escape(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        char buffer[8];
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F || c == '?') {
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::size_t SkipBlanks(const std::string& line, std::size_t pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == ',')) ++pos;
    return pos;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The end of the number or name that starts at `pos`.
std::size_t TokenEnd(const std::string& line, std::size_t pos) {
    while (pos < line.size() && (IsNameStart(line[pos]) || IsDigit(line[pos]))) ++pos;
    return pos;
}

// A resource id of at most 65535 written in decimal; false for anything else.
bool ParseId(const std::string& digits, unsigned& id) {
    if (digits.empty() || digits.size() > 5) return false;
    for (char c : digits) {
        if (!IsDigit(c)) return false;
    }
    const unsigned long number = std::stoul(digits);
    if (number > 65535) return false;
    id = static_cast<unsigned>(number);
    return true;
}

// Reads the id header: blank lines, `//` comments, `#pragma once` and
// `#define NAME number` lines, nothing else. Reports the first fault with its
// file and line.
bool ReadIds(const char* path, std::map<std::string, unsigned>& ids) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "rcgen: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string directive, name, number, rest;
        words >> directive >> name >> number >> rest;
        const bool pragmaOnce = directive == "#pragma" && name == "once" && number.empty();
        if (directive.empty() || directive.compare(0, 2, "//") == 0 || pragmaOnce) continue;
        // A leading zero would make the number octal to the C preprocessor.
        unsigned id = 0;
        if (directive != "#define" || name.empty() || !IsNameStart(name[0]) || TokenEnd(name, 0) != name.size() ||
            !ParseId(number, id) || (number.size() > 1 && number[0] == '0') || !rest.empty()) {
            std::cerr << path << ":" << lineNumber
                      << ": not a `#define NAME number` line (a decimal number up to 65535, no leading zero)\n";
            return false;
        }
        if (!ids.emplace(name, id).second) {
            std::cerr << path << ":" << lineNumber << ": " << name << " defined twice\n";
            return false;
        }
    }
    return true;
}

// Reads the string table and version values of one resource script into
// `strings` (code page 932 texts by id) and `versionValues`. Reports the
// first fault with its file and line. `ok` turns false when a version value
// has no code page 932 form.
bool ReadScript(const char* path, const char* idsPath, const std::map<std::string, unsigned>& ids,
                std::map<unsigned, std::string>& strings, std::map<std::string, std::string>& versionValues,
                bool& ok) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "rcgen: cannot read " << path << "\n";
        return false;
    }
    bool inStringTable = false;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t pos = SkipBlanks(line, 0);
        if (line.compare(pos, 11, "STRINGTABLE") == 0) {
            inStringTable = true;
            continue;
        }
        if (line.compare(pos, 5, "VALUE") == 0) {
            pos = SkipBlanks(line, pos + 5);
            std::string name, value;
            if (!ReadLiteral(line, pos, name)) continue;
            pos = SkipBlanks(line, pos);
            if (!ReadLiteral(line, pos, value)) continue;
            if (!value.empty() && value.back() == '\0') value.pop_back();
            versionValues[name] = ToCp932(value, ok);
            continue;
        }
        if (!inStringTable) continue;
        if (line.compare(pos, 3, "END") == 0 || line.compare(pos, 1, "}") == 0) {
            inStringTable = false;
            continue;
        }
        if (pos >= line.size() || !(IsDigit(line[pos]) || IsNameStart(line[pos]))) continue;
        const std::size_t end = TokenEnd(line, pos);
        const std::string token = line.substr(pos, end - pos);
        if (token == "BEGIN") continue;
        unsigned id = 0;
        if (IsDigit(token[0]) && !ParseId(token, id)) {
            std::cerr << path << ":" << lineNumber << ": string id " << token << " is not between 0 and 65535\n";
            return false;
        }
        if (IsNameStart(token[0])) {
            const auto found = ids.find(token);
            if (found == ids.end()) {
                std::cerr << path << ":" << lineNumber << ": string id " << token << " is not defined in "
                          << idsPath << "\n";
                return false;
            }
            id = found->second;
        }
        const std::string what = IsDigit(token[0]) ? token : token + " (" + std::to_string(id) + ")";
        pos = SkipBlanks(line, end);
        std::string text;
        if (!ReadLiteral(line, pos, text)) {
            std::cerr << path << ":" << lineNumber << ": string " << what << " is not one literal on its line\n";
            return false;
        }
        if (strings.count(id)) {
            std::cerr << path << ":" << lineNumber << ": string " << what << " given twice\n";
            return false;
        }
        strings[id] = ToCp932(text, ok);
        if (!ok) {
            std::cerr << path << ":" << lineNumber << ": string " << what
                      << " has no exact code page 932 form: a character is missing from the code page or"
                         " maps to it one way only (write U+FF5E for U+301C, U+FF0D for U+2212, U+2225 for"
                         " U+2016)\n";
            return false;
        }
    }
return true;
}

// The printf conversions of a text in order, each as written ("%s", "%5d"),
// without the "%%" that stands for a percent sign.
std::vector<std::string> Conversions(const std::string& text) {
    std::vector<std::string> conversions;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '%') continue;
        if (pos + 1 < text.size() && text[pos + 1] == '%') {
            ++pos;
            continue;
        }
        std::size_t end = pos + 1;
        while (end < text.size() && std::strchr("-+ #0123456789.*hlLqjztI", text[end])) ++end;
        if (end < text.size()) ++end;
        conversions.push_back(text.substr(pos, end - pos));
        pos = end - 1;
    }
    return conversions;
}

std::string Joined(const std::vector<std::string>& conversions) {
    std::string joined;
    for (const std::string& c : conversions) joined += (joined.empty() ? "" : " ") + c;
    return joined.empty() ? "none" : joined;
}

// --check-translation STAMP IDS.h OWN.rc TRANSLATION.rc: a language library's
// string table must hold every id of the plug-in's own table and no other,
// each with the same format arguments in the same order, since LoadMessage
// formats both alike. Writes STAMP when it does; lists every fault otherwise.
int CheckTranslation(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: rcgen --check-translation STAMP IDS.h OWN.rc TRANSLATION.rc\n";
        return 2;
    }
    std::map<std::string, unsigned> ids;
    if (!ReadIds(argv[1], ids)) return 1;
    std::map<unsigned, std::string> own, translated;
    std::map<std::string, std::string> versionValues;
    bool ok = true;
    if (!ReadScript(argv[2], argv[1], ids, own, versionValues, ok) ||
        !ReadScript(argv[3], argv[1], ids, translated, versionValues, ok))
        return 1;
    int faults = 0;
    for (const auto& [id, text] : own) {
        const auto found = translated.find(id);
        if (found == translated.end()) {
            std::cerr << argv[3] << ": string " << id << " is missing\n";
            ++faults;
        } else if (Conversions(found->second) != Conversions(text)) {
            std::cerr << argv[3] << ": string " << id << " has the format arguments "
                      << Joined(Conversions(found->second)) << ", not " << Joined(Conversions(text)) << " as in " << argv[2] << "\n";
            ++faults;
        }
    }
    for (const auto& entry : translated) {
        if (!own.count(entry.first)) {
            std::cerr << argv[3] << ": string " << entry.first << " is not in " << argv[2] << "\n";
            ++faults;
        }
    }
    if (faults > 0) return 1;
    std::ofstream stamp(argv[0], std::ios::binary);
    stamp << "checked\n";
    return stamp ? 0 : 1;
}

// The access key a control's text gives: the character after a single "&"
// ("&&" stands for an ampersand), ASCII letters in lower case; empty when none.
std::string AccessKey(const std::string& text) {
    for (std::size_t pos = 0; pos + 1 < text.size(); ++pos) {
        if (text[pos] != '&') continue;
        if (text[pos + 1] == '&') {
            ++pos;
            continue;
        }
        std::size_t end = pos + 2;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        std::string key = text.substr(pos + 1, end - pos - 1);
        if (key.size() == 1) key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        return key;
    }
    return {};
}

bool StartsWithWord(const std::string& line, const char* word) {
    std::istringstream in(line);
    std::string first;
    return in >> first && first == word;
}

// --check-access-keys SCRIPT.rc...: no two controls of one dialog may share
// an access key, or Alt with that key reaches only the first of them. Lists
// every clash with the dialog and the two texts.
int CheckAccessKeys(int argc, char** argv) {
    if (argc < 1) {
        std::cerr << "usage: rcgen --check-access-keys SCRIPT.rc...\n";
        return 2;
    }
    int faults = 0;
    for (int i = 0; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << argv[i] << ": cannot be read\n";
            return 1;
        }
        std::string line, dialog;
        bool inBody = false;
        std::map<std::string, std::string> keys;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::istringstream words(line);
            std::string name, kind;
            if (words >> name >> kind && (kind == "DIALOG" || kind == "DIALOGEX")) {
                dialog = name;
                inBody = false;
                keys.clear();
                continue;
            }
            if (dialog.empty()) continue;
            if (StartsWithWord(line, "BEGIN")) {
                inBody = true;
                continue;
            }
            if (StartsWithWord(line, "END")) {
                dialog.clear();
                continue;
            }
            std::size_t quote = line.find('"');
            std::string text;
            if (!inBody || quote == std::string::npos || !ReadLiteral(line, quote, text)) continue;
            const std::string key = AccessKey(text);
            if (key.empty()) continue;
            const auto [first, added] = keys.emplace(key, text);
            if (added) continue;
            std::cerr << argv[i] << ":" << number << ": " << dialog << ": \"" << text << "\" has the access key "
                      << key << " of \"" << first->second << "\"\n";
            ++faults;
        }
    }
    return faults > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--check-translation") return CheckTranslation(argc - 2, argv + 2);
    if (argc >= 2 && std::string(argv[1]) == "--check-access-keys") return CheckAccessKeys(argc - 2, argv + 2);
    if (argc < 4) {
        std::cerr << "usage: rcgen OUTPUT.cpp IDS.h SCRIPT.rc...\n"
                     "       rcgen --check-translation STAMP IDS.h OWN.rc TRANSLATION.rc\n"
                     "       rcgen --check-access-keys SCRIPT.rc...\n";
        return 2;
    }
    std::map<std::string, unsigned> ids;
    if (!ReadIds(argv[2], ids)) return 1;
    std::map<unsigned, std::string> strings;
    std::map<std::string, std::string> versionValues;
    bool ok = true;
    for (int i = 3; i < argc; ++i) {
        if (!ReadScript(argv[i], argv[2], ids, strings, versionValues, ok)) return 1;
    }
    if (!ok) {
        std::cerr << "rcgen: a version value has no code page 932 form\n";
        return 1;
    }

    std::ostringstream out;
    out << "// Made by rcgen from the resource scripts; do not edit.\n"
           "#include <cstring>\n\n"
           "namespace {\n"
           "struct StringEntry { unsigned id; const char* text; };\n"
           "const StringEntry kStrings[] = {\n";
    for (const auto& [id, text] : strings) out << "    {" << id << ", " << Escape(text) << "},\n";
    out << "    {0, nullptr}};\n"
           "struct VersionEntry { const char* name; const char* value; };\n"
           "const VersionEntry kVersion[] = {\n";
    for (const auto& [name, value] : versionValues) out << "    {" << Escape(name) << ", " << Escape(value) << "},\n";
    out << "    {nullptr, nullptr}};\n"
           "}  // namespace\n\n"
           "extern \"C\" __attribute__((visibility(\"default\"))) const char* TolvaneResourceString(unsigned id) {\n"
           "    for (const StringEntry* e = kStrings; e->text; ++e) {\n"
           "        if (e->id == id) return e->text;\n"
           "    }\n"
           "    return nullptr;\n"
           "}\n\n"
           "extern \"C\" __attribute__((visibility(\"default\"))) const char* TolvaneVersionValue(const char* name) {\n"
           "    for (const VersionEntry* e = kVersion; e->name; ++e) {\n"
           "        if (std::strcmp(e->name, name) == 0) return e->value;\n"
           "    }\n"
           "    return nullptr;\n"
           "}\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
