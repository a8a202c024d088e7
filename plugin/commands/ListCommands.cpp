/*
 * Runs the menu commands that change the white list and the two word lists from the selected
 * messages. A host callback picks a row of kListCommands, and RunListCommand passes that row's
 * action to RunMailCommand, which applies it to the messages. Each action works on one message's
 * source, changes the shared list in memory and returns 1 or 0 for the count. The row's save then
 * writes the list once, and a failed save is reported last.
 */
#include "commands/ListCommands.h"

#include "AddressInfo.h"
#include "Locks.h"
#include "Util.h"
#include "commands/BatchCommand.h"
#include "commands/MenuCommand.h"
#include "Paths.h"
#include "lists/LiveLists.h"
#include "lists/SaveFailureBox.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "resources/ResourceIds.h"

namespace commands {

namespace {

constexpr std::size_t kDisplayNameSize = 4096;

// A From value taken apart; the functions that add to the white list treat an empty address as no
// sender.
struct Sender {
    std::string address;
    std::string displayName;  // MIME-decoded
};

Sender SenderOfFrom(const std::string& from) {
    Sender sender;
    Util::ParseFromAddress(from, kDisplayNameSize, sender.displayName, sender.address);
    return sender;
}

Sender SenderOf(const std::string& source) { return SenderOfFrom(Util::GetHeaderField(source, "From")); }

// The whole From value, display name and address as they stand, decoded.
std::string SenderWord(const std::string& source) {
    return MakeWord(Util::DecodeMimeText(Util::GetHeaderField(source, "From")));
}

std::string SubjectWord(const std::string& source) { return MakeWord(Util::GetDecodedHeaderField(source, "Subject")); }

// Takes out an address or a domain alike. Only a key still on the list counts: with three selected
// messages from one listed sender, the first returns 1 and the other two 0.
int RemoveFromWhiteList(const std::string& key) {
    if (key.empty()) return 0;
    // One lock around the lookup and the removal, so the count is right
    // even while a send changes the list.
    ScopedLock hold(SettingsLock());
    if (!g_whiteList.Contains(key)) return 0;
    g_whiteList.Remove(key);
    return 1;
}

// Counts each message that gives a word, even when that word is already on the list, so two
// messages with the same subject count 2.
int RegisterWord(WordList& list, const std::string& word, std::int32_t target) {
    if (word.empty()) return 0;
    list.AddOrUpdate(word, target, false, false);
    return 1;
}

}  // namespace

int AddSenderToWhiteList(const std::string& source) { return AddFromToWhiteList(Util::GetHeaderField(source, "From")); }

int AddFromToWhiteList(const std::string& from) {
    const Sender sender = SenderOfFrom(from);
    // Neither a message without a sender address nor one from the user's own address adds an
    // entry.
    if (sender.address.empty() || g_myMailAddressInfo.IsMyEmailAddress(sender.address)) return 0;
    return g_whiteList.AddAutomatically(sender.address, sender.displayName) ? 1 : 0;
}

int AddSenderDomainToWhiteList(const std::string& source) {
    const Sender sender = SenderOf(source);
    // The entry is keyed by the domain, but it carries the display name of the sender it came
    // from.
    const std::string domain = GetDomainPart(sender.address);
    if (domain.empty() || g_myMailAddressInfo.IsMyDomain(domain)) return 0;
    return g_whiteList.AddAutomatically(domain, sender.displayName) ? 1 : 0;
}

int RemoveSenderFromWhiteList(const std::string& source) { return RemoveFromWhiteList(SenderOf(source).address); }

// Unlike adding, taking out has no check for the user's own domain, so such an entry can be
// removed too.
int RemoveSenderDomainFromWhiteList(const std::string& source) {
    return RemoveFromWhiteList(GetDomainPart(SenderOf(source).address));
}

int RegisterSenderAsNgWord(const std::string& source) {
    return RegisterWord(g_ngWordList, SenderWord(source), WordTargetFromname);
}

int RegisterSubjectAsNgWord(const std::string& source) {
    return RegisterWord(g_ngWordList, SubjectWord(source), WordTargetSubject);
}

int RegisterSenderAsOkWord(const std::string& source) {
    return RegisterWord(g_okWordList, SenderWord(source), WordTargetFromname);
}

// Adds to the OK list only; the same word on the NG list is left there.
int RegisterSubjectAsOkWord(const std::string& source) {
    return RegisterWord(g_okWordList, SubjectWord(source), WordTargetSubject);
}

namespace {

// One list command: its texts, what it does with each message, and the save
// of the list it changes, run once after the loop (also after a cancel); a
// failed save is reported after the result.
struct ListCommand {
    MailCommandTexts texts;
    int (*action)(const std::string& source);
    bool (*save)();
    // A pointer to the global path, not a copy, so the table still gives the path in force when a
    // save fails.
    const std::string* file;
};

// The texts of a list command, by the stem of their string-table ids.
#define TOLVANE_LIST_COMMAND_TEXTS(stem) \
    {IDS_##stem##_CONFIRM, IDS_##stem##_CAPTION, IDS_##stem##_RESULT, IDS_##stem##_RESULT_CAPTION}

// The values index kListCommands, so a new command needs its enumerator and its row at the same
// place; kRemoveSender is 2 and picks the third row.
enum ListCommandRow {
    kAddSender,
    kAddSenderDomain,
    kRemoveSender,
    kRemoveSenderDomain,
    kSenderAsNgWord,
    kSubjectAsNgWord,
    kSenderAsOkWord,
    kSubjectAsOkWord,
};

// In the order of ListCommandRow.
const ListCommand kListCommands[] = {
    {TOLVANE_LIST_COMMAND_TEXTS(ADD_SENDER_TO_WHITE_LIST), AddSenderToWhiteList, SaveLiveWhiteList, &g_whiteListFile},
    {TOLVANE_LIST_COMMAND_TEXTS(ADD_SENDER_DOMAIN_TO_WHITE_LIST), AddSenderDomainToWhiteList, SaveLiveWhiteList,
     &g_whiteListFile},
    {TOLVANE_LIST_COMMAND_TEXTS(REMOVE_SENDER_FROM_WHITE_LIST), RemoveSenderFromWhiteList, SaveLiveWhiteList,
     &g_whiteListFile},
    {TOLVANE_LIST_COMMAND_TEXTS(REMOVE_SENDER_DOMAIN_FROM_WHITE_LIST), RemoveSenderDomainFromWhiteList,
     SaveLiveWhiteList, &g_whiteListFile},
    {TOLVANE_LIST_COMMAND_TEXTS(REGISTER_SENDER_AS_NG_WORD), RegisterSenderAsNgWord, SaveLiveNgWordList,
     &g_ngWordListFile},
    {TOLVANE_LIST_COMMAND_TEXTS(REGISTER_SUBJECT_AS_NG_WORD), RegisterSubjectAsNgWord, SaveLiveNgWordList,
     &g_ngWordListFile},
    {TOLVANE_LIST_COMMAND_TEXTS(REGISTER_SENDER_AS_OK_WORD), RegisterSenderAsOkWord, SaveLiveOkWordList,
     &g_okWordListFile},
    {TOLVANE_LIST_COMMAND_TEXTS(REGISTER_SUBJECT_AS_OK_WORD), RegisterSubjectAsOkWord, SaveLiveOkWordList,
     &g_okWordListFile},
};

#undef TOLVANE_LIST_COMMAND_TEXTS

// The row is a template argument so that each command is a function of its own with just the two
// parameters RunMenuCommand passes, and needs no captured state.
template <ListCommandRow row>
void RunListCommand(ui::UserInterface& userInterface, ui::WindowHandle owner) {
    const ListCommand& command = kListCommands[row];
    // Stays true when the command ends without saving, so no failure is reported then.
    bool saved = true;
    RunMailCommand(userInterface, owner, command.texts, command.action, [&] { saved = command.save(); });
    if (!saved) ShowListSaveFailure(userInterface, owner, *command.file);
}

}  // namespace

}  // namespace commands

// This callback and those below differ only in their row; the host's second parameter is not used.
void TOLVANE_HOST_CALL OnAddSenderToWhiteList(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::RunListCommand<commands::kAddSender>);
}

void TOLVANE_HOST_CALL OnAddSenderDomainToWhiteList(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::RunListCommand<commands::kAddSenderDomain>);
}

void TOLVANE_HOST_CALL OnRemoveSenderFromWhiteList(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::RunListCommand<commands::kRemoveSender>);
}

void TOLVANE_HOST_CALL OnRemoveSenderDomainFromWhiteList(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::RunListCommand<commands::kRemoveSenderDomain>);
}

void TOLVANE_HOST_CALL OnRegisterSenderAsNgWord(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::RunListCommand<commands::kSenderAsNgWord>);
}

void TOLVANE_HOST_CALL OnRegisterSubjectAsNgWord(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::RunListCommand<commands::kSubjectAsNgWord>);
}

void TOLVANE_HOST_CALL OnRegisterSenderAsOkWord(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::RunListCommand<commands::kSenderAsOkWord>);
}

void TOLVANE_HOST_CALL OnRegisterSubjectAsOkWord(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::RunListCommand<commands::kSubjectAsOkWord>);
}

