#pragma once

#include <QString>

#include <utility>
#include <vector>

// Runs this test program again as a child that runs only the disabled
// tests of `childSuite` (they do the work and are killed at a named step),
// handing it the company folder and the step in its environment, and
// expects it to end killed. Call under ASSERT_NO_FATAL_FAILURE.
void runKilledChild(const QString& childSuite, const QString& folder, const QString& killAt,
                    const std::vector<std::pair<QString, QString>>& moreEnvironment = {}, int timeoutMs = 60000);
