// The saves of the export on the scale the program meets them.
//
// Alt+S in the 800 x 500 month window, to the written file, for BMP, PNG
// and JPEG (capture into memory, written once in the chosen format),
// beside writing the same grabbed image straight with QImageWriter; and
// beside grabbing and writing it straight, which is the least a save can
// do.
//
// The year table of a leap year built and written, beside writing the same
// bytes with one plain write().
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says other.

#include "export/html_table.h"
#include "export/image_encoders.h"
#include "export/image_save.h"
#include "platform/draw/bitmap_qt.h"
#include "platform/draw/capture.h"
#include "platform/gui/gui.h"
#include "platform/qt/qtext.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The one QApplication of the process is made on the first call and kept until exit. The offscreen
// platform is set only when the environment names none, and before construction, which is when Qt
// reads it.
void ensureApplication() {
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // These are static because QApplication keeps argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "export_bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// One temporary folder for the whole run, removed when the static is destroyed at exit.
const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The trailing slash lets callers append a file name directly.
std::string bio() { return folder().path().toStdString() + "/"; }

// The month window: a grid, three curves of 31 days for each of two persons
// and the key hint.
void ensureMonthWindow() {
    ensureApplication();
    // The window is built once, and later benchmarks reuse it with whatever changes earlier ones
    // made.
    if (platform::windowExists("FormBio")) return;
    platform::WindowSpec w;
    w.name = "FormBio";
    w.width = 800;
    w.height = 500;
    w.background = platform::rgb(255, 255, 255);
    w.font = platform::FontSpec{"Arial", 8};
    platform::defineWindow(w);
    // The day position, 40 + d * 24, goes in the second and fourth places, the same 24-pixel step
    // the day labels use along x.
    for (int d = 0; d < 31; ++d) platform::drawLine("FormBio", 40, 40 + d * 24, 440, 40 + d * 24, platform::rgb(220, 220, 220));
    for (int r = 0; r <= 10; ++r) platform::drawLine("FormBio", 40 + r * 40, 40, 40 + r * 40, 760, platform::rgb(220, 220, 220));
    const platform::Colour colours[] = {platform::rgb(0, 160, 0), platform::rgb(0, 0, 200), platform::rgb(200, 0, 0)};
    const double periods[] = {28.0, 33.0, 23.0};
    for (int p = 0; p < 6; ++p)
        for (int d = 0; d < 30; ++d) {
            // The value stays within 240 ± 190, from 50 to 430. For p = 0, period 28 and day 7,
            // the sine is 1, so y is 50. Curves p and p + 3 share a colour and a period but are 9
            // days apart in phase.
            auto y = [&](int day) { return 240 - static_cast<int>(190 * std::sin(2 * M_PI * (day + p * 3) / periods[p % 3])); };
            // 30 segments join the 31 points of days 0 to 30.
            platform::drawLine("FormBio", y(d), 40 + d * 24, y(d + 1), 40 + (d + 1) * 24, colours[p % 3], 2);
        }
    for (int d = 0; d < 31; ++d) {
        platform::LabelSpec l;
        l.name = "lblDay" + std::to_string(d);
        l.x = 32 + d * 24;
        l.y = 445;
        l.width = 20;
        l.height = 14;
        l.text = std::to_string(d + 1);
        l.transparent = true;
        platform::addLabel("FormBio", l);
    }
    platform::LabelSpec hint;
    hint.name = "lblHint";
    hint.x = 10;
    hint.y = 475;
    hint.width = 780;
    hint.height = 18;
    // BM_AltS passes this label's name on. The other window benchmarks blank its text first, and
    // it stays blank afterwards because the window is built only once.
    hint.text = "Alt+S - save, Esc - close";
    platform::addLabel("FormBio", hint);
}

qvkt::ImageSaveInputs saveInputs(const char* word) {
    qvkt::GPLUSINIT();
    qvkt::ImageSaveInputs in;
    in.CNAME1 = "Anna";
    in.BDATE1 = qvkt::Date::fromYmd(1980, 3, 15);
    in.PATHBIO = bio();
    in.AMIMETYPE = qvkt::INITGDIPLUS();
    // The part after the slash becomes the word, so "image/png" gives "png". With no slash, find
    // gives npos, npos + 1 is 0, and the whole type is kept.
    for (const std::string& t : in.AMIMETYPE) in.AMIMEITEM.push_back(t.substr(t.find('/') + 1));
    for (std::size_t i = 0; i < in.AMIMEITEM.size(); ++i)
        if (in.AMIMEITEM[i] == word) in.mimeIndex = static_cast<int>(i) + 1;
    // Messages are discarded, so a save reports nothing during timing.
    in.tell = [](const std::string&) {};
    return in;
}

// A benchmark's range argument indexes this array: 0 bmp, 1 png, 2 jpeg.
const char* const kWords[] = {"bmp", "png", "jpeg"};

void BM_AltS(benchmark::State& state) {
    ensureMonthWindow();
    const qvkt::ImageSaveInputs in = saveInputs(kWords[state.range(0)]);
    for (auto _ : state) qvkt::FORM2FILE(qvkt::SavedView::Month, "FormBio", "lblHint", in);
    state.SetLabel(kWords[state.range(0)]);
}
BENCHMARK(BM_AltS)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void writeStraight(const QImage& image, const char* word) {
    QImageWriter writer(QString::fromStdString(bio() + "direct." + word), word);
    // 50 is the same quality BM_ServiceSave passes.
    writer.setQuality(50);
    // Aborting keeps a failed write from being timed as a fast one.
    if (!writer.write(image)) std::abort();
}

void BM_DirectWrite(benchmark::State& state) {
    ensureMonthWindow();
    platform::setProperty("FormBio", "lblHint", "Text", std::string());
    // The grab happens once, before the loop, so only the encoding and writing are timed.
    const QImage image = platform::grabClientArea(*platform::windowWidget("FormBio"));
    for (auto _ : state) writeStraight(image, kWords[state.range(0)]);
    state.SetLabel(kWords[state.range(0)]);
}
BENCHMARK(BM_DirectWrite)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The same picture as it comes back from the capture's bitmap file.
void BM_DirectWriteOfCapture(benchmark::State& state) {
    ensureMonthWindow();
    platform::setProperty("FormBio", "lblHint", "Text", std::string());
    const std::string file = bio() + "capture.bmp";
    // The round trip through a bitmap file gives the image in the form loadBmp returns it, which
    // may differ from the grab's.
    platform::writeBmp(platform::grabClientArea(*platform::windowWidget("FormBio")), platform::toQt(file));
    const QImage image = platform::loadBmp(file);
    for (auto _ : state) writeStraight(image, kWords[state.range(0)]);
    state.SetLabel(kWords[state.range(0)]);
}
BENCHMARK(BM_DirectWriteOfCapture)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The encoder service's save of the grabbed image alone.
void BM_ServiceSave(benchmark::State& state) {
    ensureMonthWindow();
    const qvkt::ImageSaveInputs in = saveInputs(kWords[state.range(0)]);
    platform::setProperty("FormBio", "lblHint", "Text", std::string());
    const int bitmap = qvkt::addBitmap(platform::captureWindow("FormBio", "lblHint"));
    const std::string file = bio() + "service." + kWords[state.range(0)];
    for (auto _ : state)
        qvkt::GPLUSSAVEHBITMAPTOFILE(bitmap, file, 800, 500, in.AMIMETYPE[in.mimeIndex - 1], 50);
    qvkt::DELETEOBJECT(bitmap);
    state.SetLabel(kWords[state.range(0)]);
}
// Only png and jpeg run here.
BENCHMARK(BM_ServiceSave)->DenseRange(1, 2)->Unit(benchmark::kMillisecond);

void BM_GrabAndDirectWrite(benchmark::State& state) {
    ensureMonthWindow();
    // Here the grab is inside the loop, so each iteration pays for both the grab and the write.
    for (auto _ : state)
        writeStraight(platform::grabClientArea(*platform::windowWidget("FormBio")), kWords[state.range(0)]);
    state.SetLabel(kWords[state.range(0)]);
}
BENCHMARK(BM_GrabAndDirectWrite)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

qvkt::YearTableInputs leapYear() {
    qvkt::YearTableInputs in;
    in.CNAME1 = "Anna";
    in.CNAME2 = "Boris";
    in.BDATE1 = qvkt::Date::fromYmd(1980, 3, 15);
    in.BDATE2 = qvkt::Date::fromYmd(2000, 1, 1);
    in.DATEBIO = qvkt::Date::fromYmd(2024, 5, 1);
    const qvkt::Date first = qvkt::Date::fromYmd(2024, 1, 1);
    // 366 days starting on 1 January 2024. When each series starts empty, s.size() equals i, so
    // the value is (48 · i) mod 201 − 100: −100 on day 0 and −52 on day 1.
    for (int i = 0; i < 366; ++i) {
        in.AYEAR.push_back(qvkt::dateText(first + i));
        for (auto& row : in.series)
            for (std::vector<int>& s : row)
                s.push_back((i * 37 + static_cast<int>(s.size()) * 11) % 201 - 100);
    }
    // The periods are parsed from text.
    in.periods = {qvkt::fieldNumber("28.426125"), qvkt::fieldNumber("33.163812"),
                  qvkt::fieldNumber("23.688437")};
    in.PATHBIO = bio();
    in.CNAMEAPP = "Quorvel-KT";
    in.CVER = "5.3";
    in.today = qvkt::today();
    in.tell = [](const std::string&) {};
    return in;
}

void BM_YearTable(benchmark::State& state) {
    const qvkt::YearTableInputs in = leapYear();
    for (auto _ : state) qvkt::BIOY2HTML(in);
}
BENCHMARK(BM_YearTable)->Unit(benchmark::kMicrosecond);

void BM_YearTableBuildOnly(benchmark::State& state) {
    const qvkt::YearTableInputs in = leapYear();
    // Set beside BM_YearTable, this benchmark separates the cost of building the text from the
    // cost of writing it.
    for (auto _ : state) benchmark::DoNotOptimize(qvkt::yearTableText(in));
}
BENCHMARK(BM_YearTableBuildOnly)->Unit(benchmark::kMicrosecond);

void BM_PlainWrite(benchmark::State& state) {
    const std::string bytes = qvkt::yearTableText(leapYear());
    const std::string path = bio() + "plain.html";
    for (auto _ : state) {
        // O_TRUNC makes every iteration write the whole file anew.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A short write aborts rather than retries, so every timed iteration wrote all the bytes.
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        ::close(fd);
    }
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond);

} // namespace
