#pragma once
// How the organisers' tools read their command lines: CLI11 parses, the tool's own usage text is
// its help. --help (or -h) prints the usage on standard output and ends with 0; a command line
// the tool does not take is said on standard error, with the usage, and ends with 2.
#include <CLI/CLI.hpp>
#include <string>

namespace command_line {

struct Usage {
  const char* tool;  // "velk-hsc": what the messages start with
  const char* text;  // the usage and help
};

// Parses `argv` into what `app` names; returns only when the tool takes the command line.
void ParseOrExit(CLI::App& app, int argc, char** argv, const Usage& usage);
// Refuses the command line for `problem`, as a parse fault would be.
[[noreturn]] void Refuse(const Usage& usage, const std::string& problem);

}  // namespace command_line
