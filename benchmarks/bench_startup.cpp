// Start-up to the first painted frame, whole processes: the simulator
// against a bare Qt window of the same size. Both programs lie beside this
// one; they run on the display of the environment (or offscreen).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

extern char **environ;

namespace {

std::string besideMe(const char *name)
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string self = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(".");
    return self.substr(0, self.rfind('/') + 1) + name;
}

bool runOnce(const std::string &program, const char *argument)
{
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>(argument), nullptr};
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startUp(benchmark::State &state, const char *name, const char *argument)
{
    const std::string program = besideMe(name);
    for (auto _ : state) {
        if (!runOnce(program, argument)) {
            state.SkipWithError("the program did not start or failed");
            break;
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(startUp, bare_qt_window, "startup_bare", nullptr)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(startUp, bare_qt_window_with_text, "startup_bare", "--text")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(startUp, simulator, "startup_simulator", nullptr)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
