// The recent-file list kept in Qt's settings store: every entry comes back with the bytes it was
// saved with, also from the file on disk in a later run of the program, and also where the name
// is no UTF-8 or the path is longer than the system's own limit; entries written as plain text
// by earlier versions read as before.
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "model/model.h"
#include "platform/platform.h"
#include "qt/qt_program.h"
#include "qt/qt_services.h"
#include "windows/files/project_file.h"
#include "windows/main/main_window_ui.h"

namespace {

namespace fs = std::filesystem;
using tovran::qt::QtSettingsStore;

constexpr const char* kApp = "Solmark";
constexpr const char* kSection = "Recent Files";

// A folder of the test's own, where the user's settings are kept while it runs: a store file
// written there is read back from disk only by a store whose settings folder is another one (Qt
// keeps the files it has read), as a program started later reads it.
class RecentFilesStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovran-recent-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        use_settings_folder("run1");
        previous = fs::current_path();
    }
    void TearDown() override {
        std::error_code ec;
        fs::current_path(previous, ec);  // the program works in its folder
        fs::remove_all(dir, ec);
        // The user's settings where Qt keeps them by default again.
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    }
    // Where the user's settings are kept from now on.
    void use_settings_folder(const std::string& name) {
        settings = dir / name;
        fs::create_directories(settings);
        const QString path = QString::fromStdString(settings.string());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    }
    // A later run: its settings folder holds a copy of the store file the run before wrote.
    void restart_settings(const std::string& name) {
        const fs::path before = settings;
        use_settings_folder(name);
        fs::copy(before, settings, fs::copy_options::recursive);
    }
    // The store file on disk, as bytes.
    std::string store_file() const {
        for (const auto& e : fs::recursive_directory_iterator(settings))
            if (e.is_regular_file()) {
                std::ifstream in(e.path(), std::ios::binary);
                return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            }
        return {};
    }
    fs::path dir, settings, previous;
};

// A path of `length` bytes under /home, folders of 200 letters each, ending in `name`.
std::string long_path(std::size_t length, const std::string& name) {
    std::string p = "/home";
    while (p.size() + 201 + 1 + name.size() <= length) p.append(1, '/').append(200, 'd');
    const std::size_t last = length - p.size() - 2 - name.size();
    p.append(1, '/').append(last, 'e').append(1, '/').append(name);
    return p;
}

TEST_F(RecentFilesStore, EveryPathComesBackWithItsBytesFromTheFileOnDisk) {
    const std::vector<std::string> paths = {
        "/home/ola/bjelke.tvrn",
        "/home/ola/bjelke_p\xC3\xA5.tvrn",          // "på" in UTF-8
        "/home/ola/p\xE5.tvrn",                      // "på" in Latin-1: no UTF-8
        "/home/ola/\x80\xBF\xC3(\xED\xA0\x80.tvrn",  // stray, cut short, a surrogate
        "/home/ola/@ByteArray(x).tvrn",              // what the store writes for bytes, as a name
        "/home/o la/a=b;c,d\\e\"f'#g[h].tvrn",       // what an INI file treats specially
        "/home/ola/line\nbreak\ttab.tvrn",
        long_path(5000, "beam.tvrn"),
        long_path(4200, "p\xE5.tvrn"),
    };
    ASSERT_EQ(paths[7].size(), 5000u);
    {
        QtSettingsStore store;
        for (std::size_t k = 0; k < paths.size(); ++k)
            store.save(kApp, kSection, "RecentFile" + std::to_string(k + 1), paths[k]);
        // The same run reads them back as well.
        for (std::size_t k = 0; k < paths.size(); ++k)
            EXPECT_EQ(store.get(kApp, kSection, "RecentFile" + std::to_string(k + 1), "-"), paths[k]) << k;
    }
    // A name that is UTF-8 stays readable in the file, as earlier versions wrote it.
    EXPECT_NE(store_file().find("/home/ola/bjelke_p\xC3\xA5.tvrn"), std::string::npos) << store_file();
    restart_settings("run2");
    QtSettingsStore later;
    for (std::size_t k = 0; k < paths.size(); ++k)
        EXPECT_EQ(later.get(kApp, kSection, "RecentFile" + std::to_string(k + 1), "-"), paths[k]) << k;
    std::vector<std::pair<std::string, std::string>> all = later.all(kApp, kSection);
    ASSERT_EQ(all.size(), paths.size());
    for (const auto& [key, value] : all) {
        const std::size_t k = std::stoul(key.substr(std::string("RecentFile").size()));
        ASSERT_GE(k, 1u);
        ASSERT_LE(k, paths.size());
        EXPECT_EQ(value, paths[k - 1]) << key;
    }
}

// Entries that an earlier version wrote as text read as that text.
TEST_F(RecentFilesStore, EntriesWrittenAsTextByEarlierVersionsReadAsBefore) {
    {
        QSettings s(kApp, kApp);
        s.setValue("Recent Files/RecentFile1", QString::fromUtf8("/home/ola/bjelke_p\xC3\xA5.tvrn"));
        s.setValue("Recent Files/RecentFile2", QStringLiteral("/home/ola/beam.tvrn"));
    }
    restart_settings("run2");
    QtSettingsStore store;
    EXPECT_EQ(store.get(kApp, kSection, "RecentFile1", "-"), "/home/ola/bjelke_p\xC3\xA5.tvrn");
    EXPECT_EQ(store.get(kApp, kSection, "RecentFile2", "-"), "/home/ola/beam.tvrn");
    EXPECT_EQ(store.get(kApp, kSection, "RecentFile3", "none"), "none");
}

// The program through its Qt services: a project whose name is no UTF-8 is opened, then another;
// the first opens again from the recent-file list, whose entry shows the name readably; and in
// a later run of the program, which reads the store from disk, the entry still opens it.
TEST_F(RecentFilesStore, AProjectUnderANameThatIsNotUtf8OpensAgainFromTheListAfterARestart) {
    using namespace tovran;
    const std::string odd = (dir / "p\xE5.tvrn").string();
    const std::string other = (dir / "other.tvrn").string();
    auto start = [this] {
        auto program = std::make_unique<qt::QtProgram>(true);
        program->start(dir.string());
        return program;
    };
    auto stop = [](std::unique_ptr<qt::QtProgram>& program) {
        platform::platform().reset();
        program.reset();
        Reset_program();
    };
    // The entry of `odd` at `index` shows its name readably and opens it, without a message.
    auto opens_from_the_list = [&](std::int16_t index) {
        const std::string shown = (dir / "p\xEF\xBF\xBD.tvrn").string();
        EXPECT_EQ(main_ui().mnurecentfile[index].caption(), std::to_string(index) + ". " + shown);
        Open_recent_file(index);
        EXPECT_EQ(model().current_file_path, odd);
        const auto& shown_messages = platform::platform().shown_messages();
        EXPECT_TRUE(shown_messages.empty()) << shown_messages.front().text;
    };
    auto program = start();
    ASSERT_TRUE(Save_project_file(odd));
    ASSERT_TRUE(Save_project_file(other));
    ASSERT_TRUE(Open_project_file(odd));
    ASSERT_TRUE(Open_project_file(other));
    EXPECT_EQ(Recent_files(), (std::vector<std::string>{other, odd}));
    opens_from_the_list(2);
    stop(program);

    restart_settings("run2");
    program = start();
    ASSERT_EQ(Recent_files(), (std::vector<std::string>{odd, other}));
    opens_from_the_list(1);
    stop(program);
}

}  // namespace
