// Ctrl+C copies the picture as the window shows it.
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

TEST(Clipboard, CtrlCCopiesThePictureOfEitherWindow) {
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->FormActivate();
    Form1->CheckBox2->setChecked(true);
    Form2->FormActivate();
    QGuiApplication::clipboard()->clear();

    // A window shortcut: the window must be the active one.
    auto activate = [](QWidget* w) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    };
    activate(Form1);
    QTest::keyClick(Form1->CheckBox1, Qt::Key_C, Qt::ControlModifier);
    QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(977, 585));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), Form1->Image1->picture());

    Form1->hide();
    activate(Form2);
    QTest::keyClick(Form2->ScrollBar1, Qt::Key_C, Qt::ControlModifier);
    copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), Form2->Image1->picture());
    EXPECT_NE(Form1->Image1->picture(), Form2->Image1->picture());
    // The copy is the user's: later drawing does not change it.
    Form2->ScrollBar2->setValue(100);
    EXPECT_NE(copied.convertToFormat(QImage::Format_RGB32), Form2->Image1->picture());

    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;
}
