#include "lists/WordList.h"

#include "Util.h"
#include "lists/ListFile.h"
#include "lists/WordMatch.h"

#include <algorithm>

WordList g_ngWordList;
WordList g_okWordList;

namespace {

const char* TargetKeyword(std::int32_t target) {
    if (target == WordTargetSubject) return "Subject";
    if (target == WordTargetFromname) return "Fromname";
    return "All";
}

std::int32_t TargetFromKeyword(const std::string& keyword) {
    if (keyword == "Subject") return WordTargetSubject;
    if (keyword == "Fromname") return WordTargetFromname;
    return WordTargetAll;
}

std::vector<std::string> SplitAtTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

int CompareTarget(const WordEntry& a, const WordEntry& b) { return (a.target > b.target) - (a.target < b.target); }
int CompareText(const WordEntry& a, const WordEntry& b) { return a.text.compare(b.text); }
int CompareRegex(const WordEntry& a, const WordEntry& b) { return int(a.isRegex) - int(b.isRegex); }
int CompareCase(const WordEntry& a, const WordEntry& b) { return int(a.isCaseSensitive) - int(b.isCaseSensitive); }

int CompareForSort(int column, const WordEntry& a, const WordEntry& b) {
    using Compare = int (*)(const WordEntry&, const WordEntry&);
    static const Compare kByTarget[] = {CompareTarget, CompareText, CompareRegex, CompareCase};
    static const Compare kByText[] = {CompareText, CompareTarget, CompareRegex, CompareCase};
    static const Compare kByRegex[] = {CompareRegex, CompareText, CompareTarget, CompareCase};
    static const Compare kByCase[] = {CompareCase, CompareText, CompareTarget, CompareRegex};
    const Compare* fields = column == 1 ? kByText : column == 2 ? kByRegex : column == 3 ? kByCase : kByTarget;
    for (int i = 0; i < 4; ++i) {
        if (int order = fields[i](a, b)) return order;
    }
    return 0;
}

/// Tries one prepared entry against its target texts.
bool MatchTargets(const lists::CompiledWord& word, std::int32_t target, lists::TestedText& subject,
                  lists::TestedText& sender) {
    if (target == WordTargetSubject) return lists::MatchCompiled(word, subject);
    if (target == WordTargetFromname) return lists::MatchCompiled(word, sender);
    return lists::MatchCompiled(word, subject) || lists::MatchCompiled(word, sender);
}

}  // namespace

WordList::WordList(const WordList& other) {
    ScopedLock lock(other.m_lock);
    m_entries = other.m_entries;
    m_order = other.m_order;
    m_sortColumn = other.m_sortColumn;
    m_sortAscending = other.m_sortAscending;
}

WordList& WordList::operator=(const WordList& other) {
    if (this == &other) return *this;
    WordList copy(other);
    ScopedLock lock(m_lock);
    m_entries = std::move(copy.m_entries);
    m_order = std::move(copy.m_order);
    m_sortColumn = copy.m_sortColumn;
    m_sortAscending = copy.m_sortAscending;
    return *this;
}

void WordList::SetLock(CriticalSection* lock) { m_lock = lock; }

bool WordList::Contains(const std::string& text) const {
    ScopedLock lock(m_lock);
    return m_entries.count(text) != 0;
}

void WordList::AddOrUpdate(const std::string& text, std::int32_t target, bool isRegex, bool isCaseSensitive) {
    ScopedLock lock(m_lock);
    // A new item: whatever was compiled for the old entry is dropped with it.
    auto inserted = m_entries.insert_or_assign(text, Item{WordEntry{text, target, isRegex, isCaseSensitive}, nullptr});
    if (inserted.second) m_order.push_back(text);
}

void WordList::Remove(const std::string& text) {
    ScopedLock lock(m_lock);
    if (m_entries.erase(text) == 0) return;
    m_order.erase(std::find(m_order.begin(), m_order.end(), text));
}

void WordList::Clear() {
    ScopedLock lock(m_lock);
    m_entries.clear();
    m_order.clear();
}

bool WordList::Load(const std::string& path) {
    ScopedLock lock(m_lock);
    Clear();
    std::vector<std::string> lines;
    if (!lists::ReadListLines(path, lines)) return false;
    for (const std::string& line : lines) {
        // The fields are split before they are trimmed: a line that begins
        // with a TAB has no word, and its keywords must not become one.
        const std::vector<std::string> fields = SplitAtTabs(line);
        const std::string word = Util::Trim(Util::CutToBytes(Util::Trim(fields[0]), kMaxWordBytes));
        if (word.empty()) continue;
        const std::int32_t target = fields.size() > 1 ? TargetFromKeyword(Util::Trim(fields[1])) : WordTargetAll;
        const bool isRegex = fields.size() > 2 && Util::Trim(fields[2]) == "Regex";
        const bool isCaseSensitive = fields.size() > 3 && Util::Trim(fields[3]) == "Case";
        AddOrUpdate(word, target, isRegex, isCaseSensitive);
    }
    return true;
}

bool WordList::Save(const std::string& path) const {
    std::string content;
    {
        ScopedLock lock(m_lock);
        for (const auto& item : m_entries) {
            const WordEntry& entry = item.second.entry;
            content += entry.text;
            content += '\t';
            content += TargetKeyword(entry.target);
            content += entry.isRegex ? "\tRegex" : "\tText";
            content += entry.isCaseSensitive ? "\tCase" : "\tIgnoreCase";
            content += "\r\n";
        }
    }
    return lists::SaveListFile(path, content, "WordList::Save()");
}

void WordList::Sort() {
    ScopedLock lock(m_lock);
    const int column = m_sortColumn;
    const bool ascending = m_sortAscending;
    std::stable_sort(m_order.begin(), m_order.end(), [&](const std::string& a, const std::string& b) {
        const int order = CompareForSort(column, m_entries.at(a).entry, m_entries.at(b).entry);
        return ascending ? order < 0 : order > 0;
    });
}

void WordList::SetSortColumn(int column) {
    ScopedLock lock(m_lock);
    m_sortColumn = column;
}

int WordList::GetSortColumn() const {
    ScopedLock lock(m_lock);
    return m_sortColumn;
}

void WordList::SetSortAscending(bool ascending) {
    ScopedLock lock(m_lock);
    m_sortAscending = ascending;
}

bool WordList::GetSortAscending() const {
    ScopedLock lock(m_lock);
    return m_sortAscending;
}

int WordList::Count() const {
    ScopedLock lock(m_lock);
    return static_cast<int>(m_entries.size());
}

WordEntry WordList::EntryAt(int index) const {
    ScopedLock lock(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_order.size()) return WordEntry();
    return m_entries.at(m_order[static_cast<std::size_t>(index)]).entry;
}

int WordList::IndexOf(const std::string& text) const {
    ScopedLock lock(m_lock);
    auto found = std::find(m_order.begin(), m_order.end(), text);
    return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
}

bool WordList::RemoveAt(int index) {
    ScopedLock lock(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_order.size()) return false;
    const std::string text = m_order[static_cast<std::size_t>(index)];
    Remove(text);
    return true;
}

std::vector<WordEntry> WordList::Entries() const {
    ScopedLock lock(m_lock);
    std::vector<WordEntry> entries;
    entries.reserve(m_order.size());
    for (const std::string& key : m_order) entries.push_back(m_entries.at(key).entry);
    return entries;
}

bool MatchAny(const WordList& list, const std::string& subject, const std::string& sender) {
    ScopedLock lock(list.m_lock);
    lists::TestedText subjectText(subject);
    lists::TestedText senderText(sender);
    for (auto& item : list.m_entries) {
        const WordEntry& entry = item.second.entry;
        if (!item.second.compiled) {
            item.second.compiled = std::make_shared<const lists::CompiledWord>(
                lists::CompileWord(entry.text, entry.isRegex, !entry.isCaseSensitive));
        }
        if (MatchTargets(*item.second.compiled, entry.target, subjectText, senderText)) return true;
    }
    return false;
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
    if (word.broken) {
        errorFlag = true;
        errorText = "regular expression error";
        return false;
    }
    lists::TestedText tested(text);
    return lists::MatchCompiled(word, tested);
}
