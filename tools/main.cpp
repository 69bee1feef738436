/*
 * Turns a command line into one operation on model files and an exit status. The run function
 * binds each option to a local variable, parses, and then calls the function of the subcommand
 * that was given. That function loads what it needs, has the slm library make text or bytes,
 * writes them and returns its status. Errors travel as exceptions, with the file's name added
 * where a file is being handled, until run or main prints them and returns 2. Results go to the
 * standard output and messages to the standard error, so output can be piped even when there are
 * warnings.
 */
#include "aircraftmodel.h"
#include "checkcommands.h"
#include "modelcheck.h"
#include "slmassign.h"
#include "slmcompletion.h"
#include "slmfile.h"
#include "slmformat.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Exit statuses as diff(1) has them; diff and check use all three, every
// other command 0 and 2.
constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

// Far beyond any model's JSON, which is a few kilobytes.
constexpr std::size_t kJsonLimit = std::size_t(64) << 20;

const char* const kBuildLimits
    = "A boolean is written as byte 0 or 1 (a stored byte of 2 dumps as true and builds as 1), and "
      "\"nan\" builds the quiet NaN 0x7fc00000 whatever NaN was dumped. Every other value comes back "
      "bit for bit.";

const char* const kForceHelp
    = "Replace the file even if it is read-only (no write permission, or none for this user)";

// How messages name a file; "-" is the standard input or output. A name
// may hold any bytes, a message only UTF-8.
std::string shown(const std::string& path, const char* stream)
{
    return path == slm::kStandardStream ? stream : slm::Utf8Text(path);
}

// The message is converted here as well, so text from an exception or a file name cannot put bytes
// on the terminal that are not UTF-8.
void complain(const std::string& message)
{
    std::cerr << "slmtool: " << slm::Utf8Text(message) << '\n';
}

auto warnAbout(const std::string& path)
{
    // The path is captured by value, so the callback stays valid after the caller's string is
    // gone. A warning is only printed; it does not change the exit status.
    return [path](const std::string& message) {
        complain("warning: " + shown(path, "standard input") + ": " + message);
    };
}

void load(const std::string& path, CAircraftModel& model)
{
    try {
        slm::LoadModelFile(path, model, warnAbout(path));
    } catch (...) {
        // RethrowNaming gets only the name, so it has to be called inside a handler, where the
        // exception it works on is still the current one.
        slm::RethrowNaming(shown(path, "standard input"));
    }
}

void writeOut(std::string_view text)
{
    // The count fwrite returns is not needed: a failed write sets the stream's error flag, and a
    // failure that shows only when the buffer is emptied, such as a full disk, is caught by the
    // flush. Passing the size lets model bytes that include zeros through whole.
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw slm::Error("cannot write to the standard output");
}

// For git's textconv: a file that ends early shows what it holds and where
// it ends, so that git log -p goes on past it.
int dumpForTextconv(const std::string& path, bool explain)
{
    CAircraftModel model;
    slm::Truncation truncation;
    try {
        slm::LoadModelFile(path, model, warnAbout(path), &truncation);
    } catch (...) {
        slm::RethrowNaming(shown(path, "standard input"));
    }
    // An empty message means the load reached the end of the model, so this is the ordinary dump.
    if (truncation.message.empty()) {
        writeOut(slm::DumpText(model, {}, explain));
        return kSame;
    }
    // The dump gets the member where the file broke off, so the values the model object holds from
    // there on are not passed off as read. The blank line is added only when some member was
    // dumped before it.
    std::string text = slm::DumpText(model, truncation.member, explain);
    if (!text.empty())
        text += '\n';
    text += "The model is incomplete: " + truncation.message + "; no member from there on is shown.\n";
    writeOut(text);
    return kSame;
}

int dump(const std::string& path, bool json, bool textconv, bool explain, UnitChoice units = {})
{
    if (textconv)
        return dumpForTextconv(path, explain);
    CAircraftModel model;
    load(path, model);
    // Without --units and --degrees, run passes AsStored and false, which must equal a default
    // UnitChoice for the plain and JSON dumps to be reached. This test comes before json, so the
    // two must not be combined; the option setup in run excludes that.
    if (units != UnitChoice())
        writeOut(slm::DumpUnitsText(model, units, explain));
    else
        writeOut(json ? slm::JsonText(slm::ToJson(model)) : slm::DumpText(model, {}, explain));
    return kSame;
}

// An output that names an open descriptor (/dev/stdout, /dev/fd/3) is
// written to as "-" is, so what the shell opened there keeps what it holds.
int store(CAircraftModel& model, const std::string& outPath, bool force)
{
    // The whole model is turned into bytes before any output is opened, so a failure here leaves
    // an existing file as it was.
    const std::vector<std::uint8_t> bytes = slm::StoreModelBytes(model);
    if (outPath == slm::kStandardStream) {
        writeOut(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return kSame;
    }
    try {
        const int fd = slm::DescriptorBehind(outPath);
        if (fd >= 0) {
            // WriteDescriptor works on the descriptor and not on the stdio stream, so text still
            // buffered for stdout would otherwise come out after the model bytes.
            std::fflush(stdout);
            slm::WriteDescriptor(fd, bytes);
        } else {
            slm::WriteFileReplacing(outPath, bytes, force);
        }
    } catch (...) {
        slm::RethrowNaming(shown(outPath, "standard output"));
    }
    return kSame;
}

int build(const std::string& jsonPath, const std::string& outPath, bool force)
{
    // The JSON is applied to a new model, which is how a member missing from it keeps its default
    // value.
    CAircraftModel model;
    try {
        // The limit is 64 shifted left by 20 bits, 67,108,864 bytes, and keeps a wrong file or an
        // endless input from filling memory.
        const std::vector<std::uint8_t> bytes = slm::ReadFileBytes(jsonPath, kJsonLimit);
        slm::FromJson(
            slm::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
            model);
    } catch (...) {
        slm::RethrowNaming(shown(jsonPath, "standard input"));
    }
    // Reached only once the JSON has been read, parsed and applied in full, so bad input never
    // touches the output file.
    return store(model, outPath, force);
}

// What the editor would read silently (bytes after the model, an engine
// count that is no choice) would not survive the write, so such a file is
// left alone.
int set(const std::string& path, const std::vector<std::string>& texts, bool force)
{
    CAircraftModel model;
    try {
        std::vector<slm::Assignment> assignments;
        assignments.reserve(texts.size());
        // The assignments are parsed before the file is opened, so a malformed one ends the
        // command without reading the model.
        for (const std::string& text : texts)
            assignments.push_back(slm::ParseAssignment(text));
        // The callback throws where other commands print, which turns any warning of the loader
        // into a refusal. The exception passes through the loader to the handler below, which
        // names the file.
        slm::LoadModelFile(path, model, [](const std::string& message) {
            throw slm::Error(message + "; set changes only a file it reads exactly");
        });
        // The changes are made to the model in memory; if this throws, store is not called and the
        // file keeps its old contents.
        slm::ApplyAssignments(assignments, model);
    } catch (...) {
        slm::RethrowNaming(shown(path, "standard input"));
    }
    // The same path serves for reading and writing, so with - the model comes from the standard
    // input and goes to the standard output.
    return store(model, path, force);
}

int get(const std::string& path, const std::vector<std::string>& names)
{
    CAircraftModel model;
    std::string text;
    try {
        std::vector<slm::Target> targets;
        // No names means every member. All targets are parsed before the model is loaded, so a
        // misspelt one is refused first.
        for (const std::string& name : names.empty() ? slm::MemberNames() : names)
            targets.push_back(slm::ParseTarget(name));
        slm::LoadModelFile(path, model, warnAbout(path));
        for (const slm::Target& target : targets)
            text += slm::TargetValueText(model, target) + '\n';
    } catch (...) {
        slm::RethrowNaming(shown(path, "standard input"));
    }
    // The lines are collected and written together, so a target that fails, for instance the last
    // of three, leaves no partial output.
    writeOut(text);
    return kSame;
}

int diff(const std::string& pathA, const std::string& pathB, bool asJson)
{
    // The standard input can be read once.
    if (pathA == slm::kStandardStream && pathB == slm::kStandardStream)
        throw slm::Error("only one of the two models can come from the standard input");
    // Both models are loaded before anything is compared or printed, so an unreadable second file
    // gives an error and no output.
    CAircraftModel a;
    CAircraftModel b;
    load(pathA, a);
    load(pathB, b);
    if (asJson) {
        const slm::Json differences = slm::DiffJson(a, b);
        writeOut(slm::JsonText(differences));
        // The status comes from the same result that was printed, so an empty object and status 0
        // go together, as do an empty list of lines and status 0 below.
        return differences.empty() ? kSame : kDifferent;
    }
    const std::vector<std::string> lines = slm::DiffLines(a, b);
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    writeOut(text);
    return lines.empty() ? kSame : kDifferent;
}

// Every file is read and checked even after one that cannot be read; the
// status is the worst: 2 for a file not read, 1 for any finding.
int check(const std::vector<std::string>& paths, bool json, bool all)
{
    // The status only rises. A finding changes it only from 0 to 1, while an unreadable file sets
    // 2, so an unreadable file followed by one with findings still gives 2, and so does the
    // opposite order.
    int status = kSame;
    slm::Json list = slm::Json::array();
    for (const std::string& path : paths) {
        const std::string name = shown(path, "standard input");
        CAircraftModel model;
        std::vector<std::uint8_t> bytes;
        try {
            // Two levels are needed because an exception thrown from a handler is not caught by
            // the other handlers of the same try. The inner one adds the file's name, and the
            // outer one prints the result and goes on to the next file.
            try {
                // The raw bytes are asked for along with the model because CheckFindings takes
                // both.
                slm::LoadModelFile(path, model, warnAbout(path), nullptr, &bytes);
            } catch (...) {
                slm::RethrowNaming(name);
            }
        } catch (const std::exception& e) {
            complain(e.what());
            status = kTrouble;
            continue;
        }
        std::string text;
        for (const CheckFinding& finding : slm::CheckFindings(path, model, bytes, all, warnAbout(path))) {
            if (status == kSame)
                status = kDifferent;
            if (!json) {
                text += name + ": " + MemberName(finding.member) + ": " + FindingMessage(finding) + '\n';
                continue;
            }
            slm::Json entry = slm::Json::object();
            entry["file"] = name;
            entry["member"] = MemberName(finding.member);
            // A negative column marks a finding that belongs to no table cell; row is then left
            // out too, so readers of the JSON must not expect either key.
            if (finding.column >= 0) {
                entry["row"] = finding.row;
                entry["column"] = finding.column;
            }
            entry["severity"] = finding.rule->severity == CheckSeverity::Error ? "error" : "warning";
            entry["rule"] = finding.rule->id;
            entry["message"] = FindingMessage(finding);
            list.push_back(std::move(entry));
        }
        // Text findings are written file by file, so those of earlier files are out before a later
        // one is read. With --json the text is empty here, and one array for all files is written
        // after the loop.
        writeOut(text);
    }
    // Names and messages are UTF-8 already; a stray byte must still not cost
    // the other files their findings.
    if (json)
        writeOut(list.dump(2, ' ', false, slm::Json::error_handler_t::replace) + '\n');
    return status;
}

int derive(const std::string& path, bool json)
{
    CAircraftModel model;
    load(path, model);
    writeOut(json ? slm::DeriveJson(model).dump(2) + '\n' : slm::DeriveText(model));
    return kSame;
}

// Sets up the command line, parses it and runs one subcommand. The options store into the local
// variables below by reference, so these must live until the dispatch at the end, and their values
// mean nothing before parse has returned. A callback may end the parse early by throwing
// CLI::Success, as --rules does.
int run(int argc, char** argv)
{
    CLI::App app { "Reads, writes, changes and compares Skyloom model files (.slm).", "slmtool" };
    // Exactly one subcommand must be given, which is why the dispatch below can test them one
    // after another.
    app.require_subcommand(1, 1);
    app.set_version_flag("--version", "slmtool " SKYLOOM_VERSION, "Print the version and exit");
    app.footer(
        "Exit status: 0 on success, 2 on any error; diff gives 0 for equal and 1 for different models, "
        "check 0 for no findings and 1 for any.");

    std::string dumpFile;
    bool dumpJson = false;
    CLI::App* dumpCommand = app.add_subcommand("dump",
        "Lists every member of a model by section, with its label and exact value. With --json, "
        "prints one JSON object keyed by member name instead.");
    bool dumpTextconv = false;
    // The pointer is kept so that the options below can exclude --json.
    CLI::Option* jsonFlag = dumpCommand->add_flag("--json", dumpJson, "Print JSON that build reads back");
    dumpCommand
        ->add_flag("--textconv", dumpTextconv,
            "For git diff.slm.textconv: a file that ends early dumps the members it holds, then a "
            "line saying where it ends, with exit status 0")
        ->excludes(jsonFlag);
    // This may be combined with --textconv, which passes it on to the dump, but not with --json,
    // whose output has no place for comment lines.
    bool dumpExplain = false;
    dumpCommand
        ->add_flag(
            "--explain", dumpExplain, "Precede each member with a '# ' comment line saying what it means")
        ->excludes(jsonFlag);
    // Units and degrees may be given together. Both exclude --textconv, because dumpForTextconv
    // takes no units and would drop them without a word.
    std::string dumpUnits;
    bool dumpDegrees = false;
    dumpCommand
        ->add_option("--units", dumpUnits,
            "Print labels and numbers in SI (m, kg, N, W, m/s) or imperial (ft, slug, lbf, hp, knots) units; "
            "members whose unit is not known stay as stored")
        ->check(CLI::IsMember({ "si", "imperial" }))
        ->excludes(jsonFlag)
        ->excludes(dumpCommand->get_option("--textconv"));
    dumpCommand->add_flag("--degrees", dumpDegrees, "Print angles and angular rates in degrees")
        ->excludes(jsonFlag)
        ->excludes(dumpCommand->get_option("--textconv"));
    dumpCommand->add_option("FILE", dumpFile, "Model file to read, - for the standard input")->required();

    std::string buildJson;
    std::string buildOut;
    CLI::App* buildCommand = app.add_subcommand("build",
        "Writes a model file from JSON as dump --json prints it. Every member is optional; a missing "
        "one keeps the value of a new model. On any error nothing is written.");
    buildCommand->add_option("JSON", buildJson, "JSON file to read, - for the standard input")->required();
    buildCommand->add_option("OUT", buildOut, "Model file to write or replace, - for the standard output")
        ->required();
    bool buildForce = false;
    buildCommand->add_flag("--force", buildForce, kForceHelp);
    buildCommand->footer(kBuildLimits);

    std::string diffA;
    std::string diffB;
    CLI::App* diffCommand = app.add_subcommand("diff",
        "Prints one line per member whose stored value differs: section, label, the two values. "
        "Values are compared bit for bit.");
    diffCommand->add_option("A", diffA, "First model file, - for the standard input")->required();
    diffCommand->add_option("B", diffB, "Second model file, - for the standard input")->required();
    bool diffJson = false;
    diffCommand->add_flag("--json", diffJson,
        "Prints a JSON object instead: each differing member by name as [A's value, B's value], a table "
        "cell as name[row][column], null where only one model has the cell");
    diffCommand->footer("Exit status: 0 when the models are equal, 1 when they differ, 2 on error.");

    std::vector<std::string> checkFiles;
    bool checkJson = false;
    CLI::App* checkCommand = app.add_subcommand("check",
        "Checks models for values that cannot be right: errors for a number that is not finite and an "
        "enumeration value that is no choice, warnings for values that contradict each other (aspect "
        "ratio and wing geometry, g limits, speeds, moments of inertia, propeller pitch, negative sizes). "
        "Prints one line per finding: FILE: member: message.");
    checkCommand->add_flag("--json", checkJson, "Print the findings as one JSON array");
    checkCommand->add_option("FILE", checkFiles, "Model files to check, - for the standard input")
        ->required();
    checkCommand->footer("Exit status: 0 when no file has a finding, 1 when any has one, 2 when a file "
                         "cannot be read (the others are still checked).");
    // The findings a model's sidecar FILE.check accepts are left out unless --all.
    bool checkAll = false;
    checkCommand->add_flag("--all", checkAll, "Also print the findings the model's FILE.check accepts");
    // Like --help, these need no FILE.
    checkCommand
        ->add_flag_callback(
            "--rules",
            [] {
                // The callback runs as soon as the flag is parsed, before the required FILE is
                // looked for. Throwing Success then ends the parse, and run returns 0 without
                // calling check.
                writeOut(slm::RulesText());
                throw CLI::Success();
            },
            "List the rules: id, severity, the members each reads")
        ->trigger_on_parse();
    checkCommand
        ->add_option_function<std::string>(
            "--explain",
            [](const std::string& rule) {
                // An unknown rule makes ExplainText throw before anything is written; that error
                // is no parse result, so it leaves run and is reported by main with status 2.
                writeOut(slm::ExplainText(rule));
                throw CLI::Success();
            },
            "Print why the rule RULE holds, the convention it assumes and a source")
        ->option_text("RULE")
        ->trigger_on_parse();

    std::string deriveFile;
    bool deriveJson = false;
    CLI::App* deriveCommand = app.add_subcommand("derive",
        "Prints the figures the model implies (wing loading, aspect ratio, CLmax, stall speed, static "
        "margin, power or thrust loading, span loading) in its stored units, beside what it states.");
    deriveCommand->add_flag("--json", deriveJson, "Print the figures as one JSON array");
    deriveCommand->add_option("FILE", deriveFile, "Model file to read, - for the standard input")->required();

    std::string setFile;
    std::vector<std::string> setAssignments;
    CLI::App* setCommand = app.add_subcommand("set",
        "Changes members of a model file in place, replacing it as build does. When any assignment is "
        "refused, nothing is written.");
    setCommand
        ->add_option("FILE", setFile,
            "Model file to change, - to read the standard input and write "
            "the standard output")
        ->required();
    // Positionals are filled in the order they are added, so the first word is FILE and the rest
    // are assignments; adding this one earlier would change what the words mean.
    setCommand
        ->add_option("ASSIGNMENT", setAssignments,
            "member=VALUE, member[row]=VALUE or member[row][column]=VALUE, rows and columns from 0, "
            "VALUE in JSON as build reads it")
        ->required();
    bool setForce = false;
    setCommand->add_flag("--force", setForce, kForceHelp);

    std::string getFile;
    std::vector<std::string> getTargets;
    CLI::App* getCommand = app.add_subcommand("get",
        "Prints members as member=VALUE lines that set reads back; without a member, every one in file "
        "order.");
    getCommand->add_option("FILE", getFile, "Model file to read, - for the standard input")->required();
    // Not required, unlike FILE: an empty list is what tells get to print every member.
    getCommand->add_option("MEMBER", getTargets, "member, member[row] or member[row][column]");

    // Read at the build to make the bash completion.
    app.add_flag_callback("--bash-completion-words",
           [&app] {
               // This runs during the parse, when every subcommand and option has been added, so
               // the words cover the whole command line.
               std::cout << slm::BashCompletionWords(app);
               throw CLI::Success();
           })
        ->group("");

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        // Success is itself a ParseError in CLI11, so its handler has to come first. Help and
        // version requests arrive here too, and exit prints their text and returns 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // The library's own exit is not used for real errors, since it would return its own codes
        // and not the 2 that the help promises.
        complain(std::string(e.what()) + " (see slmtool --help)");
        return kTrouble;
    }

    try {
        // The IsMember check has already limited the units to the two names, so the last choice
        // stands for an option that was not given.
        if (dumpCommand->parsed())
            return dump(dumpFile, dumpJson, dumpTextconv, dumpExplain,
                { dumpUnits == "si"               ? UnitSystem::SI
                        : dumpUnits == "imperial" ? UnitSystem::Imperial
                                                  : UnitSystem::AsStored,
                    dumpDegrees });
        if (buildCommand->parsed())
            return build(buildJson, buildOut, buildForce);
        if (diffCommand->parsed())
            return diff(diffA, diffB, diffJson);
        if (checkCommand->parsed())
            return check(checkFiles, checkJson, checkAll);
        if (deriveCommand->parsed())
            return derive(deriveFile, deriveJson);
        if (setCommand->parsed())
            return set(setFile, setAssignments, setForce);
        if (getCommand->parsed())
            return get(getFile, getTargets);
    } catch (const std::bad_alloc&) {
        // Handled apart from other exceptions, and ahead of them because bad_alloc derives from
        // std::exception, to give a plain message in place of the library's wording.
        complain("out of memory");
        return kTrouble;
    } catch (const std::exception& e) {
        complain(e.what());
        return kTrouble;
    }
    // A fallback for the compiler and for a subcommand added above without a branch here; such a
    // command ends with status 2 and no message.
    return kTrouble;
}

} // namespace

// Catches what run lets through, such as a failure while the options are set up or in a callback
// during the parse, so that it ends with a message and status 2 and not in std::terminate.
int main(int argc, char** argv)
{
    // Setting up the command line can fail too, if only for want of memory.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        complain("out of memory");
    } catch (const std::exception& e) {
        complain(e.what());
    } catch (...) {
        complain("unexpected failure");
    }
    return kTrouble;
}
