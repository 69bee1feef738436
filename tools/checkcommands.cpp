/*
 * Prepares what the check and derive commands print: a model's findings with the accepted ones
 * removed, the table of rules, one rule's explanation, and the derived figures as text or JSON.
 * The functions share no state and print nothing. They return values for the caller to write,
 * report an unusable sidecar through the callback and refuse an unknown rule id by throwing.
 */
#include "checkcommands.h"

#include "acceptedfindings.h"
#include "aircraftmodel.h"
#include "flightfigures.h"
#include "ruleexplanations.h"
#include "slmfile.h"

#include <algorithm>
#include <cmath>

namespace slm {

std::vector<CheckFinding> CheckFindings(const std::string& path, const CAircraftModel& model,
    std::span<const std::uint8_t> bytes, bool bAll, const std::function<void(const std::string&)>& warn)
{
    std::vector<CheckFinding> findings = CheckModel(model, bytes);
    // Returning here leaves the sidecar unread, so a broken one brings no warning.
    if (bAll || path == kStandardStream)
        return findings;
    const AcceptedFindingsRead read = ReadAcceptedFindings(path);
    if (!read.problem.empty())
        warn(AcceptedFindingsPath(path) + " is not used: " + read.problem + "; no finding is accepted");
    // The list is applied after a warning too, so the message holds only if accepted is empty
    // whenever problem is set.
    return WithoutAccepted(std::move(findings), read.accepted);
}

std::string RulesText()
{
    std::size_t width = 0;
    for (const CheckRule& rule : CheckRules())
        width = std::max(width, std::string(rule.id).size());
    std::string text;
    for (const CheckRule& rule : CheckRules()) {
        std::string line = rule.id;
        // Two spaces follow the longest id: if that has 12 characters, every id is padded to 14.
        line.resize(width + 2, ' ');
        line += rule.severity == CheckSeverity::Error ? "error    " : "warning  ";
        // The finite rule reads every float and table.
        std::string reads = rule.reads.size() > 8 ? "every number" : "";
        // Eight members are still listed by name; with nine the loop body never runs and the text
        // set above stands.
        for (std::size_t i = 0; rule.reads.size() <= 8 && i < rule.reads.size(); ++i)
            reads += (i > 0 ? ", " : "") + std::string(MemberName(rule.reads[i]));
        text += line + reads + '\n';
    }
    return text;
}

std::string ExplainText(const std::string& ruleId)
{
    const std::string explanation = RuleExplanation(ruleId);
    if (explanation.empty())
        throw Error("no rule is called " + QuotedText(ruleId) + "; slmtool check --rules lists them");
    return ruleId + ": " + explanation + '\n';
}

std::string DeriveText(const CAircraftModel& model)
{
    const std::vector<DerivedFigure> figures = DeriveFigures(model);
    std::size_t width = 0;
    for (const DerivedFigure& figure : figures)
        width = std::max(width, figure.name.size());
    std::string text;
    for (const DerivedFigure& figure : figures) {
        std::string line = figure.name;
        // The names hold a few characters of two bytes; columns are by byte.
        line.resize(std::max(line.size(), width) + 2, ' ');
        line += FigureValueText(figure, figure.value);
        if (std::isfinite(figure.stated))
            line += "  (states " + FigureValueText(figure, figure.stated) + ")";
        if (figure.bDisagrees)
            line += "  disagrees";
        text += line + '\n';
    }
    return text;
}

Json DeriveJson(const CAircraftModel& model)
{
    Json list = Json::array();
    for (const DerivedFigure& figure : DeriveFigures(model)) {
        Json entry = Json::object();
        entry["name"] = figure.name;
        entry["formula"] = figure.formula;
        entry["unit"] = figure.unit;
        // JSON has no NaN or infinity, so such a value becomes null under its key, while a stated
        // figure that is not finite gets no key.
        entry["value"] = std::isfinite(figure.value) ? Json(float(figure.value)) : Json();
        if (std::isfinite(figure.stated))
            entry["stated"] = float(figure.stated);
        entry["disagrees"] = figure.bDisagrees;
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace slm
