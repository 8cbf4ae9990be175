// The observation table of choice 9: the observations read and their copies one cycle on.
#pragma once
#include <array>
#include <cstdint>

// Columns of a row.
constexpr int OBS_TIME = 0;       // the time as read ("j-org")
constexpr int OBS_CONVERTED = 1;  // the converted time ("jd-przel")
constexpr int OBS_PHASE = 2;      // the phase ("faza")
constexpr int OBS_BRIGHTNESS = 3; // the brightness as read ("jasnosc")

constexpr std::int32_t OBS_ROWS = 5000;
// Every observation needs a second row for its copy one cycle later.
constexpr std::int32_t OBS_CAPACITY = OBS_ROWS / 2;

using ObservationRow = std::array<double, 4>;
using ObservationTable = std::array<ObservationRow, OBS_ROWS>;
