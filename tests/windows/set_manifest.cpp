// Puts another application manifest into a copy of an executable, through the system's resource
// update, as a user's own manifest would be:
//   set_manifest EXE MANIFEST
// Replaces the executable's own manifest (type 24, number 1, neutral language) with the file
// MANIFEST. Exit status 0, or 1 when MANIFEST cannot be read, 2 when the update fails, 3 for wrong
// arguments.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3)
        return 3;
    std::ifstream file(argv[2], std::ios::binary);
    if (!file)
        return 1;
    std::string manifest((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    HANDLE update = BeginUpdateResourceA(argv[1], FALSE);
    if (update == nullptr)
        return 2;
    bool ok = UpdateResourceA(update, MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1),
                              MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), manifest.data(),
                              static_cast<DWORD>(manifest.size()));
    return EndUpdateResourceA(update, !ok) && ok ? 0 : 2;
}
