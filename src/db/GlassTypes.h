// The glass table: glass numbers 1 to 23 name real glasses, every other number is unknown.
#pragma once

#include <QString>

namespace db {

constexpr int kUnknownGlass = 24;

QString GlassTypeName(int nGlass);

} // namespace db
