#include "commands/BatchFolder.h"

#include "Paths.h"
#include "bsfilter/MessageJudgement.h"
#include "log/Logger.h"
#include "platform/Files.h"

#include <cstdio>

namespace commands {

std::string BatchFileName(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "m%04u.eml", static_cast<unsigned>(index + 1));
    return name;
}

BatchFolder::BatchFolder() : m_path(g_workFolder + "\\Batch") {
    // A command that crashed left its files behind: they hold the user's mail.
    bsfilter::DeleteMessageFilesIn(m_path, {}, "BatchFolder()");
    const platform::SysResult made = platform::MakeSureDirectoryPathExists(m_path + "\\");
    m_ready = made.ok;
    if (!m_ready) {
        LogWrite(LOG_SITE(LOG_ERROR, "BatchFolder()"), "%s: LastError: [%lu], path: [%s].",
                 "MakeSureDirectoryPathExists()", made.error, m_path.c_str());
    }
}

BatchFolder::~BatchFolder() { bsfilter::DeleteMessageFilesIn(m_path, {}, "BatchFolder()"); }

bool BatchFolder::WriteFiles(MailBatch& batch) const {
    for (std::size_t i = 0; i < batch.mails.size(); ++i) {
        BatchMail& mail = batch.mails[i];
        mail.fileName = BatchFileName(i);
        // The bytes bsfilter reads of the message, so that it reads from the
        // file what it would read from its standard input.
        if (!bsfilter::WriteMessageFile(PathOf(mail.fileName), TextForBsfilter(mail.source),
                                        "BatchFolder::Write()")) {
            mail.fileName.clear();
            DeleteFiles(batch);
            for (BatchMail& unwritten : batch.mails) unwritten.fileName.clear();
            return false;
        }
    }
    batch.folder = m_path;
    batch.fileArguments = FileArguments(batch.mails);
    return true;
}

void BatchFolder::DeleteFiles(const MailBatch& batch) const {
    for (const BatchMail& mail : batch.mails) {
        if (!mail.fileName.empty()) bsfilter::DeleteMessageFile(PathOf(mail.fileName), "BatchFolder()");
    }
}

}  // namespace commands
