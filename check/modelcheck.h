#pragma once

#include "modelmembers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CAircraftModel;

// Rules over one model: values that cannot be right whatever the aircraft
// (errors) and values that contradict each other by physics (warnings).
// Each rule is one row of CheckRules(); CheckModel runs them all.

enum class CheckSeverity { Error, Warning };

struct CheckRule;

// A number a finding states. It is in the stored unit of the member named,
// or a pure number without one, so that a reader may show it in another
// unit; the check itself knows no units.
struct FindingNumber
{
    enum Form : std::uint8_t {
        Exact, // a member's value, every digit
        Rough, // worked out, compared with an exact value
        Rounded, // worked out, to three significant digits
    };
    double value;
    std::optional<MemberId> unitOf;
    Form form;
    // The unit's name the stored text writes after the number, for the few
    // messages that name one; a reader naming its own unit leaves it out.
    const char* storedUnitName = nullptr;
};

// The numbers of one finding, at most three, kept in the finding itself
// rather than in storage of their own.
class FindingNumbers
{
public:
    static constexpr std::size_t kCapacity = 3;

    FindingNumbers() = default;
    // Throws std::length_error for more than kCapacity numbers.
    FindingNumbers(std::initializer_list<FindingNumber> numbers);

    const FindingNumber* begin() const { return m_numbers.data(); }
    const FindingNumber* end() const { return m_numbers.data() + m_nCount; }
    std::size_t size() const { return m_nCount; }
    bool empty() const { return m_nCount == 0; }
    const FindingNumber& operator[](std::size_t i) const { return m_numbers[i]; }

private:
    std::array<FindingNumber, kCapacity> m_numbers {};
    std::uint8_t m_nCount = 0;
};

// One thing a rule found, about one member; for a table, about one cell.
struct CheckFinding
{
    const CheckRule* rule;
    MemberId member;
    // The table cell, counted from 0; -1 for a value that is no table.
    int column = -1;
    int row = -1;
    // States the rule, with "{}" where each of the numbers that break it
    // stands; a finding about a cell names the cell first (CellName), and
    // its pattern is what follows. The text is made only when it is shown
    // (FindingMessage, FindingText): a model with a wrong sign in many
    // cells has a finding for each, and the editor checks it again after
    // every edit.
    std::string pattern;
    FindingNumbers numbers;
};

// A finding whose rule CheckModel fills in.
CheckFinding MakeFinding(MemberId member, int column, int row, std::string pattern, FindingNumbers numbers);
// "cmq row 3, column 2" for column 1, row 2: numbered from 1, as the table
// dialog's headers number them.
std::string CellName(MemberId member, int column, int row);
// A Rough number rounded as its stored text rounds it, for a reader that
// writes it in its own notation or unit.
double RoughValue(double value);
// A number's text as stored: what slmtool prints.
std::string StoredNumberText(const FindingNumber& number);
// The finding's message with each number as numberText writes it.
std::string FindingText(
    const CheckFinding& finding, const std::function<std::string(const FindingNumber&)>& numberText);
// The message with its numbers as stored: what slmtool prints.
std::string FindingMessage(const CheckFinding& finding);

// What the rules look at: the model, and the bytes it was read from when
// it comes straight from a file (empty otherwise). Only the bytes show an
// enumeration value that is no choice: the model reads it as its default.
struct CheckInput
{
    const CAircraftModel& model;
    std::span<const std::uint8_t> file;
};

struct CheckRule
{
    const char* id;
    CheckSeverity severity;
    // The members it reads. A rule that reads the model's values finds
    // nothing while they are all zero, as in a new model.
    std::span<const MemberId> reads;
    // Reads the file's bytes rather than the model's values.
    bool readsFile;
    void (*check)(const CheckInput& input, std::vector<CheckFinding>& findings);
};

std::span<const CheckRule> CheckRules();

// Every rule's findings, rule by rule in table order.
std::vector<CheckFinding> CheckModel(const CAircraftModel& model, std::span<const std::uint8_t> file = {});
