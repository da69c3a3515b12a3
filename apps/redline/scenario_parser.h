#pragma once
// Turns one scenario line into an action. Throws ScenarioSyntaxError for a line that does
// not parse; the text says what was expected.

#include <stdexcept>
#include <string>
#include <vector>
#include "apps/redline/scenario_runner.h"

class ScenarioSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits a line into words; "quoted text" is one word (with \" and \\ escapes); a word
// starting with # begins a comment.
std::vector<std::string> SplitScenarioLine(const std::string& line);

ScenarioRunner::Action CompileScenarioLine(ScenarioRunner& runner, const std::vector<std::string>& words);
