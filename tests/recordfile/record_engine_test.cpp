/*
 * Drives the record engine, its transactions, attached files and copies against real encrypted
 * files, checking both what calls return and what a later open finds. The usual path is to make a
 * file, open it with its password and field count, choose a record, read or write fields, then
 * close and reopen so that the answer comes from the file. A second engine on the same path plays
 * another program. Reads and writes go to the current record of the current file, so the order of
 * calls in a test is part of what it checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>

#include "common/files/atomic_copy.h"
#include "common/recordfile/chosen_fields.h"
#include "common/recordfile/cipher_settings.h"
#include "common/recordfile/record_engine.h"
#include "common/recordfile/record_pass_alongside.h"
#include "common/settings/record_password.h"
#include "support/held_lock.h"
#include "support/qt_printers.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::append_record;
using test_support::directory_entries;
using test_support::file_bytes;
using test_support::make_record_file;
using test_support::numbered_record;
using test_support::read_records;
using test_support::Record;
using test_support::RecordFileDir;
using test_support::write_bytes;

const QString password = default_record_password();

// count records numbered from 1: record r is numbered_record("<prefix><r>-").
std::vector<Record> numbered_records(const QString& prefix, int count, int field_count) {
    // With prefix "r" and 20 fields, record 2 holds "r2-1" to "r2-20". A text thus names both its
    // record and its field, and a mix-up of either shows in a comparison. A count of 0 gives an
    // empty list.
    std::vector<Record> records;
    for (int r = 1; r <= count; ++r) {
        records.push_back(numbered_record(QString("%1%2-").arg(prefix).arg(r), field_count));
    }
    return records;
}

TEST(RecordEngine, NewFileIsEncryptedAndEmpty) {
    RecordFileDir dir;
    const QString path = dir.create("基础库.edb");
    ASSERT_FALSE(path.isEmpty());
    // An unencrypted SQLite database starts with this text in its header, so its absence shows
    // that even the first page is not stored in the clear.
    EXPECT_FALSE(file_bytes(path).startsWith("SQLite format 3"));
    EXPECT_FALSE(create_record_file(path, password, 50)) << "an existing file is never replaced";
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    EXPECT_EQ(engine.record_count(), 0);
    // Records are numbered from 1, and 0 stands for no current record. Reading in that state gives
    // empty text rather than an error.
    EXPECT_EQ(engine.current_record(), 0);
    EXPECT_EQ(engine.read_field("m1"), QString());
}

TEST(RecordEngine, WritesByNumberReadsByNameAndKeepsEveryTextExactly) {
    RecordFileDir dir;
    const QString path = dir.create("a.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_TRUE(engine.append_blank_record());
    // The texts are ones that a careless store would alter: a number with a trailing zero, outer
    // spaces, CJK text, quotes with an SQL comment mark, and empty text. They go to fields 1 to 6,
    // and field 50 tests the upper edge of the layout.
    const QStringList texts = {"12.50", " 7 ", "幼儿园编码1", "2015年3月8日", "a'b\"c;--", ""};
    for (int i = 0; i < texts.size(); ++i) ASSERT_TRUE(engine.write_field(i + 1, texts[i]));
    ASSERT_TRUE(engine.write_field(50, "last"));
    // Fields are numbered 1 to 50 in this layout, so 51 and 0 lie just outside it and both writes
    // are refused.
    EXPECT_FALSE(engine.write_field(51, "x"));
    EXPECT_FALSE(engine.write_field(0, "x"));

    engine.close_all_record_files();
    EXPECT_EQ(engine.read_field("m1"), QString()) << "no file open";
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_EQ(engine.record_count(), 1);
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(engine.read_field("m" + QString::number(i + 1)), texts[i]);
    }
    EXPECT_EQ(engine.read_field("m50"), "last");
    // Field 7 was never written. Qt compares a null QString equal to an empty one, so this check,
    // like the others against QString(), accepts either.
    EXPECT_EQ(engine.read_field("m7"), QString());
    // A name must be a lower-case "m" and a number of the layout without leading zeros. SQLite
    // ignores case in column names, so "M1" would be found if names were simply handed to it.
    for (const char* name : {"m51", "m0", "M1", "m01", "x", ""}) {
        EXPECT_EQ(engine.read_field(name), QString()) << name;
    }
}

TEST(RecordEngine, RecordsAreVisitedInOrderAndOutOfRangeReadsAreEmpty) {
    RecordFileDir dir;
    const QString path = dir.create("a.edb", 20);
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 20), OpenError::none);
    for (int r = 1; r <= 5; ++r) ASSERT_TRUE(append_record(engine, QString("r%1-").arg(r), 20));
    // An append makes the new record current, so after five appends the position is 5 without a
    // call to go_to_record.
    EXPECT_EQ(engine.current_record(), 5);
    for (int r = 1; r <= 5; ++r) {
        ASSERT_TRUE(engine.go_to_record(r));
        EXPECT_EQ(engine.read_field("m2"), QString("r%1-2").arg(r));
    }
    // A move past the end fails and also gives up the old position: the reads and writes that
    // follow find no record, instead of quietly using record 5. A failed search behaves
    // differently and keeps the current record.
    EXPECT_FALSE(engine.go_to_record(6));
    EXPECT_EQ(engine.read_field("m2"), QString());
    EXPECT_FALSE(engine.write_field(2, "x"));
    EXPECT_FALSE(engine.go_to_record(0));
    // Clearing works although no record is current after the failed moves. The reopen below shows
    // that the removal reached the file and not just the engine's count.
    ASSERT_TRUE(engine.clear_records());
    EXPECT_EQ(engine.record_count(), 0);
    engine.close_all_record_files();
    ASSERT_EQ(engine.open_record_file(path, {}, password, 20), OpenError::none);
    EXPECT_EQ(engine.record_count(), 0);
}

TEST(RecordEngine, AppendRecordFillsFieldsInOrderAndRefusesMoreThanTheLayoutHolds) {
    RecordFileDir dir;
    const QString path = dir.create("a.edb", 20);
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 20), OpenError::none);
    ASSERT_TRUE(engine.append_record({"一", QString(), "三"}));
    EXPECT_EQ(engine.current_record(), 1);
    // Three texts fill fields 1 to 3 and the other 17 of the 20 read empty. The empty second text
    // still takes up its place, so "三" lands in field 3.
    EXPECT_EQ(engine.read_record(), QStringList({"一", QString(), "三"}) + QStringList(17));
    // One text more than the layout's 20 fields refuses the whole append, rather than dropping the
    // last text.
    EXPECT_FALSE(engine.append_record(QStringList(21, "x")));
    engine.close_all_record_files();
    ASSERT_EQ(engine.open_record_file(path, {}, password, 20), OpenError::none);
    ASSERT_TRUE(engine.go_to_record(1));
    EXPECT_EQ(engine.read_field(3), "三");
}

TEST(RecordEngine, FindRecordTakesTheFirstExactMatch) {
    RecordFileDir dir;
    const QString path = dir.create("a.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    // The code "222222222" stands in records 2 and 4, so a search must settle on the earlier one.
    // Field 2 gets the record's own number, which lets the read after a search prove that reads
    // follow the record found.
    const QStringList codes = {"111111111", "222222222", "ABC", "222222222", ""};
    for (int i = 0; i < codes.size(); ++i) {
        ASSERT_TRUE(engine.append_blank_record());
        ASSERT_TRUE(engine.write_field(3, codes[i]));
        ASSERT_TRUE(engine.write_field(2, QString::number(i + 1)));
    }
    ASSERT_TRUE(engine.find_record("m3", "222222222"));
    EXPECT_EQ(engine.current_record(), 2);
    EXPECT_EQ(engine.read_field("m2"), "2");
    // Empty text is an ordinary value to search for: it matches the empty field of record 5 and is
    // not taken as matching everything.
    ASSERT_TRUE(engine.find_record("m3", ""));
    EXPECT_EQ(engine.current_record(), 5);
    EXPECT_FALSE(engine.find_record("m3", "abc")) << "case matters";
    // Eight digits are a part of the nine-digit code, and find_record compares whole fields only.
    EXPECT_FALSE(engine.find_record("m3", "22222222"));
    EXPECT_FALSE(engine.find_record("m99", "ABC"));
}

// The searches keep a field's texts in memory between them; what this connection or another
// writes in the meantime is found all the same, and what was replaced or undone is not.
TEST(RecordEngine, FindRecordSeesEveryWriteBetweenSearches) {
    RecordFileDir dir;
    const QString path = dir.create("a.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_TRUE(append_record(engine, "first", 50));
    ASSERT_TRUE(append_record(engine, "second", 50));
    // This search fails on purpose, so that the texts of field 3 have been read before the writes
    // below change them.
    ASSERT_FALSE(engine.find_record(3, "new code"));

    // The two appends left record 2 current and the failed search did not move it, so this write
    // replaces "second3".
    ASSERT_TRUE(engine.write_field(3, "new code"));
    EXPECT_TRUE(engine.find_record(3, "new code")) << "its own write";
    EXPECT_EQ(engine.current_record(), 2);
    EXPECT_FALSE(engine.find_record(3, "second3")) << "the text it replaced";

    RecordEngine other;
    ASSERT_EQ(other.open_record_file(path, {}, password, 50), OpenError::none);
    // A newly opened file stands at its first record, so the other connection writes to record 1
    // while this engine's own write was to record 2. The position checked after the search tells
    // the two apart.
    ASSERT_TRUE(other.write_field(3, "their code"));
    EXPECT_TRUE(engine.find_record(3, "their code")) << "another connection's write";
    EXPECT_EQ(engine.current_record(), 1);
    EXPECT_FALSE(engine.find_record(3, "first3"));

    // Searching field 2 between two searches of field 3 checks that texts read for one field are
    // not used to answer for another.
    EXPECT_TRUE(engine.find_record(2, "second2")) << "another field";
    EXPECT_TRUE(engine.find_record(3, "new code")) << "and back";

    {
        // The search inside the block finds the uncommitted text, so it may be held in memory when
        // the block ends without a commit. The rollback must make it unfindable again and take the
        // third record from the count.
        RecordTransaction undone(engine);
        ASSERT_TRUE(engine.append_blank_record());
        ASSERT_TRUE(engine.write_field(3, "undone"));
        EXPECT_TRUE(engine.find_record(3, "undone"));
    }
    EXPECT_FALSE(engine.find_record(3, "undone")) << "a write rolled back";
    EXPECT_EQ(engine.record_count(), 2);
}

TEST(RecordEngine, FieldsReadAndFindTheSameByNumberAndByName) {
    RecordFileDir dir;
    const QString path = dir.path("a.edb");
    // Records 1 and 3 are alike and record 2 differs, so a search for an "a" text has two matches
    // and a search for a "b" text has one.
    const std::vector<Record> records = {numbered_record("a", 50), numbered_record("b", 50),
                                         numbered_record("a", 50)};
    ASSERT_TRUE(make_record_file(path, password, records));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_TRUE(engine.go_to_record(2));
    for (int n = 1; n <= 50; ++n) {
        EXPECT_EQ(engine.read_field(n), "b" + QString::number(n));
        EXPECT_EQ(engine.read_field(field_name(n)), engine.read_field(n)) << n;
    }
    EXPECT_EQ(engine.read_record(), records[1]);
    for (const int n : {1, 3, 50}) {
        SCOPED_TRACE(n);
        // The search starts with the last record current. Finding record 2 from there shows that
        // it begins at the top of the file, not at the record after the current one.
        ASSERT_TRUE(engine.go_to_record(3));
        ASSERT_TRUE(engine.find_record(n, "b" + QString::number(n)));
        EXPECT_EQ(engine.current_record(), 2);
        ASSERT_TRUE(engine.find_record(field_name(n), "a" + QString::number(n)));
        EXPECT_EQ(engine.current_record(), 1) << "the first match, searched from record 1";
        ASSERT_TRUE(engine.go_to_record(3));
        ASSERT_TRUE(engine.find_record(n, "a" + QString::number(n)));
        EXPECT_EQ(engine.current_record(), 1);
    }
}

TEST(RecordEngine, FindRecordContainingTakesTheFirstRecordWhoseFieldHoldsTheText) {
    RecordFileDir dir;
    const QString path = dir.path("a.edb");
    const QStringList names = {"", "青岚市第一幼儿园", "Sunshine Kids", "青岚市第十一幼儿园",
                               "\U00020000园 100%"};
    std::vector<Record> records;
    for (const QString& name : names) {
        records.push_back(numbered_record("r", 50));
        // Field 4 alone gets the name, and the other fields keep "r" and their number. Text such
        // as "r5" therefore exists in each record but not in the field searched.
        test_support::field(records.back(), 4) = name;
    }
    ASSERT_TRUE(make_record_file(path, password, records));
    {
        // Record 1's field as a file from elsewhere may hold it: NULL, not empty text.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // The cipher settings have to be applied before the first statement, because SQLite cannot
        // read the encrypted pages without them. This connection is closed again before the engine
        // opens the file.
        ASSERT_TRUE(apply_cipher_settings(db, password.toUtf8()));
        EXPECT_EQ(sqlite3_exec(db, "UPDATE records SET m4 = NULL WHERE rowid = 1", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    const int last = static_cast<int>(names.size());
    struct Case {
        const char* name;
        QString text;
        int found;  // 0: none
    };
    // The last cases would match if the text were used as an SQL LIKE pattern: "_" would stand for
    // one character, so "第_幼" would match "第一幼" in record 2, and "sunshine" would match "Sunshine"
    // because LIKE ignores ASCII case. The search must take the text literally.
    const Case cases[] = {
        {"prefix", "青岚", 2},
        {"middle", "第十一", 4},
        {"suffix", "Kids", 3},
        {"whole field", "Sunshine Kids", 3},
        {"CJK", "幼儿园", 2},
        {"outside the BMP", "\U00020000园", 5},
        {"literal percent", "100%", 5},
        {"empty text, in a NULL field too", "", 1},
        {"no match", "第二", 0},
        {"case differs", "sunshine", 0},
        {"no wildcards", "第_幼", 0},
        {"longer than the field", "Sunshine Kids!", 0},
        {"in another field only", "r5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at record 5 makes both outcomes visible: a match moves the position to the
        // record found, and a failed search must leave it at 5.
        ASSERT_TRUE(engine.go_to_record(last));
        EXPECT_EQ(engine.find_record_containing(4, c.text), c.found != 0);
        EXPECT_EQ(engine.current_record(), c.found != 0 ? c.found : last);
        if (c.found != 0) {
            EXPECT_EQ(engine.read_field(4), names[c.found - 1]);
        }
    }
}

TEST(RecordEngine, NumbersOutsideTheLayoutReadEmptyAndFindNothing) {
    RecordFileDir dir;
    const QString path = dir.path("p.edb");
    // The file has 20 fields, so 21 and 50 are outside it although 50 is valid in the larger
    // layout. The limit comes from the layout the file was opened with.
    ASSERT_TRUE(
        make_record_file(path, password, {numbered_record("p", 20), numbered_record("q", 20)}, 20));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 20), OpenError::none);
    // Each number with the text of the field nearest to it, so that a number taken for its
    // neighbour would be found.
    const std::vector<std::pair<int, QString>> cases = {
        {0, "p1"}, {-1, "p1"}, {21, "p20"}, {50, "p20"}, {51, "p20"}};
    for (const auto& [number, nearest] : cases) {
        SCOPED_TRACE(number);
        // The texts searched for stand in record 1. Starting at record 2 means that a wrong match
        // would show as a move as well as a true result.
        ASSERT_TRUE(engine.go_to_record(2));
        EXPECT_EQ(engine.read_field(number), QString());
        EXPECT_FALSE(engine.find_record(number, nearest));
        EXPECT_FALSE(engine.find_record(field_name(number), nearest));
        EXPECT_FALSE(engine.find_record_containing(number, nearest));
        EXPECT_EQ(engine.current_record(), 2) << "a failed search keeps the current record";
        // A valid read afterwards shows that the refused numbers did not disturb the connection or
        // its position.
        EXPECT_EQ(engine.read_field(1), "q1");
    }
}

TEST(RecordEngine, WithNoFileOpenReadsGiveNothingAndFindFails) {
    RecordFileDir dir;
    const QString path = dir.path("a.edb");
    ASSERT_TRUE(make_record_file(path, password, {numbered_record("a", 50)}));
    RecordEngine engine;
    // With no file open, the passes over records succeed and visit nothing, and read_all_records
    // gives an empty list, not nullopt. Searches do fail, even the one for empty text, which would
    // match the first record of an open file.
    auto expect_nothing = [&] {
        EXPECT_EQ(engine.read_field(1), QString());
        EXPECT_EQ(engine.read_record(), QStringList());
        EXPECT_EQ(engine.read_all_records(), std::vector<QStringList>());
        int visited = 0;
        EXPECT_TRUE(engine.for_each_record([&](const QStringList&) { ++visited; }));
        const int fields[] = {1};
        EXPECT_TRUE(engine.for_each_record_fields(fields, [&](FieldViews) { ++visited; }));
        EXPECT_EQ(visited, 0);
        EXPECT_FALSE(engine.find_record(1, "a1"));
        EXPECT_FALSE(engine.find_record_containing(1, ""));
        EXPECT_FALSE(engine.has_current_file());
    };
    {
        SCOPED_TRACE("never opened");
        expect_nothing();
    }
    // The file is opened and read before it is closed, so the second check would notice a record
    // left over from the closed file.
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_EQ(engine.read_record(), numbered_record("a", 50));
    engine.close_all_record_files();
    {
        SCOPED_TRACE("closed");
        expect_nothing();
    }
}

TEST(RecordEngine, ReadAllRecordsGivesEveryRecordInOrderAndKeepsTheCurrentOne) {
    struct Case {
        const char* name;
        int field_count;
        int record_count;
    };
    // 300 records span several of the blocks that stepping through records reads ahead.
    for (const Case& c : {Case{"empty", 50, 0}, Case{"three records", 50, 3},
                          Case{"more than a read-ahead block", 20, 300}}) {
        SCOPED_TRACE(c.name);
        RecordFileDir dir;
        const QString path = dir.path("a.edb");
        std::vector<Record> records = numbered_records("r", c.record_count, c.field_count);
        ASSERT_TRUE(make_record_file(path, password, records, c.field_count));
        RecordEngine engine;
        ASSERT_EQ(engine.open_record_file(path, {}, password, c.field_count), OpenError::none);
        // This takes the middle record: 2 of 3, and 150 of 300. For the empty file it gives 0,
        // where go_to_record must fail.
        const int current = (c.record_count + 1) / 2;
        EXPECT_EQ(engine.go_to_record(current), current > 0);

        EXPECT_EQ(engine.read_all_records(), records);
        // Reading everything steps through all records, yet the position must come back to where
        // it was, because later writes depend on it.
        EXPECT_EQ(engine.current_record(), current);
        if (current == 0) continue;
        EXPECT_EQ(engine.read_record(), records[current - 1]);
        // The current record is still the one that writes go to.
        ASSERT_TRUE(engine.write_field(2, "written"));
        // Vectors count from 0 and fields from 1, so field 2 of the current record is index 1. The
        // expected records are changed by hand, and both ways of reading must then agree with
        // them.
        records[current - 1][1] = "written";
        EXPECT_EQ(engine.read_record(), records[current - 1]);
        EXPECT_EQ(engine.read_all_records(), records);
    }
}

// The passes over chosen fields of every record: on this thread, and on two threads.
struct FieldsPass {
    // One way of running a pass, with a name for failure messages. The engine, the fields and the
    // visitor go in, and the result is false when the pass fails. Tests loop over these entries,
    // so both ways must meet the same expectations.
    const char* name;
    std::function<bool(RecordEngine&, std::span<const int>, const std::function<void(FieldViews)>&)>
        run;
};
const FieldsPass fields_passes[] = {
    {"on this thread",
     [](RecordEngine& engine, std::span<const int> fields,
        const std::function<void(FieldViews)>& visit) {
         return engine.for_each_record_fields(fields, visit);
     }},
    {"alongside another thread", for_each_record_fields_alongside},
};

TEST(RecordEngine, ForEachRecordFieldsGivesTheChosenFieldsOfEveryRecordInTheOrderChosen) {
    struct Case {
        const char* name;
        int field_count;
        int record_count;
        std::vector<int> fields;
    };
    const Case cases[] = {
        {"empty", 50, 0, {1}},
        {"fields out of order, the last one among them", 50, 3, {50, 1, 24}},
        {"one field over several read-ahead blocks", 20, 300, {7}},
        {"no field", 20, 2, {}},
        {"more records than a batch handed between threads", 20, 1300, {20, 3}},
    };
    for (const Case& c : cases) {
        for (const FieldsPass& pass : fields_passes) {
            SCOPED_TRACE(std::string(c.name) + ", " + pass.name);
            RecordFileDir dir;
            const QString path = dir.path("a.edb");
            // The prefix takes several bytes in UTF-8, so a text cut at a wrong byte length would
            // show. The first field of the first record is then emptied to cover a view of no
            // length.
            std::vector<Record> records = numbered_records("园", c.record_count, c.field_count);
            if (!records.empty()) records.front()[0] = QString();
            ASSERT_TRUE(make_record_file(path, password, records, c.field_count));
            RecordEngine engine;
            ASSERT_EQ(engine.open_record_file(path, {}, password, c.field_count), OpenError::none);
            // The last record is made current so that the check after the pass shows whether it
            // was moved. For the empty file the number is 0 and the move is expected to fail.
            ASSERT_EQ(engine.go_to_record(c.record_count), c.record_count > 0);

            std::vector<QStringList> expected;
            for (const Record& record : records) {
                QStringList chosen;
                // The chosen order is kept: for fields 50, 1 and 24, record 2 gives "园2-50",
                // "园2-1" and "园2-24". With no field chosen each record still adds an empty list,
                // so the visitor must be called once for each record.
                for (const int n : c.fields) chosen << record[n - 1];
                expected.push_back(chosen);
            }
            std::vector<QStringList> visited;
            EXPECT_TRUE(pass.run(engine, c.fields, [&](FieldViews record) {
                QStringList texts;
                // The views own no text, so each is turned into a QString inside the visitor.
                // Keeping the views themselves until after the call would rely on memory the
                // visitor does not control.
                for (const QUtf8StringView text : record) texts << text.toString();
                visited.push_back(texts);
            }));
            EXPECT_EQ(visited, expected);
            EXPECT_EQ(engine.current_record(), c.record_count);
        }
    }
}

// Fields chosen in any order and more than once are read once each and found by number; a field
// not chosen, or no field at all, reads empty.
TEST(ChosenFields, FindsEachChosenFieldOfARecordByNumber) {
    RecordFileDir dir;
    const QString path = dir.path("a.edb");
    const std::vector<Record> records = numbered_records("园", 3, 20);
    ASSERT_TRUE(make_record_file(path, password, records, 20));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 20), OpenError::none);
    // Duplicates are dropped and the rest sorted, so the engine reads fields 3, 7 and 20, and
    // field 20 is the third view of a record. Callers ask by field number and need not know that
    // position.
    const ChosenFields chosen({20, 3, 20, 7, 3}, 20);
    EXPECT_THAT(chosen.numbers(), testing::ElementsAre(3, 7, 20));
    std::vector<QStringList> read;
    EXPECT_TRUE(engine.for_each_record_fields(chosen.numbers(), [&](FieldViews record) {
        read.push_back({chosen.text(record, 20), chosen.text(record, 3), chosen.text(record, 7),
                        chosen.text(record, 4), chosen.text(record, 0), chosen.text(record, 21)});
    }));
    ASSERT_EQ(read.size(), records.size());
    // Field 20 is index 19 of the expected record. The last three texts belong to field 4, which
    // was not chosen, and to 0 and 21, which lie outside the layout.
    for (std::size_t n = 0; n < records.size(); ++n) {
        EXPECT_EQ(read[n], QStringList({records[n][19], records[n][2], records[n][6], QString(),
                                        QString(), QString()}));
    }
}

TEST(RecordEngine, ForEachRecordFieldsFailsOnAFieldOutOfRangeOrRecordsRemovedMeanwhile) {
    RecordFileDir dir;
    const QString path = dir.path("a.edb");
    ASSERT_TRUE(make_record_file(path, password, {numbered_record("a", 20)}, 20));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 20), OpenError::none);
    int visited = 0;
    const auto count = [&](FieldViews) { ++visited; };
    for (const FieldsPass& pass : fields_passes) {
        SCOPED_TRACE(pass.name);
        // One list has a number below the range, and the other pairs a valid field with one above
        // it. A single bad number fails the whole pass, and the visitor is not called for the
        // valid part.
        for (const std::vector<int>& fields : {std::vector<int>{0}, std::vector<int>{1, 21}}) {
            EXPECT_FALSE(pass.run(engine, fields, count));
        }
    }
    EXPECT_EQ(visited, 0);
    RecordEngine other;
    ASSERT_EQ(other.open_record_file(path, {}, password, 20), OpenError::none);
    // The first engine counted one record when it opened the file. After this removal a pass finds
    // fewer than that and must report failure, so that a caller cannot take the shortened result
    // for the whole file.
    ASSERT_TRUE(other.clear_records());
    const int fields[] = {1};
    for (const FieldsPass& pass : fields_passes) {
        SCOPED_TRACE(pass.name);
        EXPECT_FALSE(pass.run(engine, fields, count)) << "not the records it counted";
        // The failure concerns this pass alone, and the file remains open and current.
        EXPECT_TRUE(engine.has_current_file());
    }
}

TEST(RecordEngine, ReadAllRecordsSeesTheConnectionsOwnWritesBeforeAndAfterCommit) {
    RecordFileDir dir;
    const QString path = dir.path("a.edb");
    std::vector<Record> records = {numbered_record("a", 50), numbered_record("b", 50),
                                   numbered_record("c", 50)};
    ASSERT_TRUE(make_record_file(path, password, records));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    {
        RecordTransaction transaction(engine);
        ASSERT_TRUE(engine.append_blank_record());
        ASSERT_TRUE(engine.write_field(1, "uncommitted"));
        Record added(50);
        // A fresh record holds 50 empty texts, and the single write changes the first. Inside the
        // transaction the reader must show this fourth record, although it is not committed.
        added[0] = "uncommitted";
        std::vector<Record> with_added = records;
        with_added.push_back(added);
        EXPECT_EQ(engine.read_all_records(), with_added);
    }  // rolled back
    EXPECT_EQ(engine.read_all_records(), records);

    // The rollback took the appended record away, so record 3 is the last again. It is chosen
    // explicitly because the position after a rollback is not what this test relies on.
    ASSERT_TRUE(engine.go_to_record(3));
    ASSERT_TRUE(engine.write_field(50, "changed"));
    records[2][49] = "changed";
    EXPECT_EQ(engine.read_all_records(), records);
    engine.close_all_record_files();
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    EXPECT_EQ(engine.read_all_records(), records);

    ASSERT_TRUE(engine.clear_records());
    EXPECT_EQ(engine.read_all_records(), std::vector<QStringList>());
}

TEST(RecordEngine, ReadAllRecordsGivesNothingWhenAnotherConnectionRemovedRecords) {
    RecordFileDir dir;
    const QString path = dir.path("a.edb");
    ASSERT_TRUE(make_record_file(path, password, {numbered_record("a", 50)}));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    RecordEngine other;
    ASSERT_EQ(other.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_TRUE(other.clear_records());
    // nullopt means that the records could not be read as counted, while an empty list means that
    // the file has none. Opening the file again takes a new count, and the same call then succeeds
    // with the empty list.
    EXPECT_EQ(engine.read_all_records(), std::nullopt) << "not the records it counted";
    EXPECT_TRUE(engine.has_current_file());
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    EXPECT_EQ(engine.read_all_records(), std::vector<QStringList>());
}

TEST(RecordEngine, AliasesSwitchBetweenOpenFiles) {
    RecordFileDir dir;
    const QString summary = dir.create("基础库.edb");
    const QString incoming = dir.create("上报.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(incoming, "上报库", password, 50), OpenError::none);
    ASSERT_TRUE(append_record(engine, "in", 50));
    // Opening a second file makes it current but leaves the first one open under its alias. The
    // count of 0 shows that the calls now go to the new file.
    ASSERT_EQ(engine.open_record_file(summary, "汇总库", password, 50), OpenError::none);
    EXPECT_EQ(engine.record_count(), 0);
    ASSERT_TRUE(engine.set_current_record_file("上报库"));
    // Each open file keeps its own position, so switching back reads the record appended before
    // the switch without another move.
    EXPECT_EQ(engine.read_field("m3"), "in3");
    ASSERT_TRUE(engine.set_current_record_file("汇总库"));
    ASSERT_TRUE(engine.append_blank_record());
    EXPECT_EQ(engine.record_count(), 1);
    EXPECT_FALSE(engine.set_current_record_file("其他"));

    // This closes only the current file. No other open file takes its place by itself: the caller
    // has to choose one by alias before reading or writing.
    engine.close_record_file();
    EXPECT_FALSE(engine.has_current_file());
    EXPECT_FALSE(engine.set_current_record_file("汇总库"));
    EXPECT_TRUE(engine.set_current_record_file("上报库"));
    engine.close_all_record_files();
    EXPECT_FALSE(engine.set_current_record_file("上报库"));
    EXPECT_EQ(engine.record_count(), 0);
}

TEST(RecordEngine, OpeningAnOpenFileMakesItCurrentAtItsFirstRecord) {
    RecordFileDir dir;
    const QString a = dir.create("a.edb");
    const QString b = dir.create("b.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(a, {}, password, 50), OpenError::none);
    ASSERT_TRUE(append_record(engine, "a", 50));
    ASSERT_TRUE(append_record(engine, "second", 50));
    ASSERT_EQ(engine.open_record_file(b, {}, password, 50), OpenError::none);
    // A wrong password proves the file is not opened again: the open connection is reused.
    ASSERT_EQ(engine.open_record_file(dir.path("./a.edb"), {}, "wrong", 50), OpenError::none);
    // The position was at record 2 before b.edb was opened, so 1 shows that opening the file again
    // starts it from the top. The path was spelled "./a.edb", so a different spelling of the same
    // path is recognised too.
    EXPECT_EQ(engine.current_record(), 1);
    EXPECT_EQ(engine.read_field("m1"), "a1");
    // The layout is checked even when the open connection is reused, so a caller expecting 20
    // fields does not get a file of 50.
    EXPECT_EQ(engine.open_record_file(a, {}, password, 20), OpenError::wrong_layout);
}

TEST(RecordEngine, OpeningAgainSeesWhatAnotherConnectionWrote) {
    RecordFileDir dir;
    const QString path = dir.create("a.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_TRUE(append_record(engine, "mine", 50));
    RecordEngine other;
    ASSERT_EQ(other.open_record_file(path, {}, password, 50), OpenError::none);
    // The first engine counted one record before these two writes. Opening the file again has to
    // refresh both the count and the text of record 1.
    ASSERT_TRUE(other.write_field(1, "theirs"));
    ASSERT_TRUE(append_record(other, "added", 50));
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    EXPECT_EQ(engine.read_field("m1"), "theirs");
    EXPECT_EQ(engine.record_count(), 2);
}

// What may happen to a file between a close and the next open by the same engine, which keeps
// the closed file's connection with its cached pages for that open.
struct ChangeWhileClosed {
    const char* name;
    // Runs after the engine has closed the file and before it opens it again. It receives the
    // folder as well, so that a case can make a second file there.
    std::function<void(const QString& path, RecordFileDir& dir)> change;
    QString password_to_open;
    int field_count_to_open;
    Trust trust_to_open;
    OpenError expected;
    // Stays empty when the open is expected to fail, because a read with no current file gives
    // empty text.
    QString expected_m1;  // of record 1 when the open succeeds
};

TEST(RecordEngine, ReopeningAClosedFileSeesItAsItIsNow) {
    // Makes a complete record file with one record. Its engine goes out of scope before the path
    // is returned, so the bytes are read from a file that this helper no longer has open.
    auto other_file = [](RecordFileDir& dir, const QString& prefix) {
        const QString path = dir.create("other-" + prefix + ".edb");
        RecordEngine engine;
        engine.open_record_file(path, {}, password, 50);
        append_record(engine, prefix, 50);
        return path;
    };
    const ChangeWhileClosed cases[] = {
        {"unchanged", [](const QString&, RecordFileDir&) {}, password, 50, Trust::own,
         OpenError::none, "mine1"},
        {"another program wrote to it",
         [](const QString& path, RecordFileDir&) {
             RecordEngine other;
             ASSERT_EQ(other.open_record_file(path, {}, password, 50), OpenError::none);
             ASSERT_TRUE(other.write_field(1, "theirs"));
         },
         password, 50, Trust::own, OpenError::none, "theirs"},
        {"replaced by another file",
         [&](const QString& path, RecordFileDir& dir) {
             ASSERT_TRUE(write_file_atomically(path, file_bytes(other_file(dir, "new"))));
         },
         password, 50, Trust::own, OpenError::none, "new1"},
        {"rewritten in place with another file of the same size",
         [&](const QString& path, RecordFileDir& dir) {
             const QByteArray other = file_bytes(other_file(dir, "ours"));
             // Equal sizes are a condition of this case: the change must be noticed from the
             // contents, since the length gives no hint of it.
             ASSERT_EQ(other.size(), file_bytes(path).size());
             write_bytes(path, other);
         },
         password, 50, Trust::own, OpenError::none, "ours1"},
        {"damaged in place",
         [](const QString& path, RecordFileDir&) {
             QByteArray bytes = file_bytes(path);
             // The first 16 bytes are left alone, and from there every seventh byte is inverted
             // (16, 23, 30 and so on) to the end. The damage thus reaches all through the file
             // while its size stays the same.
             for (qsizetype i = 16; i < bytes.size(); i += 7) bytes[i] = ~bytes[i];
             write_bytes(path, bytes);
         },
         password,
         50,
         Trust::own,
         OpenError::not_record_file,
         {}},
        {"deleted",
         [](const QString& path, RecordFileDir&) { ASSERT_TRUE(QFile::remove(path)); },
         password,
         50,
         Trust::own,
         OpenError::missing,
         {}},
        {"opened with a wrong password",
         [](const QString&, RecordFileDir&) {},
         "wrong",
         50,
         Trust::own,
         OpenError::not_record_file,
         {}},
        {"opened as another layout",
         [](const QString&, RecordFileDir&) {},
         password,
         20,
         Trust::own,
         OpenError::wrong_layout,
         {}},
        {"opened as a file from outside", [](const QString&, RecordFileDir&) {}, password, 50,
         Trust::untrusted, OpenError::none, "mine1"},
    };
    for (const ChangeWhileClosed& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFileDir dir;
        const QString path = dir.create("a.edb");
        RecordEngine engine;
        ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
        ASSERT_TRUE(append_record(engine, "mine", 50));
        engine.close_all_record_files();
        // The change has to come after the close and before the next open. An ASSERT that fails
        // inside it leaves only that function, so the checks below still run.
        c.change(path, dir);
        EXPECT_EQ(engine.open_record_file(path, {}, c.password_to_open, c.field_count_to_open,
                                          c.trust_to_open),
                  c.expected);
        EXPECT_EQ(engine.read_field(1), c.expected_m1);
        // The rule follows from how the file is opened, not from the file itself: this is the same
        // file that the engine wrote to before the close.
        if (c.expected == OpenError::none && c.trust_to_open == Trust::untrusted) {
            EXPECT_FALSE(engine.write_field(1, "x")) << "a file from outside is read-only";
        }
    }
}

TEST(RecordEngine, AFileReplacedWhileOpenIsReadAnewOnceClosed) {
    RecordFileDir dir;
    const QString path = dir.create("a.edb");
    const QString other = dir.create("b.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(other, {}, password, 50), OpenError::none);
    ASSERT_TRUE(append_record(engine, "new", 50));
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_TRUE(append_record(engine, "mine", 50));
    // Closes a.edb, which is current, and leaves b.edb open. The file is then opened a second time
    // before it is replaced, so the case covers a file that has already been through a close.
    engine.close_record_file();
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
#ifdef _WIN32
    // Windows replaces no file that is open: the replacement is refused and leaves the file and
    // the folder as they were, and goes through once the file is closed.
    EXPECT_FALSE(write_file_atomically(path, file_bytes(other)));
    EXPECT_EQ(directory_entries(dir.path("")), (QStringList{"a.edb", "b.edb"}));
    EXPECT_EQ(engine.read_field(1), "mine1");
    engine.close_all_record_files();
    ASSERT_TRUE(write_file_atomically(path, file_bytes(other)));
#else
    // The open file is read on as it was until it is closed.
    ASSERT_TRUE(write_file_atomically(path, file_bytes(other)));
    EXPECT_EQ(engine.read_field(1), "mine1");
    engine.close_all_record_files();
#endif
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    // The last close must end any use of the replaced file, so that this open reads the record
    // that was copied in from b.edb.
    EXPECT_EQ(engine.read_field(1), "new1");
}

TEST(RecordEngine, AClosedFileHoldsNoLockAndNoWrite) {
    RecordFileDir dir;
    const QString path = dir.create("a.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_TRUE(append_record(engine, "mine", 50));
    ASSERT_EQ(engine.read_field(2), "mine2");
    {
        RecordTransaction transaction(engine);
        ASSERT_TRUE(engine.write_field(2, "uncommitted"));
        // The file is closed while its transaction is still running, and the transaction object is
        // destroyed afterwards. The uncommitted text must be dropped at the close, and the later
        // destructor must do no harm.
        engine.close_record_file();
    }
    // Another program can write at once, and sees nothing of the write given up.
    RecordEngine other;
    ASSERT_EQ(other.open_record_file(path, {}, password, 50), OpenError::none);
    EXPECT_EQ(other.read_field(2), "mine2");
    RecordTransaction transaction(other);
    // The other engine could not start writing if the closed file still held a write lock, so an
    // active transaction here shows that the lock is gone.
    ASSERT_TRUE(transaction.active());
    ASSERT_TRUE(other.clear_records());
    ASSERT_TRUE(transaction.commit());
    // The first engine last saw one record. Opening the file again must show the removal that the
    // other engine committed in the meantime.
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    EXPECT_EQ(engine.record_count(), 0);
}

TEST(RecordEngine, FailedOpensSayWhyAndLeaveNoCurrentFile) {
    RecordFileDir dir;
    const QString kindergarten = dir.create("k.edb");
    const QString preschool = dir.create("p.edb", 20);
    RecordEngine engine;
    EXPECT_EQ(engine.open_record_file(dir.path("missing.edb"), {}, password, 50),
              OpenError::missing);
    EXPECT_EQ(engine.open_record_file(kindergarten, {}, "wrong", 50), OpenError::not_record_file);
    // A good open comes first, so that there is a current file to lose. The failed open after it
    // must leave none current, since falling back to the earlier file would send the caller's next
    // writes to the wrong place.
    ASSERT_EQ(engine.open_record_file(preschool, {}, password, 20), OpenError::none);
    EXPECT_EQ(engine.open_record_file(kindergarten, {}, password, 20), OpenError::wrong_layout);
    EXPECT_FALSE(engine.has_current_file());
    EXPECT_FALSE(engine.append_blank_record());
    // The path of the folder exists but cannot be opened as a file, and this is reported apart
    // from a missing file.
    EXPECT_EQ(engine.open_record_file(dir.path(""), {}, password, 50), OpenError::unreadable);
    for (OpenError error : {OpenError::missing, OpenError::not_record_file, OpenError::wrong_layout,
                            OpenError::unreadable}) {
        EXPECT_FALSE(describe(error).isEmpty());
    }
}

TEST(RecordTransaction, CommitsTogetherOrNotAtAll) {
    RecordFileDir dir;
    const QString path = dir.create("a.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_TRUE(append_record(engine, "old", 50));
    {
        RecordTransaction transaction(engine);
        ASSERT_TRUE(transaction.active());
        ASSERT_TRUE(engine.clear_records());
        ASSERT_TRUE(engine.append_blank_record());
        ASSERT_TRUE(engine.write_field(1, "new"));
    }  // no commit: rolled back
    // One record was removed and one appended, so the count would be 1 without a rollback too. The
    // text read next is what proves that the old record came back.
    EXPECT_EQ(engine.record_count(), 1);
    EXPECT_EQ(engine.read_field("m1"), "old1");
    {
        RecordTransaction transaction(engine);
        ASSERT_TRUE(engine.write_field(1, "changed"));
        // Closing the files ends the transaction while its object is still in scope. From then on
        // it is inactive, and a late commit reports failure instead of seeming to have saved
        // something.
        engine.close_all_record_files();  // the command gives up: nothing is committed
        EXPECT_FALSE(transaction.active());
        EXPECT_FALSE(transaction.commit());
    }
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    EXPECT_EQ(engine.read_field("m1"), "old1");
}

// A transaction begins on the file as it is: records another connection appended or removed
// since are counted and found, and the current record stays the record it was.
TEST(RecordTransaction, BeginsOnWhatAnotherConnectionCommittedMeanwhile) {
    RecordFileDir dir;
    const QString path = dir.path("a.edb");
    ASSERT_TRUE(make_record_file(path, password,
                                 {numbered_record("first", 50), numbered_record("second", 50)}));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_TRUE(engine.go_to_record(2));
    ASSERT_FALSE(engine.find_record(3, "third3")) << "the texts of field 3 are read now";

    RecordEngine other;
    ASSERT_EQ(other.open_record_file(path, {}, password, 50), OpenError::none);
    ASSERT_TRUE(append_record(other, "third", 50));
    {
        RecordTransaction transaction(engine);
        ASSERT_TRUE(transaction.active());
        // The engine had counted two records and had already read the texts of field 3. Beginning
        // the transaction must refresh both, or the appended record could be neither counted nor
        // found.
        EXPECT_EQ(engine.record_count(), 3);
        EXPECT_EQ(engine.current_record(), 2);
        EXPECT_EQ(engine.read_field(1), "second1");
        EXPECT_TRUE(engine.find_record(3, "third3"));
        EXPECT_EQ(engine.current_record(), 3);
        // The search has moved to record 3, so the write goes to the record that the other
        // connection appended. The check after the block reads it back at index 2 through a
        // separate read of the file.
        EXPECT_TRUE(engine.write_field(1, "changed"));
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(test_support::read_records(path, password).value_or(std::vector<Record>{}).at(2)[0],
              "changed");

    // The record current here is gone from the file: a transaction finds none current.
    ASSERT_TRUE(other.clear_records());
    ASSERT_TRUE(append_record(other, "fourth", 50));
    // This transaction is never committed. It is there to make the engine look at the file again,
    // and its end leaves the file as the other connection wrote it.
    RecordTransaction transaction(engine);
    ASSERT_TRUE(transaction.active());
    EXPECT_EQ(engine.record_count(), 1);
    EXPECT_EQ(engine.current_record(), 0);
    EXPECT_FALSE(engine.write_field(1, "lost"));
    EXPECT_TRUE(engine.find_record(3, "fourth3"));
}

TEST(CopyRecordFile, CopyOfAnOpenFileHoldsEveryWriteAndTheSourceGoesOn) {
    RecordFileDir dir;
    const QString source = dir.create("基础库.edb");
    const QString copy = dir.path("2026年甲园上报数据库.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(source, {}, password, 50), OpenError::none);
    ASSERT_TRUE(append_record(engine, "v1-", 50));
    ASSERT_TRUE(engine.write_field(2, "甲园"));
    // The source is open and current while it is copied. The copy must hold the writes made so
    // far, and the write after it must go to the source alone, which is why the copy still reads
    // "v1-3" in field 3.
    ASSERT_TRUE(engine.copy_record_file(source, copy));
    // The source connection still works and can write after the copy.
    ASSERT_TRUE(engine.write_field(3, "after"));
    EXPECT_EQ(engine.read_field("m3"), "after");

    RecordEngine reader;
    ASSERT_EQ(reader.open_record_file(copy, {}, password, 50, Trust::untrusted), OpenError::none);
    ASSERT_EQ(reader.record_count(), 1);
    EXPECT_EQ(reader.read_field("m2"), "甲园");
    EXPECT_EQ(reader.read_field("m3"), "v1-3");
    EXPECT_EQ(reader.read_field("m50"), "v1-50");
    // The reader lets go of the copy before it is replaced, because Windows refuses to replace a
    // file that is open.
    reader.close_all_record_files();

    // Copying again replaces the earlier copy, and a copy onto itself changes nothing.
    ASSERT_TRUE(engine.copy_record_file(source, copy));
    // Source and target are the same file here, so the call must succeed without emptying or
    // losing it.
    ASSERT_TRUE(engine.copy_record_file(source, source));
    ASSERT_EQ(reader.open_record_file(copy, {}, password, 50, Trust::untrusted), OpenError::none);
    EXPECT_EQ(reader.read_field("m3"), "after");
    // A missing source and a missing target folder both make the copy fail. The folder is not
    // created for the caller.
    EXPECT_FALSE(engine.copy_record_file(dir.path("missing.edb"), dir.path("x.edb")));
    EXPECT_FALSE(engine.copy_record_file(source, dir.path("no-dir/x.edb")));
}

TEST(CopyRecordFile, ReplacingAnOpenTargetClosesItFirst) {
    RecordFileDir dir;
    const QString local = dir.create("基础库.edb");
    const QString incoming = dir.create("in.edb");
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(incoming, {}, password, 50), OpenError::none);
    ASSERT_TRUE(append_record(engine, "in", 50));
    ASSERT_EQ(engine.open_record_file(local, {}, password, 50), OpenError::none);
    // The target is open and is the current file. The copy closes it, and the source does not
    // become current in its place, so the caller has to open the target again to see the new
    // contents.
    ASSERT_TRUE(engine.copy_record_file(incoming, local));
    EXPECT_FALSE(engine.has_current_file());
    ASSERT_EQ(engine.open_record_file(local, {}, password, 50), OpenError::none);
    EXPECT_EQ(engine.read_field("m1"), "in1");
}

// A log file beside a record file: the attached file of 9 fields, the records of 50.
struct AttachedFiles {
    // Members are built in this order and destroyed in reverse. The folder must exist before the
    // paths are taken from it, and the engine must be gone before the folder is.
    RecordFileDir dir;
    const QString records = dir.path("records.edb");
    const QString log = dir.path("log.edb");
    RecordEngine engine;

    AttachedFiles() {
        make_record_file(records, password, {numbered_record("old", 50)});
        engine.open_record_file(records, {}, password, 50);
    }
    // A write of the records file and an append to the log in one transaction.
    bool write_both(const QString& text, bool commit) {
        // The attachment is declared before the transaction and so outlives it: the commit or
        // rollback is over before the attached file is let go. The log is attached anew on each
        // call.
        AttachedRecordFile attached(engine, log, password, 9);
        if (attached.error() != OpenError::none) return false;
        RecordTransaction transaction(engine);
        const bool written = transaction.active() && engine.write_field(1, text) &&
                             attached.append_record({text, text});
        // Without a commit the result says only that both writes were accepted, and the
        // transaction then rolls them back as it goes out of scope. With one, it is true only if
        // the commit succeeded as well.
        return written && (!commit || transaction.commit());
    }
    QString record_text() const { return read_records(records, password).value().at(0)[0]; }
    std::vector<Record> log_records() const {
        // A log that is missing or cannot be read gives an empty list, just as an empty log does.
        // A test that needs to tell them apart has to check that the file exists.
        return read_records(log, password, 9).value_or(std::vector<Record>{});
    }
};

TEST(AttachedRecordFile, IsMadeWhenFirstNeededAndCommitsWithTheRecordsOrRollsBackWithThem) {
    AttachedFiles files;
    // The result is true although nothing is kept, because both writes succeeded before the
    // rollback. The log file itself remains, without records.
    ASSERT_TRUE(files.write_both("given up", false));
    ASSERT_TRUE(QFile::exists(files.log)) << "made on first use, empty";
    EXPECT_EQ(files.record_text(), "old1");
    EXPECT_TRUE(files.log_records().empty());

    ASSERT_TRUE(files.write_both("first", true));
    ASSERT_TRUE(files.write_both("second", true));
    EXPECT_EQ(files.record_text(), "second");
    const std::vector<Record> log = files.log_records();
    ASSERT_EQ(log.size(), 2u);
    // Two texts were given for nine fields, so the other seven are empty. Two records in the log
    // also show that attaching an existing log adds to it and does not start it afresh.
    EXPECT_EQ(log[0], (Record{"first", "first", "", "", "", "", "", "", ""}));
    EXPECT_EQ(log[1][0], "second");
    EXPECT_EQ(files.engine.read_field(1), "second") << "the records file stays open and current";
}

TEST(AttachedRecordFile, AFailureOfEitherFileWritesNeither) {
    // Declared first, so that the shorter wait for a locked file covers each case. The locks below
    // are held until after the write has failed, so waiting longer could not help.
    const test_support::ShortBusyTimeout short_wait;
    using test_support::HeldLock;
    using test_support::Hold;
    using Failure = std::function<std::unique_ptr<HeldLock>(const AttachedFiles&)>;
    const std::vector<std::pair<const char*, Failure>> failures = {
        {"log held by another program's write",
         [](const AttachedFiles& files) {
             return std::make_unique<HeldLock>(files.log, password, Hold::writing);
         }},
        // The commit cannot take the file from its reader: the written file rolls back too.
        {"log read by another program",
         [](const AttachedFiles& files) {
             return std::make_unique<HeldLock>(files.log, password, Hold::reading);
         }},
        {"records read by another program",
         [](const AttachedFiles& files) {
             return std::make_unique<HeldLock>(files.records, password, Hold::reading);
         }},
        {"log being committed by another program",
         [](const AttachedFiles& files) {
             return std::make_unique<HeldLock>(files.log, password, Hold::exclusive);
         }},
    };
    for (const auto& [name, fail] : failures) {
        SCOPED_TRACE(name);
        AttachedFiles files;
        // The log must exist and both files must hold a known text before the lock is taken. Both
        // are compared with it afterwards.
        ASSERT_TRUE(files.write_both("before", true));
        const std::unique_ptr<HeldLock> lock = fail(files);
        ASSERT_TRUE(lock->held());
        // The cases fail at different steps, since a reader blocks only the commit while a writer
        // is already in the way earlier. The caller sees the same result for each: false, with
        // neither file changed.
        EXPECT_FALSE(files.write_both("after", true));
        // The lock is given up before the files are read back, so that the reads below cannot fail
        // because of it.
        lock->release();
        EXPECT_EQ(files.record_text(), "before");
        ASSERT_EQ(files.log_records().size(), 1u);
        EXPECT_EQ(files.log_records()[0][0], "before");
    }
}

TEST(AttachedRecordFile, AFileThatIsNoLogOfTheLayoutIsNotJoinedAndTheRecordsStayWritable) {
    AttachedFiles files;
    const QString preschool = files.dir.create("preschool.edb", 20);
    // This file has the nine fields of a log and is refused for its password alone, while the
    // other has the right password and the wrong number of fields.
    const QString foreign = files.dir.create("foreign.edb", 9, "another password");
    const std::vector<std::pair<QString, OpenError>> logs = {{preschool, OpenError::wrong_layout},
                                                             {foreign, OpenError::not_record_file}};
    for (const auto& [path, error] : logs) {
        AttachedRecordFile attached(files.engine, path, password, 9);
        EXPECT_EQ(attached.error(), error);
        RecordTransaction transaction(files.engine);
        // Appending through an attachment that failed is refused, but it does not spoil the
        // transaction: the write to the records file in the same transaction still commits.
        EXPECT_FALSE(attached.append_record({"lost"}));
        EXPECT_TRUE(files.engine.write_field(1, "alone"));
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(files.record_text(), "alone");
    // A good log is attached to the same engine after two refusals, and its append and the records
    // file's write commit together.
    ASSERT_TRUE(files.write_both("joined", true)) << "a failed join leaves none behind";
    EXPECT_EQ(files.log_records().size(), 1u);
}

}  // namespace
}  // namespace inspection
