// The executable: hands the first command-line argument to the program.

#include "app/startup.h"
#include "platform/base/cp1251.h"

int main(int argc, char** argv) {
    std::optional<std::string> first;
    if (argc > 1) first = platform::cp1251(argv[1]);
    return qvkt::MAIN(first);
}
