#pragma once

namespace scrivora::cli {

class CliArguments;

// The commands through which git compares and merges documents.
int diffCommand(const CliArguments& arguments);
int textconvCommand(const CliArguments& arguments);
int mergeCommand(const CliArguments& arguments);

}  // namespace scrivora::cli
