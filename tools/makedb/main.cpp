// makedb: builds the shipped drink database from data/, and installs it beside the program
// without ever replacing a database that is already there (it holds the user's drinks).
#include "DatabaseBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == QLatin1String("build")) {
            makedb::BuildDatabase(args[3], args[2]);
            return 0;
        }
        if (args.size() == 4 && args[1] == QLatin1String("install")) {
            if (QFileInfo::exists(args[3]))
                return 0;
            if (!QFile::copy(args[2], args[3]))
                throw makedb::BuildError("cannot copy to " + args[3].toStdString());
            return 0;
        }
        std::fprintf(stderr, "usage: makedb build DATA_DIR OUT.MDB | install SHIPPED.MDB TARGET\n");
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "makedb: %s\n", error.what());
        return 1;
    }
}
