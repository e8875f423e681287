/*
 * Provides two complete sample records and writes one of them into a fresh program directory. A
 * record is a plain list in which position is meaning: field mN sits at index N-1, so empty
 * strings hold the place of blank fields and must not be dropped. The kindergarten list has 50
 * entries and the class list 20, and lay_out_example_program_dir picks the file's layout from that
 * length alone. Some values depend on each other: m24 of the kindergarten is 360, the sum of 120,
 * 125 and 115 in m25 to m27, so change them together.
 */
#pragma once

#include <QStringList>

#include "common/record/kindergarten_fields.h"
#include "common/record/program_layout.h"

namespace inspection::screenshots {

// An example kindergarten, field by field from m1.
inline const QStringList example_record{QStringLiteral("甲区"),
                                        QStringLiteral("青岚市实验幼儿园"),
                                        QStringLiteral("370200001"),
                                        QStringLiteral("1998年9月1日"),
                                        QStringLiteral("教民137020070000123号"),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QStringLiteral("1"),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QStringLiteral("1"),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QStringLiteral("6800"),
                                        QStringLiteral("4200"),
                                        QStringLiteral("2500"),
                                        QStringLiteral("360"),
                                        QStringLiteral("120"),
                                        QStringLiteral("125"),
                                        QStringLiteral("115"),
                                        QStringLiteral("172"),
                                        QStringLiteral("300"),
                                        QStringLiteral("45"),
                                        QStringLiteral("12"),
                                        QStringLiteral("2"),
                                        QStringLiteral("52"),
                                        QStringLiteral("30"),
                                        QStringLiteral("26"),
                                        QStringLiteral("24"),
                                        QStringLiteral("14"),
                                        QStringLiteral("12"),
                                        QStringLiteral("2"),
                                        QStringLiteral("2"),
                                        QStringLiteral("10"),
                                        QStringLiteral("4"),
                                        QStringLiteral("青价费〔2020〕12号"),
                                        QStringLiteral("680"),
                                        QStringLiteral("12"),
                                        QStringLiteral("150"),
                                        QStringLiteral("青岚市甲区海滨路18号"),
                                        QStringLiteral("王丽华"),
                                        QStringLiteral("0532-86000000"),
                                        QString()};

// An example preschool class, field by field from m1.
inline const QStringList example_class{QStringLiteral("乙区"),
                                       QStringLiteral("青岚市乙区实验小学学前班"),
                                       QStringLiteral("2009年9月1日"),
                                       QStringLiteral("1"),
                                       QString(),
                                       QString(),
                                       QStringLiteral("2"),
                                       QStringLiteral("58"),
                                       QStringLiteral("27"),
                                       QStringLiteral("40"),
                                       QStringLiteral("9"),
                                       QStringLiteral("6"),
                                       QStringLiteral("4"),
                                       QStringLiteral("4"),
                                       QStringLiteral("2"),
                                       QStringLiteral("2"),
                                       QStringLiteral("600"),
                                       QStringLiteral("李明"),
                                       QStringLiteral("0532-86000001"),
                                       QStringLiteral("2021年6月15日")};

// Lays out a program directory in dir whose record file 基础库.edb holds the one record.
inline bool lay_out_example_program_dir(const QString& dir,
                                        const QStringList& record = example_record) {
    // The length of the record decides the layout: the default example_record gives 50,
    // example_class gives 20. A list with an entry too many or too few would ask for a layout of
    // that odd size, so edits to the samples must keep their length.
    const int field_count = int(record.size());
    // Both the path of the record file and its password come from this one object. Creating and
    // opening therefore agree on them, and the directory is laid out under the same rules as the
    // code that uses ProgramLayout elsewhere.
    const ProgramLayout layout(dir, field_count);
    // Declared here because the append at the end needs the engine that the open below has
    // connected to the file.
    RecordEngine engine;
    // The order matters: the file is created empty first and only then opened, and the || skips
    // the open when creation fails. Creating does not involve the engine, so without the open
    // there would be nothing for it to append to.
    if (!create_record_file(layout.base_record_file(), layout.password(), field_count) ||
        layout.open(engine, layout.base_record_file()) != OpenError::none) {
        // Stands for either step failing. The caller learns only that the directory is not ready,
        // and an empty record file may already be there if it was the open that failed.
        return false;
    }
    // A single record is appended without a surrounding RecordTransaction, unlike the bulk load of
    // the record tool. Its result is the function's result, so true means that the file was
    // created, opened and given its record.
    return engine.append_record(record);
}

}  // namespace inspection::screenshots
