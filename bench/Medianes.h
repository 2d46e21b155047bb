#pragma once

// What both benchmark programs share: Google Benchmark started with their
// own default flags, and the median of each benchmark kept for the table.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

// Keeps each benchmark's median real time, and its median CPU time, in the
// benchmark's own unit.
class Medianes final : public benchmark::ConsoleReporter {
public:
    Medianes() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                valeurs[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
    }

    std::map<std::string, double> valeurs;
    std::map<std::string, double> cpu;
};

// The program's arguments behind these defaults, so that flags given on the
// command line win; what Google Benchmark leaves of them stays in the
// returned list, for Qt. Empty when an argument is unknown.
class ArgumentsBanc {
public:
    ArgumentsBanc(int argc, char** argv, std::initializer_list<const char*> parDefaut)
        : parDefaut_(parDefaut.begin(), parDefaut.end())
    {
        arguments_.push_back(argv[0]);
        for (std::string& argument : parDefaut_)
            arguments_.push_back(argument.data());
        arguments_.insert(arguments_.end(), argv + 1, argv + argc);
        nombre_ = static_cast<int>(arguments_.size());
        benchmark::Initialize(&nombre_, arguments_.data());
        valides_ = !benchmark::ReportUnrecognizedArguments(nombre_, arguments_.data());
    }

    bool Valides() const { return valides_; }
    int& Nombre() { return nombre_; }
    char** Valeurs() { return arguments_.data(); }

private:
    std::vector<std::string> parDefaut_;
    std::vector<char*> arguments_;
    int nombre_ = 0;
    bool valides_ = false;
};
