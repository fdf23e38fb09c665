// `vantaro sim goals|cup|league ...`: score distributions by team level and
// whole tournaments played as the game plays them, printed as one JSON
// document. Balance work and automation; see the README for the shapes.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace App::Single {

class SimulationCommand {
public:
    SimulationCommand() = delete;

    // `args` are the words after "sim". Returns the exit status: 0, 2 for a
    // command line that is not understood, 1 when the run itself failed.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    [[nodiscard]] static std::string Usage();
};

} // namespace App::Single
