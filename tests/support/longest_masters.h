#pragma once
// Masters of the open company whose names are as long as their masters
// accept, in wide capitals, so a window that sizes itself by what its lists
// and labels hold shows it: a unit of 320 characters (the unit master takes
// any length), a product of 200 (the composed name) with its `PrdSpec` text and
// parts of 40, a main and a sub product group of 100, an account group, a
// party, a salesman, a godown, a cost centre and an area of 50, and a
// patient, a doctor and a hospital of 100 on a bill of the year.

#include <QString>

namespace vv::test {

// A name of `length` characters that starts with `start`.
QString longestName(const QString& start, int length);

// The unit's name (320 characters), for a test that finds it in a list.
QString longestUnitName();

void addLongestMasters();

} // namespace vv::test
