#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One batch of the selected messages, as the walk hands it to a learning or a
// judging run.
namespace commands {

/// One message of a batch.
struct BatchMail {
    std::string id;
    std::string source;
    /// The file's name in the batch folder ("m0001.eml"), as bsfilter is
    /// given it and prints it back; empty for a batch of one.
    std::string fileName;
};

/// The messages of one run and, for more than one, the folder of their files,
/// which bsfilter runs in, and the files' names in double quotes, separated
/// by spaces, as the command line takes them.
struct MailBatch {
    std::vector<BatchMail> mails;
    std::string folder;
    std::string fileArguments;
};

/// The bytes of `source` bsfilter reads (LengthForBsfilter).
std::string_view TextForBsfilter(const std::string& source);

/// The files' names of `mails` in double quotes, separated by spaces.
std::string FileArguments(const std::vector<BatchMail>& mails);

/// The messages of `batch` at `indices`, with their files, as a batch of its own.
MailBatch SubBatch(const MailBatch& batch, const std::vector<std::size_t>& indices);

/// The batch's files as bsfilter prints them back: by the names it was given.
std::vector<std::string> PrintedPaths(const MailBatch& batch);

/// 0 to `count` - 1.
std::vector<std::size_t> AllIndices(std::size_t count);

}  // namespace commands
