// korvane-import: reads the designers' workbook and writes the game's packaged configuration and
// localization tables.
#include "tools/import/ImportCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    Tools::Import::ImportCommand command(std::cout, std::cerr, KORVANE_ITEMS_DIR);
    return command.Run(args);
}
