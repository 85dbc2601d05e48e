// Settings files: any bytes in place of the file open (set aside when damaged, read-only when
// need be), answer reads and take writes.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
        engine::log::setConsole(false);
        fs::path d = fs::temp_directory_path() / ("cookling-prefs-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        auto store = engine::PrefsStore::open(path);
        store->GetInt("CurrMenu");
        store->GetFloat("BGMVolume", 1);
        store->GetString("Name");
        store->SetInt("CurrMenu", 2);
        store->SetFloat("BGMVolume", 0);
        store->DeleteKey("Vibrate");
    }
    engine::PrefsStore::open(path);
    engine::log::clearHistory();
    return 0;
}
