/*
 * Keeps a keyed list of words and regular expressions, turns it into TAB-separated lines and back,
 * and finds the first entry that matches a subject or sender. Text read from a file is normalised
 * by MakeWord and stored through AddOrUpdate, which leaves the compiled form empty. FindMatch
 * fills that form on first use while it holds the list's lock, so later walks reuse it. MatchEntry
 * and MatchText compile afresh on each call and touch no list.
 */
#include "lists/WordList.h"

#include "Util.h"
#include "lists/ListFile.h"
#include "lists/WordMatch.h"

WordList g_ngWordList;
WordList g_okWordList;

namespace {

const char* TargetKeyword(std::int32_t target) {
    if (target == WordTargetSubject) return "Subject";
    if (target == WordTargetFromname) return "Fromname";
    return "All";
}

// The comparison is exact, so "subject" in lower case gives WordTargetAll.
std::int32_t TargetFromKeyword(const std::string& keyword) {
    if (keyword == "Subject") return WordTargetSubject;
    if (keyword == "Fromname") return WordTargetFromname;
    return WordTargetAll;
}

// Gives at least one field even for an empty line, so a caller may read the first without a check;
// "a\t\tb" gives "a", "" and "b". The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitAtTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

int CompareTarget(const WordEntry& a, const WordEntry& b) { return (a.target > b.target) - (a.target < b.target); }
int CompareText(const WordEntry& a, const WordEntry& b) { return a.text.compare(b.text); }
int CompareRegex(const WordEntry& a, const WordEntry& b) { return int(a.isRegex) - int(b.isRegex); }
int CompareCase(const WordEntry& a, const WordEntry& b) { return int(a.isCaseSensitive) - int(b.isCaseSensitive); }

/// Tries one prepared entry against its target texts.
bool MatchTargets(const lists::CompiledWord& word, std::int32_t target, lists::TestedText& subject,
                  lists::TestedText& sender) {
    if (target == WordTargetSubject) return lists::MatchCompiled(word, subject);
    if (target == WordTargetFromname) return lists::MatchCompiled(word, sender);
    // The sender is tried only when the subject fails, so its converted forms are not made
    // needlessly.
    return lists::MatchCompiled(word, subject) || lists::MatchCompiled(word, sender);
}

}  // namespace

int lists::WordListItem::Compare(int column, const WordEntry& a, const WordEntry& b) {
    using Field = int (*)(const WordEntry&, const WordEntry&);
    static const Field kByTarget[] = {CompareTarget, CompareText, CompareRegex, CompareCase};
    static const Field kByText[] = {CompareText, CompareTarget, CompareRegex, CompareCase};
    static const Field kByRegex[] = {CompareRegex, CompareText, CompareTarget, CompareCase};
    static const Field kByCase[] = {CompareCase, CompareText, CompareTarget, CompareRegex};
    // Each table starts with the chosen column and uses the other fields to break ties; any column
    // outside 1 to 3 sorts by target. With column 2, two regular expressions "a" and "b" tie on
    // the flag and are then ordered by text.
    const Field* fields = column == 1 ? kByText : column == 2 ? kByRegex : column == 3 ? kByCase : kByTarget;
    for (int i = 0; i < 4; ++i) {
        if (int order = fields[i](a, b)) return order;
    }
    return 0;
}

void WordList::AddOrUpdate(const std::string& text, std::int32_t target, bool isRegex, bool isCaseSensitive) {
    // A new item: whatever was compiled for the old entry is dropped with it.
    // What reaches the file must not split its line, whoever made the entry.
    const std::string key = Util::FlattenToLine(text);
    // The same flattened text serves as key and as entry text, so KeyOf agrees with the key the
    // entry is stored under.
    Store(key, Item{WordEntry{key, target, isRegex, isCaseSensitive}, nullptr});
}

void WordList::Parse(std::string_view content) {
    // Held from the clearing to the last line, so nobody else who takes this lock sees a
    // half-filled list.
    ScopedLock lock(Lock());
    Clear();
    for (const std::string_view fileLine : lists::SplitListLines(content)) {
        // The line is trimmed before it is split, so a line that begins with a
        // TAB (an empty first column) is read from its first field.
        const std::string line = Util::Trim(fileLine);
        const std::vector<std::string_view> fields = SplitAtTabs(line);
        const std::string word = MakeWord(fields[0]);
        if (word.empty()) continue;
        // Missing columns fall back one by one: "foo\tSubject" gives a plain word, tested against
        // the subject with case ignored.
        const std::int32_t target = fields.size() > 1 ? TargetFromKeyword(Util::Trim(fields[1])) : WordTargetAll;
        const bool isRegex = fields.size() > 2 && Util::Trim(fields[2]) == "Regex";
        const bool isCaseSensitive = fields.size() > 3 && Util::Trim(fields[3]) == "Case";
        AddOrUpdate(word, target, isRegex, isCaseSensitive);
    }
}

// A regular expression "foo" for the subject becomes "foo\tSubject\tRegex\tIgnoreCase\r\n". The
// display order is not written.
std::string WordList::Serialize() const {
    ScopedLock lock(Lock());
    std::string content;
    for (const auto& item : Items()) {
        const WordEntry& entry = item.second.entry;
        content += entry.text;
        content += '\t';
        content += TargetKeyword(entry.target);
        content += entry.isRegex ? "\tRegex" : "\tText";
        content += entry.isCaseSensitive ? "\tCase" : "\tIgnoreCase";
        content += "\r\n";
    }
    return content;
}

platform::SysResult WordList::Load(const std::string& path) { return lists::LoadListFile(*this, path); }

bool WordList::Save(const std::string& path) const {
    return lists::SaveListFile(path, Serialize(), "WordList::Save()");
}

bool MatchAny(const WordList& list, const std::string& subject, const std::string& sender) {
    return FindMatch(list, subject, sender).has_value();
}

std::optional<WordEntry> FindMatch(const WordList& list, const std::string& subject, const std::string& sender) {
    ScopedLock lock(list.Lock());
    // One pair of tested texts serves the whole walk, so upper-casing and widening happen at most
    // once per text, however many entries there are.
    lists::TestedText subjectText(subject);
    lists::TestedText senderText(sender);
    for (const auto& item : list.Items()) {
        const WordEntry& entry = item.second.entry;
        // A broken expression is kept too, so it is not compiled again on every message.
        if (!item.second.compiled) {
            item.second.compiled = std::make_shared<const lists::CompiledWord>(
                lists::CompileWord(entry.text, entry.isRegex, !entry.isCaseSensitive));
        }
        if (MatchTargets(*item.second.compiled, entry.target, subjectText, senderText)) return entry;
    }
    return std::nullopt;
}

bool MatchEntry(const WordEntry& entry, const std::string& subject, const std::string& sender) {
    const lists::CompiledWord word = lists::CompileWord(entry.text, entry.isRegex, !entry.isCaseSensitive);
    lists::TestedText subjectText(subject);
    lists::TestedText senderText(sender);
    return MatchTargets(word, entry.target, subjectText, senderText);
}

bool MatchText(const std::string& pattern, const std::string& text, bool isRegex, bool ignoreCase,
               std::string& errorText, bool& errorFlag) {
    errorFlag = false;
    errorText.clear();
    const lists::CompiledWord word = lists::CompileWord(pattern, isRegex, ignoreCase);
    // Only a regular expression can be broken. A search that the engine gives up on returns false
    // without setting the flag.
    if (word.broken) {
        errorFlag = true;
        errorText = "regular expression error";
        return false;
    }
    lists::TestedText tested(text);
    return lists::MatchCompiled(word, tested);
}

std::string MakeWord(std::string_view text) {
    // The first trim keeps leading blanks from using up the byte limit; the second removes a blank
    // the cut leaves last, as with 511 letters, a blank and more text.
    return Util::Trim(Util::CutToBytes(Util::Trim(Util::FlattenToLine(text)), WordList::kMaxWordBytes));
}
