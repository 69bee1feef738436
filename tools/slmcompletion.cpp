#include "slmcompletion.h"

#include "slmassign.h"

#include <algorithm>

namespace slm {

namespace {

// Every word here is a command, an option or a member name, none of which
// holds a quote; the quotes only make each list one shell word.
std::string quotedList(std::vector<std::string> words)
{
    std::sort(words.begin(), words.end());
    std::string text = "'";
    for (const std::string& word : words)
        text += (text.size() > 1 ? " " : "") + word;
    return text + "'";
}

std::string optionList(const CLI::App& app)
{
    std::vector<std::string> words;
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_group().empty())
            continue; // hidden
        for (const std::string& name : option->get_lnames())
            words.push_back("--" + name);
        for (const std::string& name : option->get_snames())
            words.push_back("-" + name);
    }
    return quotedList(words);
}

} // namespace

std::string BashCompletionWords(const CLI::App& app)
{
    const auto commands
        = app.get_subcommands([](const CLI::App* command) { return !command->get_group().empty(); });
    std::vector<std::string> names;
    std::string options = "declare -gA _slmtool_options=(";
    for (const CLI::App* command : commands) {
        names.push_back(command->get_name());
        options += "[" + command->get_name() + "]=" + optionList(*command) + " ";
    }
    options.back() = ')';
    return "_slmtool_commands=" + quotedList(names) + "\n_slmtool_global_options=" + optionList(app) + "\n"
        + options + "\n_slmtool_members=" + quotedList(MemberNames()) + "\n";
}

} // namespace slm
