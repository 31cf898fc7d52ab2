// Ctrl+C copies the picture as the window shows it.
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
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

// At a device pixel ratio above 1 the picture has more pixels than the window's size; its
// resolution says so, and a program pasting it (reading the PNG that the clipboard offers) shows
// it at the window's size: that of 977 x 585 pixels at 96 dpi.
TEST(Clipboard, CopyPastesAtTheSizeTheWindowShows) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        QWidget window;
        window.resize(977, 585);
        platform::Image image(&window, {0, 0, 977, 585});
        core::Picture picture;
        picture.fillRect(0, 0, 977, 585);
        image.setPicture(picture.ops(), scale);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);

        // Offered to other programs as PNG, the way Qt's X11 clipboard encodes an image.
        QByteArray png;
        QBuffer buffer(&png);
        ASSERT_TRUE(QGuiApplication::clipboard()->image().save(&buffer, "PNG"));
        buffer.open(QIODevice::ReadOnly);
        const QImage pasted = QImageReader(&buffer, "png").read();
        ASSERT_EQ(pasted.size(), QSize(977, 585) * scale);
        const double inchesWide = pasted.width() / (pasted.dotsPerMeterX() * 0.0254);
        const double inchesHigh = pasted.height() / (pasted.dotsPerMeterY() * 0.0254);
        EXPECT_NEAR(inchesWide, 977 / 96.0, 0.01);
        EXPECT_NEAR(inchesHigh, 585 / 96.0, 0.01);
    }
}
