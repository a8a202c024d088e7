#pragma once

#include "commands/MailBatch.h"

#include <cstddef>
#include <string>

// The private folder below the work folder where a batch of several messages
// is written for bsfilter. Its files have plain ASCII names ("m0001.eml"), and
// bsfilter runs in the folder with those names on its command line: a name
// costs 12 bytes of the command line's 8191 whatever the work folder's path,
// and bsfilter never reads a batch file's path in a code page.
namespace commands {

/// The name of the batch's file at `index` ("m0001.eml" for 0).
std::string BatchFileName(std::size_t index);

/// The folder stays between commands, empty: bsfilter runs in it, and a
/// child's current folder may be held a moment after the child has ended, so
/// it could not always be removed. It is cleared when made and when it goes.
class BatchFolder {
public:
    BatchFolder();
    /// Also what could not be deleted after its batch's run.
    ~BatchFolder();
    BatchFolder(const BatchFolder&) = delete;
    BatchFolder& operator=(const BatchFolder&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Path() const { return m_path; }

    /// Writes the messages of a batch of several to their files and names
    /// them in `batch`; false, with the files written so far deleted, when one
    /// cannot be written.
    bool WriteFiles(MailBatch& batch) const;
    /// Deletes the batch's files (one that cannot be is logged).
    void DeleteFiles(const MailBatch& batch) const;

private:
    std::string PathOf(const std::string& name) const { return m_path + "\\" + name; }

    std::string m_path;
    bool m_ready = false;
};

}  // namespace commands
