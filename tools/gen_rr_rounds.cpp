// Writes the league fixture plan (assets/Data/rr_rounds.json) to standard
// output: the first half of a 20-team double round-robin by the circle
// method, oriented so that home and away alternate with the fewest breaks.
// Usage: gen_rr_rounds > assets/Data/rr_rounds.json
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

int main()
{
    constexpr int n = 20;
    constexpr int rounds = n - 1;
    const std::string letters = "ABCDEFGHIJKLMNOPQRST";
    nlohmann::ordered_json plan = nlohmann::ordered_json::array();
    for (int r = 0; r < rounds; ++r) {
        std::string ms;
        auto add = [&](int home, int away) {
            if (!ms.empty())
                ms += ' ';
            ms += letters[static_cast<size_t>(home)];
            ms += letters[static_cast<size_t>(away)];
        };
        // The fixed team alternates home and away from round to round.
        if (r % 2 == 0)
            add(n - 1, r);
        else
            add(r, n - 1);
        // The others sit on a circle of n - 1; pairs at distance k alternate
        // their orientation with k, which leaves every team one break at most.
        for (int k = 1; k < n / 2; ++k) {
            int a = (r + k) % rounds;
            int b = (r - k + rounds) % rounds;
            if (k % 2 == 1)
                add(b, a);
            else
                add(a, b);
        }
        plan.push_back({{"Id", r + 1}, {"MS", ms}});
    }
    std::string text = plan.dump(2);
    std::printf("%s\n", text.c_str());
    return 0;
}
