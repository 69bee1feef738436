#pragma once

#include <string_view>

// Why each rule holds, in a paragraph: the law, the convention it assumes
// and where to read about it. Shown in the Check pane's tips and by
// slmtool check --explain.

// "" for an id that names no rule.
const char* RuleExplanation(std::string_view ruleId);
