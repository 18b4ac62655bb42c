// Reads the version block of a Windows executable the way the system's file properties do, and
// writes what it finds as UTF-8 "name=value" lines to a file:
//   version_reader PROGRAM.exe OUTPUT.txt
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Asks for the size first, then converts. The length -1 makes the size count the final null: "Ab"
// gives 3, and the string gets 2 characters. A size of 0 is a failed conversion and 1 an empty
// text; both return an empty string.
std::string Utf8(const wchar_t* text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

std::string Version(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(argv[1], &ignored);
    std::vector<char> block(size);
    // Opened in binary mode, so that lines end in a bare LF and a reader on Linux finds no CR at
    // the end of a value. It is opened before the block is read, so that a missing block can be
    // reported in it too.
    FILE* out = std::fopen(argv[2], "wb");
    if (!out)
        return 2;
    if (size == 0 || !GetFileVersionInfoA(argv[1], 0, size, block.data())) {
        std::fputs("block=missing\n", out);
        std::fclose(out);
        return 1;
    }
    auto line = [out](const std::string& name, const std::string& value) {
        std::fprintf(out, "%s=%s\n", name.c_str(), value.c_str());
    };

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The pointers that VerQueryValueW returns lead into block, which must therefore outlive their
    // use. The path "\" selects the fixed part, whose length is counted in bytes.
    if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
        length >= sizeof(VS_FIXEDFILEINFO)) {
        line("Signature", Hex(fixed->dwSignature));
        line("StrucVersion", Hex(fixed->dwStrucVersion));
        line("FileVersion", Version(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
        line("ProductVersion", Version(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
        line("FileFlagsMask", Hex(fixed->dwFileFlagsMask));
        line("FileFlags", Hex(fixed->dwFileFlags));
        line("FileOS", Hex(fixed->dwFileOS));
        line("FileType", Hex(fixed->dwFileType));
        line("FileSubtype", Hex(fixed->dwFileSubtype));
        line("FileDate", Hex(fixed->dwFileDateMS) + ":" + Hex(fixed->dwFileDateLS));
    }

    WORD* pairs = nullptr;
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(&pairs), &length)) {
        std::string translations;
        // The value is a row of WORD pairs, language then code page, and its length is in bytes.
        // Hex gives "0x00000419", of which substr(6) keeps "0419"; with 0x04E3, which is 1251, the
        // pair becomes "041904E3". Further pairs follow after a blank, and a last WORD without a
        // partner is left out.
        for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2)
            translations += (translations.empty() ? "" : " ") + Hex(pairs[i]).substr(6) +
                            Hex(pairs[i + 1]).substr(6);
        line("Translation", translations);
    }

    // Looks only in the table 041904E3. A string that is not there gets no line and does not
    // change the exit status.
    for (const wchar_t* key :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
          L"OriginalFilename", L"ProductName", L"ProductVersion", L"Comments", L"Internet"}) {
        std::wstring path = std::wstring(L"\\StringFileInfo\\041904E3\\") + key;
        wchar_t* value = nullptr;
        if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
            line("String." + Utf8(key), Utf8(value));
    }
    std::fclose(out);
    return 0;
}
