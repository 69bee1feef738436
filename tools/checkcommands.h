#pragma once

#include "modelcheck.h"
#include "slmformat.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class CAircraftModel;

// What slmtool check and derive add to the model check: the rules and
// their explanations, the findings accepted beside a model, and the
// figures a model implies.
namespace slm {

// The model's findings, less those its sidecar accepts unless bAll; a
// sidecar that cannot be used is told through warn and accepts nothing.
// The standard input has no sidecar.
std::vector<CheckFinding> CheckFindings(const std::string& path, const CAircraftModel& model,
    std::span<const std::uint8_t> bytes, bool bAll, const std::function<void(const std::string&)>& warn);

// One line a rule: id, severity, the members it reads.
std::string RulesText();
// The rule's explanation; throws Error for an id that names no rule.
std::string ExplainText(const std::string& ruleId);

// The derived figures as a table of lines, or as a JSON array.
std::string DeriveText(const CAircraftModel& model);
Json DeriveJson(const CAircraftModel& model);

} // namespace slm
