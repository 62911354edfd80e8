// The end-to-end test's view of the list file:
//   expect_list encode        reads a list text on stdin, writes its container
//   expect_list decode FILE   writes the list text held in FILE's container
// Both go byte for byte, so the test can say what a file must hold and, when
// it does not, show what it holds instead.

#include "persons/container.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::string readAll(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    if (argc == 2 && std::strcmp(argv[1], "encode") == 0) {
        out = qvkt::SX_STRCOMPRESS(readAll(std::cin));
    } else if (argc == 3 && std::strcmp(argv[1], "decode") == 0) {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "expect_list: cannot read %s\n", argv[2]);
            return 1;
        }
        out = qvkt::SX_STRDECOMPRESS(readAll(in));
    } else {
        std::fprintf(stderr, "usage: expect_list encode < TEXT | expect_list decode FILE\n");
        return 2;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
