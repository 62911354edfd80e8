#pragma once
// Persons lists of any length for the benchmarks: names of a first name and
// a surname, birth dates between 1920 and 2020, the same for every run, and
// the list file that holds them.

#include "persons/container.h"
#include "persons/list_file.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qvkt::bench {

inline std::vector<PersonEntry> samplePersons(std::int64_t n) {
    static const char* const names[] = {"Anna",   "Ivan",  "Olga",    "Pyotr",   "Maria",
                                        "Sergei", "Elena", "Nikolai", "Tatiana", "Dmitri"};
    static const char* const surnames[] = {"Ivanova",  "Petrov", "Sidorova", "Kuznetsov",
                                           "Smirnova", "Popov",  "Volkova",  "Sokolov"};
    std::mt19937 rng(1990);
    std::uniform_int_distribution<int> name(0, 9), surname(0, 7), day(1, 28), month(1, 12),
        year(1920, 2020);
    std::vector<PersonEntry> persons;
    persons.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        persons.push_back({std::string(names[name(rng)]) + " " + surnames[surname(rng)],
                           Date::fromYmd(year(rng), month(rng), day(rng))});
    return persons;
}

inline CyclePeriods samplePeriods() {
    return {fieldNumber("28.42612500"), fieldNumber("33.16381200"), fieldNumber("23.68843700")};
}

// The container bytes of a list file of `n` sample persons.
inline std::string sampleListFile(std::int64_t n) {
    return SX_STRCOMPRESS(listText(samplePeriods(), samplePersons(n)));
}

} // namespace qvkt::bench
