#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "common/xls/compound_file.h"
#include "workbook_probe.h"

namespace inspection::xls {
namespace {

std::uint32_t header_u32(const QByteArray& file, int offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(file[offset + i]);
    return v;
}

// Stream sizes on both sides of the points where the FAT outgrows the 109 sectors the header
// lists and DIFAT sectors take over, read back by an independent walk of the file and by xlrd.
TEST(CompoundFile, StreamsOnBothSidesOfTheDifatBoundaryReadBack) {
    // 109 FAT sectors map 13,952 sectors: the directory, the FAT itself and 13,842 stream
    // sectors. One more stream sector needs a 110th FAT sector, listed in a DIFAT sector.
    const struct {
        qsizetype stream_bytes;
        std::uint32_t fat_sectors;
        std::uint32_t difat_sectors;
    } cases[] = {
        {100, 1, 0},  // padded to 4,096 bytes, out of the mini stream
        {4096, 1, 0},
        {13842 * 512 - 1, 109, 0},
        {13842 * 512, 109, 0},
        {13842 * 512 + 1, 110, 1},
        {13843 * 512 + 100, 110, 1},
        // 236 FAT sectors fill the header and one DIFAT sector: 236 x 128 = 30,208 sectors.
        {(30208 - 236 - 1 - 1) * 512, 236, 1},
        {(30208 - 236 - 1 - 1) * 512 + 1, 237, 2},
        {41'000'000, 631, 5},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        ByteBuffer out;
        out.put_zeros(compound_header_size);
        char* data = out.grow(c.stream_bytes);
        for (qsizetype i = 0; i < c.stream_bytes; ++i)
            data[i] = static_cast<char>((i * 7 + i / 511) & 0xFF);
        QByteArray padded(data, c.stream_bytes);
        padded.append(QByteArray(
            std::max<qsizetype>(4096, (c.stream_bytes + 511) / 512 * 512) - c.stream_bytes, '\0'));
        finish_compound_file(out);
        const QByteArray file = out.take();
        EXPECT_EQ(header_u32(file, 0x2C), c.fat_sectors) << c.stream_bytes;
        EXPECT_EQ(header_u32(file, 0x48), c.difat_sectors) << c.stream_bytes;

        const QString path = dir.filePath(QStringLiteral("%1.cfb").arg(c.stream_bytes));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        const probe::Run result = probe::run_probe({"stream", path});
        const QString expected =
            QStringLiteral("size %1 sha256 %2\n")
                .arg(padded.size())
                .arg(QString::fromLatin1(
                    QCryptographicHash::hash(padded, QCryptographicHash::Sha256).toHex()));
        EXPECT_EQ(result.exit_code, 0) << c.stream_bytes << ": " << result.output.toStdString();
        EXPECT_EQ(result.output, expected) << c.stream_bytes;
    }
}

}  // namespace
}  // namespace inspection::xls
