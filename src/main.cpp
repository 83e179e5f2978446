#include <QByteArray>

#include <cstdio>
#include <cstring>

namespace {
const char* const g_pcVERSION = "2.2.0";
}

int main(int argc, char* argv[])
{
    // The updater asks the installed version with "-v" and reads standard output.
    if (argc > 1 && std::strcmp(argv[1], "-v") == 0) {
        std::printf("%s\n", g_pcVERSION);
        return 0;
    }
    std::fprintf(stderr, "quillorin %s: the panel shell is not built yet\n", g_pcVERSION);
    return 1;
}
