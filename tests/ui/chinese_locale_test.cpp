#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/ui/date_box.h"
#include "common/ui/qt_dialogs.h"
#include "support/fixed_clock.h"

namespace inspection::ui {
namespace {

// The texts of the buttons of the message box that is showing, left to right.
QStringList shown_button_texts() {
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) continue;
        for (QAbstractButton* button : box->findChild<QDialogButtonBox*>()->buttons()) {
            texts << button->text().remove(QLatin1Char('&'));
        }
    }
    return texts;
}

// Shows a real message box with the buttons, notes its button texts and closes it with the
// keyboard's Escape, as a user would.
QStringList button_texts_of(Buttons buttons) {
    QStringList seen;
    QTimer::singleShot(0, [&seen] {
        seen = shown_button_texts();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                box->done(QMessageBox::Cancel);
            }
        }
    });
    QtDialogs dialogs;
    dialogs.message(QStringLiteral("请保存数据后退出！是否要退出？"), QString(), buttons);
    seen.sort();
    return seen;
}

TEST(ChineseLocaleTest, MessageBoxButtonsAreChinese) {
    struct Case {
        Buttons buttons;
        QStringList texts;  // sorted
    };
    const Case cases[] = {
        {Buttons::ok, {QStringLiteral("确定")}},
        {Buttons::ok_cancel, {QStringLiteral("取消"), QStringLiteral("确定")}},
        // With their keys, as a Chinese Windows message box shows them.
        {Buttons::yes_no, {QStringLiteral("否(N)"), QStringLiteral("是(Y)")}},
        {Buttons::yes_no_default_no, {QStringLiteral("否(N)"), QStringLiteral("是(Y)")}},
    };
    for (const Case& c : cases) {
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(button_texts_of(c.buttons), expected);
    }
}

// Answers the message box that is showing with a key, as a user would.
Answer answer_with_key(Buttons buttons, Qt::Key key) {
    QTimer::singleShot(0, [key] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                QTest::keyClick(box, key);
            }
        }
    });
    QtDialogs dialogs;
    return dialogs.message(QStringLiteral("是否清空以前的数据？"), QString(), buttons);
}

// A question whose Yes cannot be undone is answered No by Enter and by Escape; only a click on
// 是(Y), or its key, says Yes.
TEST(ChineseLocaleTest, EnterAndEscapeAnswerNoWhereNoIsTheDefault) {
    EXPECT_EQ(answer_with_key(Buttons::yes_no_default_no, Qt::Key_Return), Answer::no);
    EXPECT_EQ(answer_with_key(Buttons::yes_no_default_no, Qt::Key_Escape), Answer::no);
    EXPECT_EQ(answer_with_key(Buttons::yes_no_default_no, Qt::Key_Y), Answer::yes);
}

TEST(ChineseLocaleTest, DateBoxAndItsCalendarSpeakChinese) {
    test_support::FixedClock clock(QDate(2026, 12, 13));
    DateBox box(clock, nullptr);
    EXPECT_EQ(box.locale().language(), QLocale::Chinese);
    EXPECT_EQ(box.locale().territory(), QLocale::China);
    QCalendarWidget* calendar = box.calendarWidget();
    EXPECT_EQ(calendar->locale().monthName(12), QStringLiteral("十二月"));
    EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
}

}  // namespace
}  // namespace inspection::ui
