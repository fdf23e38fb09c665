// Stage names as the log shows them.
#include "tournaments/GKStage.h"

namespace App::Single {

std::string_view ToString(GKStage stage) noexcept
{
    switch (stage) {
    case GKStage::Group: return "Group";
    case GKStage::RoundOf16: return "RoundOf16";
    case GKStage::QuarterFinals: return "QuarterFinals";
    case GKStage::SemiFinals: return "SemiFinals";
    case GKStage::Final: return "Final";
    case GKStage::End: return "End";
    }
    return "Unknown";
}

} // namespace App::Single
