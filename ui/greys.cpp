/*
 * Keeps the three greys in one constant and copies them into ACLR at start-up and on every
 * setGreys.
 */
#include "ui/greys.h"

namespace qvkt {

namespace {

constexpr std::array<platform::Colour, 3> kGreys = {
    platform::rgb(230, 230, 230), platform::rgb(200, 200, 200), platform::rgb(140, 140, 140)};

} // namespace

std::array<platform::Colour, 3> ACLR = kGreys;

void setGreys() { ACLR = kGreys; }

} // namespace qvkt
