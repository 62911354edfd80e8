#pragma once
// The three cycles that every figure of the program concerns: emotional,
// intellectual and physical, always in this order. One table holds what
// each cycle carries wherever the program names it: its default period,
// its dark and light colour, and its names. Whatever the program keeps of
// the three, it keeps in a CycleArray indexed by Cycle, so that no room
// spells the triple out by name.

#include "platform/base/colour.h"
#include "values/number.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace qvkt {

enum class Cycle { Emotional, Intellectual, Physical };

// The three, in their order: for (Cycle c : kAllCycles).
inline constexpr std::array<Cycle, 3> kAllCycles = {Cycle::Emotional, Cycle::Intellectual,
                                                    Cycle::Physical};

// A cycle's place in the order: 0, 1 or 2.
constexpr int cycleIndex(Cycle c) { return static_cast<int>(c); }

// One value per cycle, in the cycles' order, indexed by Cycle only (a plain
// number does not index it).
template <typename T>
struct CycleArray : std::array<T, 3> {
    constexpr T& operator[](Cycle c) {
        return std::array<T, 3>::operator[](static_cast<std::size_t>(c));
    }
    constexpr const T& operator[](Cycle c) const {
        return std::array<T, 3>::operator[](static_cast<std::size_t>(c));
    }
};

// What the program knows of one cycle. The texts are UTF-8; a room that
// shows or writes one converts it (platform::cp1251).
struct CycleFacts {
    std::string_view defaultPeriod;  // in days, as the list file writes it: 7 decimals
    platform::Colour dark;           // CLRPSY1, CLRINT1, CLRPHY1
    platform::Colour light;          // CLRPSY2, CLRINT2, CLRPHY2
    std::string_view name;           // "Эмоциональный": the year view's legend, spoken names
    std::string_view shortName;      // "Эмоциональн.": the period field's label, a table column
    std::string_view seriesName;     // "Эмоцион.": a chart's series
};

inline constexpr CycleArray<CycleFacts> kCycleTable = {{{
    {"28.4261250", platform::rgb(0, 128, 0), platform::rgb(0, 255, 0), "Эмоциональный",
     "Эмоциональн.", "Эмоцион."},
    {"33.1638120", platform::rgb(0, 0, 196), platform::rgb(128, 128, 255), "Интеллектуальный",
     "Интеллектуал.", "Интеллект."},
    {"23.6884370", platform::rgb(128, 0, 0), platform::rgb(255, 128, 128), "Физический",
     "Физический", "Физическ."},
}}};

// Emotional, intellectual and physical period in days. Each number carries
// its count of decimals, which decides how the list file writes it.
using CyclePeriods = CycleArray<Number>;

// The numbers of the default period texts, each with its 7 decimals.
CyclePeriods defaultPeriods();

} // namespace qvkt
