/*
 * Declares the validator's command line with CLI11 and checks the values while they are parsed.
 * AddOptions binds each option to a field of the caller's ValidationOptions, so that object must
 * outlive the parse, and an option left out keeps the field's default. The level range has its own
 * parser, which the --levels callback runs.
 */
#include "app/validate/ValidationOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace Validate {

namespace {

// A whole number from 1 up, or nothing. from_chars skips no spaces and reports overflow as an
// error, and the end check refuses trailing text: "12" gives 12, while "12x", "", "0" and "-3"
// give nothing.
std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

} // namespace

bool ParseLevelRange(const std::string& text, ValidationOptions& options) {
    // Splits at the first dash. "1-30" gives 1 and 30, and "12" has no dash, so it is both first
    // and last. "-5" and "5-" fail on their empty half, "1-2-3" on its second half "2-3", and
    // "30-1" on the order.
    const auto dash = text.find('-');
    const auto first = Whole(std::string_view(text).substr(0, dash));
    const auto last = dash == std::string::npos ? first : Whole(std::string_view(text).substr(dash + 1));
    if (!first || !last || *last < *first) {
        return false;
    }
    // Written after all the checks, so a refused text leaves the options as they were.
    options.firstLevel = *first;
    options.lastLevel = *last;
    return true;
}

void AddOptions(CLI::App& cli, ValidationOptions& options) {
    auto* validate =
        cli.add_flag("--validate-levels", options.validateLevels,
                     "Measure every level of a table: plays of a human-like bot, one process "
                     "each, on all cores; a CSV report per level and a summary of those too hard "
                     "or too easy");
    // CLI11 refuses an option tied this way when --validate-levels is not given with it. --branch
    // and --play-level are not tied and can be used without the flag.
    const auto needsValidate = [validate](CLI::Option* option) { option->needs(validate); };
    cli.add_option("--branch", options.branch, "The level table to measure: Base or BranchB (default Base)")
        ->check(CLI::IsMember({"Base", "BranchB"}));
    needsValidate(
        cli.add_option("--runs", options.runs, "Plays of each level, each with its own seed (default 5)")
            ->check(CLI::Range(1, 10000)));
    needsValidate(
        cli.add_option("--out", options.out, "The CSV report (default level-validation-<branch>.csv)")
            ->type_name("FILE.csv"));
    needsValidate(cli.add_option_function<std::string>(
                         "--levels",
                         [&options](const std::string& text) {
                             if (!ParseLevelRange(text, options)) {
                                 // CLI11's own error type, so a bad range leaves the parse the
                                 // same way as a value that fails one of the other checks.
                                 throw CLI::ValidationError("--levels",
                                                            "'" + text + "' is not a level or a range A-B");
                             }
                         },
                         "The levels to measure, N or A-B (default all)")
                      ->type_name("A-B"));
    // The range starts at 1, so the field's 0 for every core comes from leaving the option out,
    // not from typing it.
    needsValidate(cli.add_option("--jobs", options.jobs, "Plays at the same time (default: one per core)")
                      ->check(CLI::Range(1, 1024)));
    needsValidate(
        cli.add_option("--timeout", options.timeoutSeconds,
                       "Seconds of wall time a play may take before it counts as hung (default 120)")
            ->check(CLI::Range(1.0, 86400.0)));
    // A fraction, not a percentage: 0.8 is accepted and 80 is refused.
    needsValidate(cli.add_option("--min-win-rate", options.minWinRate,
                                 "A level won less often than this (0 to 1) is too hard (default 0.8)")
                      ->check(CLI::Range(0.0, 1.0)));
    needsValidate(cli.add_option("--max-time-left", options.maxTimeLeft,
                                 "A level won with more seconds left than this on average is too easy "
                                 "(default 110)")
                      ->check(CLI::Range(0.0, 100000.0)));
    // What the validator starts: not for players.
    cli.add_option("--play-level", options.playLevel, "One measured play of a level from a fresh data folder")
        ->check(CLI::Range(1, 100000))
        ->group("");
}

} // namespace Validate
