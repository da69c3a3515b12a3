#pragma once
// Readable test failure messages for moments and spans (found by gtest through ADL).

#include <ostream>
#include "platform/engine/culture_info.h"
#include "platform/engine/date_time.h"
#include "platform/engine/time_span.h"

inline void PrintTo(const DateTime& t, std::ostream* os) {
  *os << t.ToString("yyyy-MM-dd HH:mm:ss.fffffff", CultureInfo::InvariantCulture()) << " kind "
      << static_cast<int>(t.Kind());
}

inline void PrintTo(const TimeSpan& t, std::ostream* os) { *os << t.ToString(); }
