// The cost of one ExecBsfilter run against starting the same stand-in
// bsfilter directly with the same input and output (pipes, a poll loop,
// nothing else), measured in the same run. Prints figures; never fails.

#include "Paths.h"
#include "bsfilter/Bsfilter.h"
#include "log/Logger.h"

#include "support/Stub.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// posix_spawn needs a path with forward slashes, so the backslashes of the stub's path are turned
// round.
std::string NativeStub() {
    std::string path = testing_support::StubProgram();
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

/// The baseline: the child started with two pipes, fed and drained by one poll loop.
int RunDirect(const std::string& program, const std::string& input, std::string& output) {
    int in[2], out[2];
    // With O_CLOEXEC the child keeps only the copies made by dup2 below. If it inherited the write
    // end of its own input, it would never see the end of that input.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Standard error shares the output pipe, so anything written there counts towards the output
    // size that Measure checks.
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. While it held out[1] open, the read below could never
    // report end of file.
    close(in[0]);
    close(out[1]);
    if (spawned != 0) return -1;
    // A blocking write of a large input could wait for a child that is itself waiting for its
    // output to be read, and neither would go on.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    int writeEnd = in[1];
    // With nothing to write, closing at once gives the child its end of input, and the loop only
    // reads.
    if (input.empty()) {
        close(writeEnd);
        writeEnd = -1;
    }
    char buffer[65536];
    for (;;) {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {writeEnd, POLLOUT, 0}};
        // Once the write end is closed only the first entry is polled. The timeout of -1 waits
        // until something happens.
        poll(fds, writeEnd >= 0 ? 2 : 1, -1);
        if (writeEnd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            // A write may take only part of the input, so the next one starts at the written
            // offset. Closing after the last byte tells the child that the input is complete.
            ssize_t done = write(writeEnd, input.data() + written, input.size() - written);
            if (done > 0) written += static_cast<std::size_t>(done);
            if (done < 0 || written == input.size()) {
                close(writeEnd);
                writeEnd = -1;
            }
        }
        // POLLHUP can come without POLLIN once the child has closed its output; the read then
        // returns 0 and ends the loop.
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            output.append(buffer, static_cast<std::size_t>(got));
        }
    }
    if (writeEnd >= 0) close(writeEnd);
    close(out[0]);
    int status = 0;
    // Collects the child so that no zombie is left. A child ended by a signal gives -1 rather than
    // an exit code.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sorts its own copy. For an even count it takes the upper of the two middle values: index 20 of
// 40, index 7 of 15. The list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Measure(const char* name, std::size_t inputBytes, std::size_t outputBytes, int rounds) {
    testing_support::StubEnvironment stub;
    stub.Set("OUTPUT_BYTES", std::to_string(outputBytes));
    const std::string input = testing_support::StubPattern(inputBytes);
    // The command, the input and the program path are prepared once, ahead of the clock, so
    // neither side is charged for them.
    const std::string command = bsfilter::detail::FormatBsfilterCommand(false, "");
    const std::string program = NativeStub();
    std::vector<double> exec, direct;
    for (int round = 0; round < rounds; ++round) {
        // Alternate, so that a busy moment of the machine hits both alike.
        std::string output;
        Clock::time_point start = Clock::now();
        int result = bsfilter::detail::RunBsfilter(command, input.data(), input.size(), &output, {});
        exec.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (result != 0 || output.size() != outputBytes) std::printf("  ExecBsfilter run failed: %d\n", result);

        // RunDirect appends to output, so what the first run left would spoil the size check.
        output.clear();
        start = Clock::now();
        result = RunDirect(program, input, output);
        direct.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (result != 0 || output.size() != outputBytes) std::printf("  direct run failed: %d\n", result);
    }
    const double e = Median(exec), d = Median(direct);
    std::printf("%-34s ExecBsfilter %8.2f ms   direct %8.2f ms   ratio %5.2f   (median of %d)\n", name, e, d, e / d,
                rounds);
}

}  // namespace

int main() {
    Logger::Instance().Configure("ERROR", "", "");
    g_bsfilterExe = testing_support::StubProgram();
    g_bsfilterDb = "\\tmp\\bsfilterdb";
    g_bsfilterConfig = "\\tmp\\bsfilter.conf";
    Measure("2 KiB message", 2048, 0, 40);
    // 1 MiB is more than a pipe holds by default on Linux, so input and output have to move in
    // turns here, unlike with the 2 KiB message.
    Measure("1 MiB message, 1 MiB output", 1u << 20, 1u << 20, 15);
    return 0;
}
