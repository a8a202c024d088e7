// The database backup and restore on a database of 60 MB (six files of
// word-like text, which deflates about as a trained database does), against
// the system's `zip -6` and `unzip` on the same files in the same run. Each
// figure is the best of three runs. Prints figures; never fails.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "archive/BackupToArchive.h"
#include "archive/RestoreFromArchive.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;
constexpr int kFiles = 6;
// Six files of 10,485,760 bytes are 62,914,560 bytes, which main divides by 1,048,576 and prints
// as 60 MB.
constexpr std::size_t kFileBytes = 10 * 1024 * 1024;

// Draws lines from a fixed vocabulary of 20,000 random words, so the repeats give deflate
// something to match. The generator comes by reference: each call continues its sequence, and the
// files differ from one another.
std::string WordLikeText(std::mt19937 &random, std::size_t size) {
    std::vector<std::string> words;
    std::uniform_int_distribution<int> letter('a', 'z'), length(2, 12);
    for (int i = 0; i < 20000; ++i) {
        std::string word;
        for (int k = length(random); k > 0; --k) word += static_cast<char>(letter(random));
        words.push_back(word);
    }
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::uniform_int_distribution<int> count(1, 99999);
    std::string text;
    // A line is at most 12 letters, a tab, 5 digits and a newline, 19 bytes, so the loop
    // overshoots by 18 at most and the 64 spare bytes avoid a reallocation.
    text.reserve(size + 64);
    while (text.size() < size) text += words[pick(random)] + "\t" + std::to_string(count(random)) + "\n";
    // Cuts the last line short where needed, so that the file has exactly the size asked for.
    text.resize(size);
    return text;
}

// Runs setUp before every run but outside the clock, so clearing old results is not counted, and
// keeps the shortest time of work.
double Best(const std::function<void()> &setUp, const std::function<void()> &work) {
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        setUp();
        const Clock::time_point start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// A failed command is only reported on stderr; its time still enters the figure.
void Shell(const std::string &command) {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

}  // namespace

int main() {
    testing_support::TempFolder folder;
    const fs::path work = folder.Native() / "work";
    fs::create_directories(work / "bsfilterdb");
    // The fixed seed gives the same text, and so the same work, on every start of the benchmark.
    std::mt19937 random(7);
    std::ofstream(work / "bsfilter.conf") << "homedir x\n";
    for (int i = 0; i < kFiles; ++i) {
        // The stream is a temporary, closed at the end of the statement, so the file is written
        // out before any timing starts.
        std::ofstream(work / "bsfilterdb" / ("db" + std::to_string(i)), std::ios::binary)
            << WordLikeText(random, kFileBytes);
    }
    const BsfilterFiles files{folder.Core("work") + "\\", folder.Core("work\\bsfilter.conf"),
                              folder.Core("work\\bsfilterdb")};
    const std::string ours = folder.Core("ours.zip");
    const fs::path theirs = folder.Native() / "theirs.zip";
    const std::string quotedWork = "'" + work.string() + "'";

    // Both lambdas put the call before "&& ok": an earlier failure stays recorded, yet the call
    // still runs and is timed.
    bool ok = true;
    const double backup = Best([&] { fs::remove(folder.Native() / "ours.zip"); },
                               [&] {
                                   std::vector<std::string> done;
                                   ok = BackupToArchive(files, ours, done) && ok;
                               });
    // The old archive goes first because zip would otherwise update it. The cd makes the stored
    // names relative to the work folder.
    const double zip = Best(
        [&] { fs::remove(theirs); },
        [&] { Shell("cd " + quotedWork + " && zip -6 -q -r '" + theirs.string() + "' bsfilter.conf bsfilterdb"); });

    const fs::path unpacked = folder.Native() / "unpacked";
    // Reads the archive left by the last backup run, so it has to follow that measurement.
    const double restore = Best([] {},
                                [&] {
                                    RestoreResult result;
                                    ok = RestoreFromArchive(files, ours, result) && ok;
                                });
    // Unpacks the archive of the last zip run into a folder removed beforehand; -o keeps unzip
    // from stopping to ask.
    const double unzip = Best([&] { fs::remove_all(unpacked); },
                              [&] { Shell("unzip -o -q '" + theirs.string() + "' -d '" + unpacked.string() + "'"); });

    const double megabytes = kFiles * kFileBytes / 1048576.0;
    std::printf("database of %.0f MB in %d files; best of %d runs%s\n", megabytes, kFiles, kRuns,
                ok ? "" : " (a backup or restore FAILED)");
    std::printf("backup   %7.3f s   zip -6  %7.3f s   ratio %.2f (target 1.20 or less)\n", backup, zip, backup / zip);
    std::printf("restore  %7.3f s   unzip   %7.3f s   ratio %.2f (target 1.20 or less)\n", restore, unzip,
                restore / unzip);
    std::printf("archive sizes: ours %llu bytes, zip's %llu bytes\n",
                static_cast<unsigned long long>(fs::file_size(folder.Native() / "ours.zip")),
                static_cast<unsigned long long>(fs::file_size(theirs)));
    return 0;
}
