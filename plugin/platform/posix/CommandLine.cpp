/*
 * Turns one Windows-form command line into a list of arguments. The program name is read first by
 * its own simpler rules; the loop after it then skips blanks and builds one argument per pass,
 * with quoted deciding whether a blank ends it.
 */
#include "CommandLine.h"

#include "text/Cp932.h"

namespace platform::detail {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> arguments;
    std::size_t pos = 0;
    const std::size_t size = line.size();

    // The program name: no backslash rules.
    std::string program;
    if (pos < size && line[pos] == '"') {
        ++pos;
        while (pos < size && line[pos] != '"') {
            std::size_t length = cp932::CharLength(line, pos);
            program.append(line, pos, length);
            pos += length;
        }
        if (pos < size) ++pos;
    } else {
        while (pos < size && !IsBlank(line[pos])) {
            std::size_t length = cp932::CharLength(line, pos);
            program.append(line, pos, length);
            pos += length;
        }
    }
    arguments.push_back(program);

    for (;;) {
        while (pos < size && IsBlank(line[pos])) ++pos;
        if (pos >= size) break;
        std::string argument;
        bool quoted = false;
        while (pos < size && (quoted || !IsBlank(line[pos]))) {
            if (line[pos] == '\\') {
                std::size_t count = 0;
                while (pos < size && line[pos] == '\\') {
                    ++count;
                    ++pos;
                }
                if (pos < size && line[pos] == '"') {
                    // Three backslashes and a quote give one backslash and a literal quote. With
                    // four, two are added and the quote stays for the next pass to open or close a
                    // part.
                    argument.append(count / 2, '\\');
                    if (count % 2 == 1) {
                        argument += '"';
                        ++pos;
                    }
                } else {
                    argument.append(count, '\\');
                }
            } else if (line[pos] == '"') {
                if (quoted && pos + 1 < size && line[pos + 1] == '"') {
                    argument += '"';
                    pos += 2;
                } else {
                    quoted = !quoted;
                    ++pos;
                }
            } else {
                // Whole characters are stepped over because a trail byte may equal a backslash:
                // 0x95 0x5C is one character.
                std::size_t length = cp932::CharLength(line, pos);
                argument.append(line, pos, length);
                pos += length;
            }
        }
        // A pair of quotes with nothing between them gets here as an empty argument, which is
        // kept.
        arguments.push_back(argument);
    }
    return arguments;
}

}  // namespace platform::detail
