#pragma once

#include <string>

// What the list commands do with one message's whole source text: put its
// sender's address or domain into the white list or take it out, or make a
// word of its sender or subject for the NG or OK word list. Each returns 1
// when the message counted, else 0. The lists change in memory; the command
// saves the list once after its loop.
namespace commands {

int AddSenderToWhiteList(const std::string& source);
int AddSenderDomainToWhiteList(const std::string& source);
int RemoveSenderFromWhiteList(const std::string& source);
int RemoveSenderDomainFromWhiteList(const std::string& source);
int RegisterSenderAsNgWord(const std::string& source);
int RegisterSubjectAsNgWord(const std::string& source);
int RegisterSenderAsOkWord(const std::string& source);
int RegisterSubjectAsOkWord(const std::string& source);

}  // namespace commands
