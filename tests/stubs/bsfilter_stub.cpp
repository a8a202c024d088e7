// A stand-in for bsfilter whose behaviour the test sets through the
// environment, which the plug-in's child inherits:
//
//   TOLVANE_STUB_RECORD        folder: each run appends its arguments (after the
//                              program, TAB-separated, one line) to "args" and
//                              the folder it runs in (in UTF-8) to "folders", and writes
//                              the bytes it read to "input"
//   TOLVANE_STUB_DELAY_MS      sleep this long before anything else but recording
//   TOLVANE_STUB_OUTPUT        text written to standard output
//   TOLVANE_STUB_OUTPUT_BYTES  then this many bytes of StubPattern() to standard output
//   TOLVANE_STUB_STDERR        text written to standard error
//   TOLVANE_STUB_READ          "0": do not read standard input
//   TOLVANE_STUB_EXIT          exit code (default 0)
//   TOLVANE_STUB_EXIT_FOR      exit codes by option, "|"-separated "OPTION=CODE"
//                              ("--update=1"): a run given that argument exits so,
//                              before any other rule
//   TOLVANE_STUB_SPAM_WORD     judge like bsfilter: exit 0 (spam) when the input
//                              holds one of these "|"-separated words, else 1 (clean)
//   TOLVANE_STUB_PROBABILITY   the combined probability printed for a file
//                              judged clean (default 0.000000)
//   TOLVANE_STUB_FAIL_WORD     exit 2 when an input holds this word (after EXIT_FOR)
//   TOLVANE_STUB_LIST_MUTE     "1": "--list-spam" prints no names
//   TOLVANE_STUB_RAISE_WORD    an input holding this word ends the run as an
//                              uncaught Ruby exception does: a stack trace on
//                              standard error and exit code 1, the files
//                              before it done; judging, it fails as reading a
//                              message does, learning as storing its tokens
//                              does (after the "--show-process" line)
//   TOLVANE_STUB_VANISH_WORD   the batch files (named without a folder, in the
//                              folder the run is in) that hold this word are
//                              deleted before the first is read, as a program
//                              cleaning that folder might remove them; the
//                              run then fails opening the first of them
//   TOLVANE_STUB_LEARNED       "CLEAN SPAM": "--show-db-status" prints, after
//                              OUTPUT, bsfilter's line for that many clean and
//                              spam messages learned,
//                              "db C <tokens> CLEAN <tokens> SPAM <tokens>"
//
// With "--debug", judging, it prints for each input what bsfilter prints:
// "tokenizer body TOKEN" for each blank-separated word of the input, then
// "word probability body TOKEN 1 P" for each of them that is three bytes or
// longer, P 0.999000 for a SPAM_WORD and 0.010000 for any other.
//
// Like bsfilter, it reads the files named after its options instead of its
// standard input, one after the other (appending their contents to "files" in
// the record folder), and a missing file ends the run as an uncaught exception
// does. Judging (no learning option), it prints for each file it finishes
// "combined probability PATH 1 P" (on standard error with "--list-spam", else
// on standard output), P 1.000000 for spam (a SPAM_WORD, or without
// SPAM_WORD an EXIT of 0) and 0.000000 for clean, and, with "--list-spam"
// and SPAM_WORD, the name of each file it judges spam, one a line. Learning
// with "--show-process", it prints "file C - s TIME  <ID> PATH" for each file
// before it takes the file (and appends the file's contents to "taken"), and
// so before a RAISE_WORD in the file ends the run. "--import-spam" and
// "--import-clean" append what they read to "imported".
//
// On Windows its own lines end with CR LF, as the Windows build of bsfilter
// prints them, but for the names of "--list-spam".
//
// Output comes before the input is read, so a test can have the child write
// a lot while the plug-in still writes to it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

// The Windows build of bsfilter prints its messages in text mode, each line
// ending with CR LF; only the names "--list-spam" prints go out in binary mode.
#ifdef _WIN32
#define LINE_END "\r\n"
#else
#define LINE_END "\n"
#endif

namespace {

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

long Number(const char* name, long fallback) {
    const std::string text = Setting(name);
    return text.empty() ? fallback : std::strtol(text.c_str(), nullptr, 10);
}

void Append(const std::string& path, const std::string& data, const char* mode) {
    if (FILE* file = std::fopen(path.c_str(), mode)) {
        std::fwrite(data.data(), 1, data.size(), file);
        std::fclose(file);
    }
}

// The same bytes as tests/support/Stub.h StubPattern(): every byte value.
char PatternByte(std::size_t i) { return static_cast<char>((i * 7 + i / 251) & 0xFF); }

bool Holds(const std::string& input, const std::string& words) {
    for (std::size_t start = 0; start <= words.size();) {
        std::size_t end = words.find('|', start);
        if (end == std::string::npos) end = words.size();
        const std::string word = words.substr(start, end - start);
        if (!word.empty() && input.find(word) != std::string::npos) return true;
        start = end + 1;
    }
    return false;
}

bool Exists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file) std::fclose(file);
    return file != nullptr;
}

// What an uncaught Ruby exception leaves: its trace on standard error, exit
// code 1. `frames` are the methods it passed through, innermost first, the
// first one raising `message`.
int Raise(const std::string& message, std::initializer_list<const char*> frames) {
    std::fflush(stdout);
    bool first = true;
    for (const char* frame : frames) {
        if (first) {
            std::fprintf(stderr, "/usr/bin/bsfilter:326:in `%s': %s" LINE_END, frame, message.c_str());
        } else {
            std::fprintf(stderr, "\tfrom /usr/bin/bsfilter:2231:in `%s'" LINE_END, frame);
        }
        first = false;
    }
    std::fprintf(stderr, "\tfrom /usr/bin/bsfilter:3414:in `<main>'" LINE_END);
    return 1;
}

int RaiseMissing(const std::string& file) { return Raise(file + " is not file (RuntimeError)", {"open_ro", "run"}); }

// A message bsfilter cannot read or learn: reading it fails before it is
// named, learning it (a token too long for the database) after.
int RaiseOn(bool learning) {
    if (learning) return Raise("sdbm_store failed (SDBMError)", {"[]=", "add_db", "update_token_db_one", "run"});
    return Raise("invalid byte sequence in EUC-JP (ArgumentError)", {"gsub", "tokenize_buf", "run"});
}

std::string ReadFile(const std::string& path) {
    std::string content;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
        std::fclose(file);
    }
    return content;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The lines the stub prints of its own come after `output`, the text the run
// printed first, on lines of their own, as bsfilter's output always ends its lines.
void StartOwnLines(const std::string& output) {
    static bool started = false;
    if (!started && !output.empty() && output.back() != '\n') std::printf("\n");
    std::fflush(stdout);
    started = true;
}

void PrintDebugLines(const std::string& output, const std::string& input, const std::string& spamWords) {
    StartOwnLines(output);
    std::vector<std::string> tokens;
    for (std::size_t pos = 0; pos < input.size();) {
        while (pos < input.size() && IsBlank(input[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < input.size() && !IsBlank(input[pos])) ++pos;
        if (pos > start) tokens.push_back(input.substr(start, pos - start));
    }
    for (const std::string& token : tokens) std::printf("tokenizer body %s" LINE_END, token.c_str());
    for (const std::string& token : tokens) {
        if (token.size() < 3) continue;
        std::printf("word probability body %s 1 %f" LINE_END, token.c_str(), Holds(token, spamWords) ? 0.999 : 0.01);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    const std::string record = Setting("TOLVANE_STUB_RECORD");
    if (!record.empty()) {
        std::string line;
        for (int i = 1; i < argc; ++i) line += std::string(i > 1 ? "\t" : "") + argv[i];
        Append(record + separator + "args", line + "\n", "ab");
        Append(record + separator + "folders", std::filesystem::current_path().string() + "\n", "ab");
    }

    const long delay = Number("TOLVANE_STUB_DELAY_MS", 0);
    if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));

    const std::string text = Setting("TOLVANE_STUB_OUTPUT");
    std::fwrite(text.data(), 1, text.size(), stdout);
    const long bytes = Number("TOLVANE_STUB_OUTPUT_BYTES", 0);
    std::string block;
    for (long i = 0; i < bytes; ++i) block.push_back(PatternByte(static_cast<std::size_t>(i)));
    std::fwrite(block.data(), 1, block.size(), stdout);
    std::fflush(stdout);
    const std::string error = Setting("TOLVANE_STUB_STDERR");
    std::fwrite(error.data(), 1, error.size(), stderr);
    std::fflush(stderr);

    std::vector<std::string> files;
    bool listSpam = false;
    bool showProcess = false;
    bool learning = false;
    bool debug = false;
    bool importing = false;
    bool optionSeen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // In script mode the stub stands for the interpreter: the script comes first.
        if (arg.compare(0, 2, "--") != 0 && !optionSeen) continue;
        optionSeen = true;
        if (arg == "--homedir" || arg == "--config-file") {
            ++i;
        } else if (arg == "--list-spam") {
            listSpam = true;
        } else if (arg == "--show-process") {
            showProcess = true;
        } else if (arg == "--debug") {
            debug = true;
        } else if (arg == "--import-spam" || arg == "--import-clean") {
            importing = true;
        } else if (arg == "--show-db-status") {
            const std::string learned = Setting("TOLVANE_STUB_LEARNED");
            long clean = 0, spam = 0;
            if (std::sscanf(learned.c_str(), "%ld %ld", &clean, &spam) == 2) {
                StartOwnLines(text);
                std::printf("db C %ld %ld %ld %ld %ld" LINE_END, clean * 20 + 1, clean, spam * 20 + 1, spam, (clean + spam) * 20 + 1);
            }
        } else if (arg == "--add-spam" || arg == "--add-clean" || arg == "--sub-spam" || arg == "--sub-clean") {
            learning = true;
        } else if (arg.compare(0, 2, "--") != 0) {
            files.push_back(arg);
        }
    }
    const std::string exitFor = Setting("TOLVANE_STUB_EXIT_FOR");
    for (std::size_t start = 0; start < exitFor.size();) {
        std::size_t end = exitFor.find('|', start);
        if (end == std::string::npos) end = exitFor.size();
        const std::string pair = exitFor.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        for (int i = 1; i < argc && equals != std::string::npos; ++i) {
            if (pair.compare(0, equals, argv[i]) == 0) return std::atoi(pair.c_str() + equals + 1);
        }
        start = end + 1;
    }
    const std::string spamWord = Setting("TOLVANE_STUB_SPAM_WORD");
    const std::string raiseWord = Setting("TOLVANE_STUB_RAISE_WORD");
    std::FILE* const messages = listSpam ? stderr : stdout;
    const std::string vanishWord = Setting("TOLVANE_STUB_VANISH_WORD");
    for (const std::string& file : files) {
        const bool batchFile = file.find(separator) == std::string::npos;
        if (batchFile && !vanishWord.empty() && Holds(ReadFile(file), vanishWord)) std::remove(file.c_str());
    }
    std::vector<std::string> inputs;
    for (const std::string& file : files) {
        if (!Exists(file)) return RaiseMissing(file);
        const std::string& input = inputs.emplace_back(ReadFile(file));
        if (!record.empty()) Append(record + separator + "files", input, "ab");
        if (learning && showProcess) {
            StartOwnLines(text);
            std::fprintf(messages, "file C - s 20260101000000  <%s> %s" LINE_END, file.c_str(), file.c_str());
            std::fflush(messages);
            if (!record.empty()) Append(record + separator + "taken", input, "ab");
        }
        if (!raiseWord.empty() && Holds(input, raiseWord)) return RaiseOn(learning);
        if (!learning) {
            const bool spam = spamWord.empty() ? Number("TOLVANE_STUB_EXIT", 0) == 0 : Holds(input, spamWord);
            if (debug) PrintDebugLines(text, input, spamWord);
            StartOwnLines(text);
            if (listSpam && spam && !spamWord.empty() && Setting("TOLVANE_STUB_LIST_MUTE") != "1") {
                std::printf("%s\n", file.c_str());
            }
            const std::string clean = Setting("TOLVANE_STUB_PROBABILITY");
            std::fprintf(messages, "combined probability %s 1 %s" LINE_END, file.c_str(),
                         spam ? "1.000000" : clean.empty() ? "0.000000" : clean.c_str());
        }
    }
    if (files.empty() && Setting("TOLVANE_STUB_READ") != "0") {
        std::string input;
        char buffer[65536];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) input.append(buffer, got);
        if (!record.empty()) Append(record + separator + "input", input, "wb");
        if (!record.empty() && importing) Append(record + separator + "imported", input, "ab");
        if (!raiseWord.empty() && Holds(input, raiseWord)) return RaiseOn(learning);
        inputs.push_back(input);
        if (debug && !learning) PrintDebugLines(text, input, spamWord);
    }
    const std::string failWord = Setting("TOLVANE_STUB_FAIL_WORD");
    for (const std::string& input : inputs) {
        if (!failWord.empty() && Holds(input, failWord)) return 2;
    }
    if (!spamWord.empty()) {
        bool anySpam = false;
        for (const std::string& input : inputs) anySpam = anySpam || Holds(input, spamWord);
        return anySpam ? 0 : 1;
    }
    return static_cast<int>(Number("TOLVANE_STUB_EXIT", 0));
}
