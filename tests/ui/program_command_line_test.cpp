// The command line of the three programs, run as a user runs them: the help, the version and a
// wrong option are answered before any window opens and before the program directory is touched.
#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace inspection {
namespace {

struct Program {
    const char* name;
    const char* executable;
    const char* title;
};

const Program programs[] = {
    {"kgfill", KGFILL_EXECUTABLE, "幼儿园年检填报"},
    {"kgsummary", KGSUMMARY_EXECUTABLE, "幼儿园年检汇总"},
    {"pssummary", PSSUMMARY_EXECUTABLE, "学前班年检汇总"},
};

struct Answer {
    int exit_code = -1;  // -1 when the program still ran after the wait: its window opened
    QString out;
    QString err;
};

Answer run(const Program& program, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromUtf8(program.executable), arguments);
    // A bound on waiting for the answer, not a measure of speed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class ProgramCommandLineTest : public ::testing::TestWithParam<Program> {
protected:
    // A folder given with --dir, which a program that starts lays out.
    QTemporaryDir dir_;
};

TEST_P(ProgramCommandLineTest, TellsItsVersion) {
    const Answer answer = run(GetParam(), {QStringLiteral("--version")});
    EXPECT_EQ(answer.exit_code, 0);
    EXPECT_EQ(answer.out, QString::fromUtf8(GetParam().name) +
                              QStringLiteral(" (qinglan-inspection) ") +
                              QStringLiteral(PROJECT_VERSION "\n"));
    EXPECT_TRUE(answer.err.isEmpty()) << answer.err.toStdString();
}

TEST_P(ProgramCommandLineTest, HelpsInChineseWithItsOptions) {
    const QString name = QString::fromUtf8(GetParam().name);
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        SCOPED_TRACE(option.toStdString());
        const Answer answer = run(GetParam(), {QStringLiteral("--dir"), dir_.path(), option});
        EXPECT_EQ(answer.exit_code, 0);
        for (const QString& text :
             {QStringLiteral("用法：%1 [--dir 程序目录 | --per-user]\n").arg(name),
              QString::fromUtf8(GetParam().title), QStringLiteral("\n  --dir 程序目录  "),
              QStringLiteral("\n  --per-user      在主文件夹下的 青岚年检/%1 中").arg(name),
              QStringLiteral("\n  --version  "), QStringLiteral("退出码：\n  0  "),
              QStringLiteral("\n  2  用法错误")}) {
            EXPECT_TRUE(answer.out.contains(text)) << text.toStdString();
        }
        EXPECT_TRUE(QDir(dir_.path()).isEmpty());
    }
}

TEST_P(ProgramCommandLineTest, RefusesAWrongCommandLineWithExitCodeTwo) {
    const QString name = QString::fromUtf8(GetParam().name);
    const std::pair<QStringList, QString> wrong[] = {
        {{QStringLiteral("--bogus")}, QStringLiteral("未知的选项 --bogus")},
        {{QStringLiteral("--per-user"), QStringLiteral("-x")}, QStringLiteral("未知的选项 -x")},
        {{QStringLiteral("--dir"), dir_.path(), QStringLiteral("基础库.edb")},
         QStringLiteral("多余的参数 基础库.edb")},
    };
    for (const auto& [arguments, told] : wrong) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const Answer answer =
            run(GetParam(), QStringList{QStringLiteral("--dir"), dir_.path()} + arguments);
        EXPECT_EQ(answer.exit_code, 2);
        EXPECT_EQ(answer.err, QStringLiteral("%1：%2。用法见 %1 --help。\n").arg(name, told));
        EXPECT_TRUE(answer.out.isEmpty());
        EXPECT_TRUE(QDir(dir_.path()).isEmpty()) << "the program started";
    }
}

// Qt reads its own options (-platform offscreen is how Wine's programs are told their platform):
// they and their values are let through, and what follows them is still checked.
TEST_P(ProgramCommandLineTest, LetsQtsOwnOptionsThrough) {
    const QString name = QString::fromUtf8(GetParam().name);
    const Answer version =
        run(GetParam(), {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                         QStringLiteral("-reverse"), QStringLiteral("--version")});
    EXPECT_EQ(version.exit_code, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(name + QStringLiteral(" (qinglan-inspection) ")));

    const Answer wrong =
        run(GetParam(), {QStringLiteral("-style"), QStringLiteral("--bogus"),
                         QStringLiteral("--dir"), dir_.path(), QStringLiteral("--bogus")});
    EXPECT_EQ(wrong.exit_code, 2);
    EXPECT_EQ(wrong.err, QStringLiteral("%1：未知的选项 --bogus。用法见 %1 --help。\n").arg(name));
    EXPECT_TRUE(QDir(dir_.path()).isEmpty()) << "the program started";
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramCommandLineTest, ::testing::ValuesIn(programs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inspection
