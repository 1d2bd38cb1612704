// tapster_makebench: writes a drink database of a given number of generated drinks.
#include "Generator.h"

#include <QCoreApplication>
#include <cstdio>

// Checks its three arguments, then leaves the generating and writing to bench::WriteDatabase; a
// wrong number of arguments or a COUNT that isn't a whole number of at least 1 returns 2, and a
// standard exception returns 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int count = args.size() == 4 ? args[2].toInt(&ok) : 0;
    if (!ok || count < 1) {
        std::fprintf(stderr, "usage: tapster_makebench DATA_DIR COUNT OUT.MDB\n");
        return 2;
    }
    try {
        bench::WriteDatabase(args[3], args[1], count);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tapster_makebench: %s\n", error.what());
        return 1;
    }
    return 0;
}
