// One run of CompareFiles as the worker makes it with two names, on a fresh program state, with a
// progress operation that records every call and can ask for a stop at a chosen call, as a user's
// click on Stop would.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "compare/compare_files.h"
#include "state/program_state.h"

namespace hardening {

struct ProgressPoint {
    ULONGLONG pairCount;
    ULONGLONG shorterLength;
};

struct ComparisonRun {
    int result;
    std::vector<ProgressPoint> points;
};

inline std::vector<ProgressPoint> recordedPoints;
inline std::size_t stopAtPoint = 0;  // 0: never

inline void RecordPoint(ULONGLONG pairCount, ULONGLONG shorterLength) {
    recordedPoints.push_back({pairCount, shorterLength});
    if (recordedPoints.size() == stopAtPoint) {
        programState.abortRequested = true;
    }
}

inline ComparisonRun RunComparison(const std::string& first, const std::string& second,
                                   std::size_t stopAt = 0) {
    std::destroy_at(&programState);
    std::construct_at(&programState);
    programState.fileCount = 2;
    programState.firstFileName = first.c_str();
    programState.secondFileName = second.c_str();
    programState.compareResult = -1;
    recordedPoints.clear();
    stopAtPoint = stopAt;
    CompareFiles(RecordPoint);
    return {programState.compareResult, std::move(recordedPoints)};
}

}  // namespace hardening
