#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace slm {

// The words bash completes, as shell assignments read by
// completion/slmtool.bash.in: the commands and options the command line
// defines, and the model's member names. Taken from the running tool, so the
// completion cannot fall behind it.
std::string BashCompletionWords(const CLI::App& app);

} // namespace slm
