#pragma once

#include "CallingConvention.h"

#include <cstdint>
#include <string>

// The commands that put the sender's address or domain of the selected
// messages into the white list or take it out, or make a word of their sender
// or subject for the NG or OK word list.

void TOLVANE_HOST_CALL OnAddSenderToWhiteList(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnAddSenderDomainToWhiteList(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRemoveSenderFromWhiteList(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRemoveSenderDomainFromWhiteList(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRegisterSenderAsNgWord(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRegisterSubjectAsNgWord(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRegisterSenderAsOkWord(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRegisterSubjectAsOkWord(void* window, std::intptr_t param);

// What the list commands do with one message's whole source text. Each
// returns 1 when the message counted, else 0. The lists change in memory;
// the command saves the list once after its loop.
namespace commands {

int AddSenderToWhiteList(const std::string& source);
/// The same for the raw value of a message's "From" field.
int AddFromToWhiteList(const std::string& from);
int AddSenderDomainToWhiteList(const std::string& source);
int RemoveSenderFromWhiteList(const std::string& source);
int RemoveSenderDomainFromWhiteList(const std::string& source);
int RegisterSenderAsNgWord(const std::string& source);
int RegisterSubjectAsNgWord(const std::string& source);
int RegisterSenderAsOkWord(const std::string& source);
int RegisterSubjectAsOkWord(const std::string& source);

}  // namespace commands
