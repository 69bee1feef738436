/*
 * Builds each model in memory, stores it to bytes and puts these in a file of the folder named on
 * the command line, ending with twelve files such as seed-3-filled.slm.
 */
#include "modelfixtures.h"

#include <fstream>
#include <iostream>
#include <string>

// Writes one new and one filled model file for every engine count.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    for (int engines = 1; engines <= 6; ++engines) {
        for (bool filled : { false, true }) {
            CAircraftModel model;
            if (filled)
                fixtures::FillArbitrary(model, unsigned(engines), engines);
            const auto bytes = fixtures::StoreModel(model);
            const std::string path
                = dir + "/seed-" + std::to_string(engines) + (filled ? "-filled" : "-new") + ".slm";
            // The stream is a temporary, so the file is closed when this statement ends.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
    return 0;
}
