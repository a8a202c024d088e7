// What the filter's record costs: noting one incoming message (its key from
// the Message-Id, or from the header block when it has none, and the journal
// full at its bound, so every note also drops the oldest entry), and writing
// and reading back a full record file, each against one run of the real
// bsfilter on the same machine. Prints figures; never fails.

#include "Paths.h"
#include "config/Settings.h"
#include "log/Logger.h"
#include "record/FilterRecord.h"
#include "record/RecordData.h"

#include "DirectBsfilter.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

/// A message of about 2 KiB with a header block of a dozen fields, as mail arrives.
std::string MakeMessage(std::size_t n, bool withId) {
    std::string message = "Return-Path: <sender" + std::to_string(n) + "@example.co.jp>\r\n";
    for (int hop = 0; hop < 4; ++hop) {
        message += "Received: from mx" + std::to_string(hop) + ".example.net (mx.example.net [192.0.2." +
                   std::to_string(hop) + "])\r\n\tby mail.example.jp with ESMTP id " + std::to_string(n * 7 + hop) +
                   "\r\n\tfor <user@example.jp>; Thu, 31 Dec 2026 10:00:00 +0900\r\n";
    }
    if (withId) message += "Message-Id: <" + std::to_string(n) + ".1234567890@mail.example.co.jp>\r\n";
    message += "From: \"Sender\" <sender" + std::to_string(n) + "@example.co.jp>\r\nTo: user@example.jp\r\n"
               "Subject: Re: meeting notes " + std::to_string(n) + "\r\nDate: Thu, 31 Dec 2026 10:00:00 +0900\r\n"
               "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=ISO-2022-JP\r\n\r\n";
    while (message.size() < 2048) message += "Thank you for the notes of the meeting. See you next week.\r\n";
    return message;
}

/// Seconds a note takes, the journal already full.
double NoteSeconds(bool withId) {
    const std::size_t count = record::RecordData::kJournalEntries;
    std::vector<std::string> messages;
    for (std::size_t n = 0; n < count * 2; ++n) messages.push_back(MakeMessage(n + (withId ? 0 : 10 * count), withId));
    const record::Verdict verdict = record::Verdict::BsfilterClean;
    for (std::size_t n = 0; n < count; ++n) record::NoteIncoming(messages[n].c_str(), verdict);
    const auto start = Clock::now();
    for (std::size_t n = count; n < messages.size(); ++n) record::NoteIncoming(messages[n].c_str(), verdict);
    return Seconds(Clock::now() - start) / static_cast<double>(count);
}

/// One judgement by bsfilter of a message like those noted.
double BsfilterRunSeconds() { return benchmarks::DirectBsfilterRunSeconds(MakeMessage(1, true)); }

}  // namespace

int main() {
    Logger::Instance().Configure("ERROR", "", "");
    testing_support::TempFolder folder;
    g_workFolder = folder.Core();
    g_kestroProfile.SetDefaults();
    record::LoadFilterRecord();

    const double withId = NoteSeconds(true);
    const double withoutId = NoteSeconds(false);

    const int saves = 10;
    auto start = Clock::now();
    for (int i = 0; i < saves; ++i) {
        record::NoteIncoming("Message-Id: <again@x>\r\n\r\n", record::Verdict::NotJudged);
        record::SaveFilterRecord();
    }
    const double save = Seconds(Clock::now() - start) / saves;
    std::ifstream file(folder.Native() / record::kRecordFileName, std::ios::binary | std::ios::ate);
    const long long fileBytes = static_cast<long long>(file.tellg());
    start = Clock::now();
    for (int i = 0; i < saves; ++i) record::LoadFilterRecord();
    const double load = Seconds(Clock::now() - start) / saves;

    const double bsfilter = BsfilterRunSeconds();
    std::printf("journal: %zu entries; record file: %lld bytes\n", record::RecordData::kJournalEntries, fileBytes);
    std::printf("note, key from the Message-Id:       %10.2f us a message\n", withId * 1e6);
    std::printf("note, key from the header block:     %10.2f us a message\n", withoutId * 1e6);
    std::printf("write the full file:                 %10.1f us (at most once a minute)\n", save * 1e6);
    std::printf("read the full file:                  %10.1f us (at start-up)\n", load * 1e6);
    if (bsfilter < 0) {
        std::printf("bsfilter run: could not be started\n");
        return 0;
    }
    std::printf("one bsfilter run (ruby, best of 3):  %10.1f us\n", bsfilter * 1e6);
    std::printf("note (Message-Id) / bsfilter run:    %10.3f %% (target: under 1 %%)\n", 100 * withId / bsfilter);
    std::printf("note (header block) / bsfilter run:  %10.3f %% (target: under 1 %%)\n", 100 * withoutId / bsfilter);
    std::printf("file write / bsfilter run:           %10.3f %%\n", 100 * save / bsfilter);
    return 0;
}
