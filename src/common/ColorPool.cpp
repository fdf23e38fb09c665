// The process-wide colour pool.
#include "common/ColorPool.h"

namespace App {

ColorPool& ColorPool::Ins()
{
    static ColorPool pool;
    return pool;
}

} // namespace App
