// Atomic writes that fail at each step: the target keeps what it held and no temporary file
// stays behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "common/files/atomic_copy.h"
#include "support/full_disk.h"
#include "support/qt_printers.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::directory_entries;
using test_support::file_bytes;
using test_support::write_bytes;

// A write that fails, into a folder that holds 报表.xls and 数据/ with one file; true when it
// failed.
struct FailedWrite {
    const char* name;
    std::function<bool(const QDir& folder)> write;
    bool on_full_disk = false;
};

TEST(AtomicWriteFailures, LeaveTheTargetAsItWasAndNoTemporaryFile) {
    const QByteArray large(64 * 1024, 'n');
    const std::vector<FailedWrite> cases = {
        {"the disk fills while the temporary file is written",
         [&](const QDir& folder) {
             return test_support::on_full_disk(4096, [&] {
                        return write_file_atomically(folder.filePath("报表.xls"), large) ? "written"
                                                                                         : "failed";
                    }) == QByteArray("failed");
         },
         true},
        {"the target's name is a folder: the rename fails after the data is on disk",
         [](const QDir& folder) { return !write_file_atomically(folder.filePath("数据"), "new"); }},
        {"the target's folder is gone",
         [](const QDir& folder) {
             return !write_file_atomically(folder.filePath("不在了/报表.xls"), "new");
         }},
        {"the source cannot be read",
         [](const QDir& folder) {
             // Reading the process's own memory from address 0 fails with EIO.
             return !atomic_copy(QStringLiteral("/proc/self/mem"), folder.filePath("报表.xls"));
         }},
        {"the source is a folder",
         [](const QDir& folder) {
             return !atomic_copy(folder.filePath("数据"), folder.filePath("报表.xls"));
         }},
        {"the source is gone",
         [](const QDir& folder) {
             return !atomic_copy(folder.filePath("不在了.edb"), folder.filePath("报表.xls"));
         }},
    };
    for (const FailedWrite& failed : cases) {
        SCOPED_TRACE(failed.name);
        // A full disk cannot be made everywhere; the other failures can.
        if (failed.on_full_disk && test_support::why_no_full_disk()) continue;
        const QTemporaryDir dir;
        const QDir folder(dir.path());
        write_bytes(folder.filePath("报表.xls"), "old");
        ASSERT_TRUE(folder.mkdir("数据"));
        write_bytes(folder.filePath("数据/上报.edb"), "kept");

        EXPECT_TRUE(failed.write(folder));
        EXPECT_EQ(file_bytes(folder.filePath("报表.xls")), "old");
        EXPECT_EQ(directory_entries(folder.path()), QStringList({"报表.xls", "数据"}));
        EXPECT_EQ(directory_entries(folder.filePath("数据")), QStringList{"上报.edb"});
        EXPECT_EQ(file_bytes(folder.filePath("数据/上报.edb")), "kept");
    }
}

}  // namespace
}  // namespace inspection
