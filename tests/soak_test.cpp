// A long session in both windows through the real handlers: every ray, the image and the panel
// on, the scroll bars moved again and again (often right around the focal point, where the image
// and the rays run far out of the picture), boxes toggled, the diverging window opened and closed.
// Afterwards each picture is what a fresh window draws for the same scene, memory has not crept,
// and Qt had nothing to warn about. The figures of the run are printed.
#include "window_fixture.h"

#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

long long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// CI makes 5,000 changes; VIRESKA_SOAK_FULL=1 makes 100,000 (minutes, not seconds).
int changesWanted() {
#ifdef __OPTIMIZE__
    const int quick = 5000;
#else
    const int quick = 1500; // unoptimised (the sanitizer build): a redraw costs far more
#endif
    return qEnvironmentVariableIntValue("VIRESKA_SOAK_FULL") == 1 ? 100000 : quick;
}

// AddressSanitizer keeps freed blocks in quarantine, so resident memory grows there by design;
// under an emulator the resident size also holds the emulator's translated code, which grows
// as code first runs (the diverging window's, after the baseline). The native builds check it.
#if defined(__SANITIZE_ADDRESS__) || defined(VIRESKA_EMULATED)
constexpr bool residentMemoryMeaningful = false;
#else
constexpr bool residentMemoryMeaningful = true;
#endif

constexpr int changesBeforeBaseline = 1000;
constexpr long long allowedGrowth = 1 << 20;

std::vector<platform::CheckBox*> boxes(FormLayout* w) {
    return {w->CheckBox1, w->CheckBox2, w->CheckBox3, w->CheckBox4, w->CheckBox5};
}

double mib(long long bytes) {
    return double(bytes) / (1 << 20);
}

// Every message Qt logs while it is alive, passed on as well.
class MessageLog {
public:
    MessageLog() {
        current = this;
        previous = qInstallMessageHandler(
            [](QtMsgType t, const QMessageLogContext& c, const QString& text) {
                current->messages << text;
                if (current->previous) current->previous(t, c, text);
            });
    }
    ~MessageLog() {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    QStringList messages;

private:
    static inline MessageLog* current = nullptr;
    QtMessageHandler previous = nullptr;
};

} // namespace

class Soak : public Windows {
protected:
    void SetUp() override {
        Windows::SetUp();
        // Hundreds of thousands of recorded drawing calls would be the only thing growing.
        ops1.stop();
        ops2.stop();
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // Moves one scroll bar of `w` to a new position, as a drag or a key would, and lets the
    // window repaint. Object and focal point often land on or next to each other.
    void change(FormLayout* w) {
        platform::ScrollBar* bars[] = {w->ScrollBar1, w->ScrollBar2, w->ScrollBar3};
        platform::ScrollBar* bar = bars[pick(0, 2)];
        int to = bar->value();
        while (to == bar->value()) {
            if (bar != w->ScrollBar1 && pick(0, 3) == 0) {
                const platform::ScrollBar* other =
                    bar == w->ScrollBar2 ? w->ScrollBar3 : w->ScrollBar2;
                to = std::clamp(other->value() + pick(-1, 1), bar->minimum(), bar->maximum());
            } else {
                to = pick(bar->minimum(), bar->maximum());
            }
        }
        bar->setValue(to);
        QCoreApplication::processEvents();
        ++changes;
        if (changes == changesBeforeBaseline) baseline = residentBytes();
        // Now and then a box goes off and on again: two more redraws.
        if (changes % 97 == 0) {
            platform::CheckBox* box = boxes(w)[pick(0, 4)];
            click(box);
            click(box);
            toggles += 2;
        }
    }

    static void checkAll(FormLayout* w) {
        for (platform::CheckBox* box : boxes(w))
            if (!box->Checked()) click(box);
    }

    // Changes in the main window, then in the diverging one, and so on, until `total`.
    void session(int total) {
        checkAll(Form1);
        bool first = true;
        while (changes < total) {
            for (int i = 0; i < 600 && changes < total; ++i)
                change(Form1);
            if (changes >= total) break;
            const bool reached = openForm2([&] {
                if (first) checkAll(Form2);
                first = false;
                for (int i = 0; i < 400 && changes < total; ++i)
                    change(Form2);
                click(Form2->BitBtn2); // "Spojka"
            });
            ASSERT_TRUE(reached);
            ++openings;
        }
    }

    std::mt19937 rng{20080601};
    int changes = 0, toggles = 0, openings = 0;
    long long baseline = 0;
};

TEST_F(Soak, PicturesStayExactAndMemoryFlatOverManyChanges) {
    const int total = changesWanted();
    const auto start = std::chrono::steady_clock::now();
    {
        MessageLog log;
        session(total);
        EXPECT_TRUE(log.messages.isEmpty()) << "Qt warned during the session:\n"
                                            << log.messages.join('\n').toStdString();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const long long after = residentBytes(); // before the fresh windows below take their own
    std::printf("soak: changes %d, box toggles %d, openings of the diverging window %d, %.1f s\n"
                "soak: resident memory %.2f MiB after %d changes, %.2f MiB at the end (%+.2f MiB)"
                "\n",
                changes, toggles, openings, elapsed.count(), mib(baseline), changesBeforeBaseline,
                mib(after), mib(after - baseline));
    std::fflush(stdout);
    ASSERT_EQ(changes, total);
    EXPECT_GT(openings, 0);

    // Each scene is what its window's scroll bars show, and every box is on at the end (each
    // toggle came in pairs), so both pictures show everything.
    EXPECT_EQ(Unit1::lens().objy, 310 - Form1->ScrollBar1->value());
    EXPECT_EQ(Unit1::lens().objx, Form1->ScrollBar2->value());
    EXPECT_EQ(Unit1::lens().fx, Form1->ScrollBar3->value());
    EXPECT_EQ(Unit2::lens().objy, 310 - Form2->ScrollBar1->value());
    EXPECT_EQ(Unit2::lens().objx, Form2->ScrollBar2->value());
    EXPECT_EQ(Unit2::lens().fx, Form2->ScrollBar3->value());
    for (FormLayout* w : {static_cast<FormLayout*>(Form1), static_cast<FormLayout*>(Form2)})
        for (platform::CheckBox* box : boxes(w))
            EXPECT_TRUE(box->Checked());
    {
        TForm1 fresh;
        fresh.kresby();
        EXPECT_TRUE(fresh.Image1->picture() == Form1->Image1->picture())
            << "main window, objx " << Unit1::lens().objx << " objy " << Unit1::lens().objy
            << " fx " << Unit1::lens().fx;
    }
    {
        TForm2 fresh;
        fresh.kresby();
        EXPECT_TRUE(fresh.Image1->picture() == Form2->Image1->picture())
            << "diverging window, objx " << Unit2::lens().objx << " objy " << Unit2::lens().objy
            << " fx " << Unit2::lens().fx;
    }

    RecordProperty("changes", std::to_string(changes));
    RecordProperty("toggles", std::to_string(toggles));
    RecordProperty("openings", std::to_string(openings));
    RecordProperty("resident_after_1000", std::to_string(baseline));
    RecordProperty("resident_at_end", std::to_string(after));
    if (residentMemoryMeaningful) {
        EXPECT_LE(after - baseline, allowedGrowth)
            << "resident " << baseline << " bytes after " << changesBeforeBaseline << " changes, "
            << after << " after " << changes;
    }
}
