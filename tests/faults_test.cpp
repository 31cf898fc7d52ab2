// The user's locale as a source of trouble: a decimal symbol that cannot be read, and a change of
// the separator while the program runs. And what the error box says of an error.
//
// Qt reads the system locale once per process: after LC_ALL changes in-process, neither a
// LocaleChange event nor anything else makes QLocale::system() report the new locale (Qt 6.4 on
// Linux). What a LocaleChange can do is read the separator again, and that is tested here.
#include "core/formats/numfmt.h"
#include "nested_loop.h"
#include "platform/numfmt.h"
#include "window_fixture.h"

#include <QLocale>
#include <QMessageBox>

#include <new>
#include <stdexcept>

namespace {

struct Symbol {
    QString symbol;
    QChar separator;
};

TEST(DecimalSymbol, FirstCharacterOrPointWhenUnreadable) {
    const Symbol cases[] = {
        {QString(), u'.'},          // no symbol at all
        {QStringLiteral(""), u'.'}, // an empty one
        {QString(QChar(0)), u'.'},  // a terminator only
        {QStringLiteral(","), u','},
        {QStringLiteral("."), u'.'},
        {QStringLiteral(",."), u','},              // only the first character counts
        {QStringLiteral("\u066B"), QChar(0x066B)}, // the Arabic decimal separator
    };
    for (const Symbol& c : cases)
        EXPECT_EQ(platform::separatorFromSymbol(c.symbol), c.separator)
            << "symbol of " << c.symbol.size() << " characters";
}

// Puts the separator back for the tests that run after this one.
struct KeepSeparator {
    const char32_t saved = core::decimalSeparator();
    ~KeepSeparator() { core::setDecimalSeparator(saved); }
};

// The main window at start-up shows z = -0.9 in its panel once "info" is checked.
class SeparatorChange : public Windows {
protected:
    // The panel's magnification as the last redraw wrote it.
    QString shownZ() {
        const QStringList z = ops1.filter(QStringLiteral("text 800 190 "));
        return z.isEmpty() ? QString() : z.last().section(u' ', 5);
    }

    // Any redraw of the unchanged scene: the image arrow off or on.
    void redraw() { click(Form1->CheckBox4); }

    KeepSeparator keep;
};

TEST_F(SeparatorChange, ReachesTheNextRedrawNotTheCurrentPicture) {
    core::setDecimalSeparator(u'.');
    click(Form1->CheckBox5);
    EXPECT_EQ(shownZ(), QStringLiteral("-0.9"));
    takeRedraws(ops1);

    core::setDecimalSeparator(u',');
    settle();
    EXPECT_EQ(takeRedraws(ops1), 0); // the picture waits for the next change
    redraw();
    EXPECT_EQ(shownZ(), QStringLiteral("-0,9"));
}

// A LocaleChange, to the application or to a window, reads the separator from the locale again.
TEST_F(SeparatorChange, LocaleChangeEventReadsTheLocaleAgain) {
    const QChar system = platform::separatorFromSymbol(QLocale::system().decimalPoint());
    const QChar other = system == u',' ? u'.' : u',';
    click(Form1->CheckBox5);
    for (QObject* receiver : {static_cast<QObject*>(qApp), static_cast<QObject*>(Form1)}) {
        SCOPED_TRACE(receiver == qApp ? "to the application" : "to the main window");
        core::setDecimalSeparator(other.unicode());
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(receiver, &change);
        EXPECT_EQ(core::decimalSeparator(), system.unicode());
        redraw();
        EXPECT_EQ(shownZ(), QStringLiteral("-0") + system + u'9');
    }
}

// The text of the error box that an error escaping a handler brings up; the box is answered.
QString errorBoxText(const std::function<void()>& handler) {
    QString text;
    duringNestedLoop([&] { platform::guarded(handler); },
                     [&] {
                         auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                         if (!box) return false;
                         text = box->text();
                         box->button(QMessageBox::Ok)->click();
                         return true;
                     });
    return text;
}

// A Czech sentence first, whatever the error; what the error itself says, often English, on a
// second line.
TEST(ErrorBox, SaysInCzechWhatHappenedWithTheDetailBelow) {
    const QString failed =
        QString::fromUtf8("V programu nastala chyba. Poslední akce nebyla dokončena.");
    const struct {
        const char* what;
        std::function<void()> handler;
        QString text;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); },
         QString::fromUtf8("Programu došla paměť. Poslední akce nebyla dokončena.\n"
                           "std::bad_alloc")},
        {"a library's error", [] { throw std::out_of_range("vector::_M_range_check"); },
         failed + QStringLiteral("\nvector::_M_range_check")},
        {"a Czech message", [] { throw std::runtime_error("Obraz nelze spočítat"); },
         failed + QString::fromUtf8("\nObraz nelze spočítat")},
        {"no detail to give", [] { throw 42; }, failed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorBoxText(c.handler), c.text) << c.what;
}

} // namespace
