// Makes the shipped sounds and soil pictures:
//   db1.wav        the voice-note template copied beside every new job: a short stretch of silence;
//   newanchor.wav  the add-anchor sound: a soft two-note chime;
//   SL_0.JPG .. SL_6.JPG  one soil picture per soil type, in the order of the soil-type list
//                  ("Clay", "Sand", "Mixed", "Organics", "1-Clay Fill", "2-Sand Fill", "3-Mixed Fill"),
//                  drawn as the hatch patterns engineers use on boring logs.
// Everything is generated here, deterministically, so a rebuild gives the same bytes.
//
//   dorvik_make_media OUTPUT_FOLDER

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr int kSize = 256; // soil pictures are square and tile seamlessly at this size
constexpr double kPi = 3.14159265358979323846;

void put16(QByteArray& out, std::uint16_t v)
{
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

void put32(QByteArray& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit PCM wave file.
QByteArray waveFile(const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    QByteArray out;
    out.append("RIFF");
    put32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::vector<std::int16_t> silence(double seconds)
{
    return std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kSampleRate), 0);
}

// Two short bell-like notes a fifth apart, each with a quick attack and an exponential fade, so the
// sound is noticeable without being harsh.
std::vector<std::int16_t> chime()
{
    struct Note {
        double start, frequency;
    };
    const std::array<Note, 2> notes{{{0.0, 880.0}, {0.09, 1318.5}}};
    const double length = 0.45;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(length * kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0.0;
        for (const Note& n : notes) {
            const double u = t - n.start;
            if (u < 0)
                continue;
            const double attack = std::min(1.0, u / 0.004);
            const double envelope = attack * std::exp(-u * 14.0);
            v += envelope * (std::sin(2 * kPi * n.frequency * u) + 0.25 * std::sin(4 * kPi * n.frequency * u));
        }
        // Fade the last 10 ms to zero so the sound ends without a click.
        const double tail = std::min(1.0, (length - t) / 0.01);
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(v * tail * 0.3, -1.0, 1.0) * 32767.0));
    }
    return samples;
}

// Draws a shape at (x, y) and at its wrapped copies, so that the picture tiles without seams when the
// soil column repeats it.
void wrapped(double x, double y, const std::function<void(double, double)>& draw)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            draw(x + dx * kSize, y + dy * kSize);
}

// Clay: rows of short horizontal dashes, staggered like brickwork.
void drawClay(QPainter& p, std::mt19937& rng)
{
    std::uniform_real_distribution<double> jitter(-1.5, 1.5);
    p.setPen(QPen(QColor(92, 58, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    const int rowStep = 16, dash = 22, gap = 10;
    for (int row = 0; row < kSize / rowStep; ++row) {
        const double y = row * rowStep + rowStep / 2.0;
        const double offset = (row % 2) ? (dash + gap) / 2.0 : 0.0;
        for (int k = 0; k < kSize / (dash + gap); ++k) {
            const double x = offset + k * (dash + gap) + jitter(rng);
            const double yy = y + jitter(rng) * 0.5;
            wrapped(x, yy, [&](double ax, double ay) { p.drawLine(QPointF(ax, ay), QPointF(ax + dash, ay)); });
        }
    }
}

// Sand: an even stipple of small dots.
void drawSand(QPainter& p, std::mt19937& rng, int count)
{
    std::uniform_real_distribution<double> pos(0.0, kSize);
    std::uniform_real_distribution<double> radius(0.9, 1.9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 88, 40));
    for (int i = 0; i < count; ++i) {
        const double x = pos(rng), y = pos(rng), r = radius(rng);
        wrapped(x, y, [&](double ax, double ay) { p.drawEllipse(QPointF(ax, ay), r, r); });
    }
    p.setBrush(Qt::NoBrush);
}

// Mixed: clay dashes with sand dots between them.
void drawMixed(QPainter& p, std::mt19937& rng)
{
    std::uniform_real_distribution<double> jitter(-1.5, 1.5);
    p.setPen(QPen(QColor(88, 64, 36), 2.2, Qt::SolidLine, Qt::RoundCap));
    const int rowStep = 32, dash = 22, gap = 42;
    for (int row = 0; row < kSize / rowStep; ++row) {
        const double y = row * rowStep + 8;
        const double offset = (row % 2) ? (dash + gap) / 2.0 : 0.0;
        for (int k = 0; k < kSize / (dash + gap); ++k) {
            const double x = offset + k * (dash + gap) + jitter(rng);
            wrapped(x, y, [&](double ax, double ay) { p.drawLine(QPointF(ax, ay), QPointF(ax + dash, ay)); });
        }
    }
    drawSand(p, rng, 450);
}

// Organics: dark peat with pale curling fibres (small spirals) and specks.
void drawOrganics(QPainter& p, std::mt19937& rng)
{
    std::uniform_real_distribution<double> pos(0.0, kSize);
    std::uniform_real_distribution<double> size(5.0, 13.0);
    std::uniform_real_distribution<double> turn(0.0, 2 * kPi);
    std::uniform_int_distribution<int> direction(0, 1);
    p.setPen(QPen(QColor(150, 128, 84), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 60; ++i) {
        const double x = pos(rng), y = pos(rng), r = size(rng), start = turn(rng);
        const double sense = direction(rng) ? 1.0 : -1.0;
        // One and a half turns winding inwards.
        QPainterPath spiral;
        const int steps = 40;
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            const double a = start + sense * t * 3 * kPi, rr = r * (1.0 - 0.8 * t);
            const QPointF pt(rr * std::cos(a), rr * std::sin(a));
            if (k == 0)
                spiral.moveTo(pt);
            else
                spiral.lineTo(pt);
        }
        wrapped(x, y, [&](double ax, double ay) { p.drawPath(spiral.translated(ax, ay)); });
    }
    std::uniform_real_distribution<double> radius(0.8, 1.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 100, 62));
    for (int i = 0; i < 250; ++i) {
        const double x = pos(rng), y = pos(rng), r = radius(rng);
        wrapped(x, y, [&](double ax, double ay) { p.drawEllipse(QPointF(ax, ay), r, r); });
    }
    p.setBrush(Qt::NoBrush);
}

// Fill: diagonal hatching over the natural soil's pattern (placed, not natural, ground).
void drawFillHatch(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40, 170), 1.6));
    const int step = 32; // divides the picture size, so the hatch tiles too
    for (int c = -kSize; c < 2 * kSize; c += step)
        p.drawLine(QPointF(c, kSize), QPointF(c + kSize, 0));
}

QImage soilPicture(int index)
{
    struct Style {
        QColor ground;
        int pattern; // 0 clay, 1 sand, 2 mixed, 3 organics
        bool fill;
    };
    const std::array<Style, 7> styles{{
        {QColor(196, 154, 108), 0, false}, // Clay
        {QColor(236, 218, 160), 1, false}, // Sand
        {QColor(212, 188, 138), 2, false}, // Mixed
        {QColor(62, 48, 32), 3, false},    // Organics
        {QColor(196, 154, 108), 0, true},  // 1-Clay Fill
        {QColor(236, 218, 160), 1, true},  // 2-Sand Fill
        {QColor(212, 188, 138), 2, true},  // 3-Mixed Fill
    }};
    const Style& style = styles[static_cast<std::size_t>(index)];

    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(style.ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    std::mt19937 rng(1000u + static_cast<unsigned>(style.pattern)); // a fill shows its natural soil's grain
    switch (style.pattern) {
    case 0: drawClay(p, rng); break;
    case 1: drawSand(p, rng, 900); break;
    case 2: drawMixed(p, rng); break;
    default: drawOrganics(p, rng); break;
    }
    if (style.fill)
        drawFillHatch(p);
    p.end();
    return image;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "dorvik_make_media: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeJpeg(const QString& path, const QImage& image)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "JPG", 90) || !file.commit()) {
        std::fprintf(stderr, "dorvik_make_media: cannot write %s (JPEG support missing?)\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Image format plug-ins are found through the application object; no display is needed.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dorvik_make_media OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "dorvik_make_media: cannot make %s\n", argv[1]);
        return 1;
    }

    bool ok = writeBytes(out.filePath("db1.wav"), waveFile(silence(0.5)));
    ok = writeBytes(out.filePath("newanchor.wav"), waveFile(chime())) && ok;
    for (int i = 0; i < 7; ++i)
        ok = writeJpeg(out.filePath(QStringLiteral("SL_%1.JPG").arg(i)), soilPicture(i)) && ok;
    return ok ? 0 : 1;
}
