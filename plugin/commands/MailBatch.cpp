/*
 * Cuts message text to what bsfilter reads and keeps a batch's messages, file names and
 * command-line arguments in step.
 */
#include "commands/MailBatch.h"

#include "filter/IncomingDecision.h"

namespace commands {

std::string_view TextForBsfilter(const std::string& source) {
    // The view points into source, which must outlive it.
    return std::string_view(source).substr(0, LengthForBsfilter(source));
}

std::string FileArguments(const std::vector<BatchMail>& mails) {
    std::string arguments;
    // Two files give "m0001.eml" "m0002.eml".
    for (const BatchMail& mail : mails) arguments += (arguments.empty() ? "\"" : " \"") + mail.fileName + "\"";
    return arguments;
}

MailBatch SubBatch(const MailBatch& batch, const std::vector<std::size_t>& indices) {
    MailBatch part;
    part.folder = batch.folder;
    // Indices are not checked and must be below the batch's size; their order becomes the order of
    // the part.
    for (std::size_t index : indices) part.mails.push_back(batch.mails[index]);
    part.fileArguments = FileArguments(part.mails);
    return part;
}

std::vector<std::string> PrintedPaths(const MailBatch& batch) {
    std::vector<std::string> paths;
    for (const BatchMail& mail : batch.mails) paths.push_back(mail.fileName);
    return paths;
}

std::vector<std::size_t> AllIndices(std::size_t count) {
    std::vector<std::size_t> indices(count);
    for (std::size_t i = 0; i < count; ++i) indices[i] = i;
    return indices;
}

}  // namespace commands
