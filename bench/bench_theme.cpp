// Timings of the theme engine, each printed as a ratio against a baseline measured in the same
// run: member lookup (by typed key, as the controls look up, and by key text) against a bare hash keyed by the key's address, loading the themes file against reading and
// tokenising it, switching back to the theme before against one repaint (its pictures kept decoded,
// and dropped as they were before), and a theme switch against one repaint of the same form and against style sheets
// giving the same colours. Switches, repaints and style sheets are all timed through the event
// loop, until the form is painted.
//
//   bench_theme [lookups=2000000] [controls=2000]   (controls=0 leaves out the switch)
//
// Instructions per lookup: valgrind --tool=callgrind --toggle-collect='*lookupLoop*' bench_theme 200000 0

#include "BenchSupport.h"
#include "BenchThemes.h"

#include "platform/Container.h"
#include "platform/HostWindow.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemedControl.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace corvane;
using bench::median;
using bench::medianPainted;

namespace {

// Being volatile, each write to it is observable behaviour, so the compiler has to work out the
// sums that go into it; without that, a timed loop whose result nobody uses could be removed whole
// and its time would mean nothing.
volatile long long g_sink = 0; // keeps results alive

// The lookup loops stand alone so that callgrind can count them (--toggle-collect).
Q_NEVER_INLINE long long lookupLoopThemeColour(const std::vector<const char *> &keys, int count)
{
    long long s = 0;
    // The keys are walked round and round, i modulo n, so the list must hold at least one key when
    // count is above zero. The other two lookup loops have the same shape, so the cost of the
    // modulo weighs on each side of a ratio.
    const size_t n = keys.size();
    for (int i = 0; i < count; ++i)
        s += themeColour(keys[size_t(i) % n]);
    return s;
}

// The same loop as for text keys, but the element type selects the ColourKey overload of
// themeColour, so the two times differ by the kind of lookup alone.
Q_NEVER_INLINE long long lookupLoopTyped(const std::vector<ColourKey> &keys, int count)
{
    long long s = 0;
    const size_t n = keys.size();
    for (int i = 0; i < count; ++i)
        s += themeColour(keys[size_t(i) % n]);
    return s;
}

// The baseline: what a lookup by key text does at its cheapest, a hash keyed by the key's address holding
// the number itself.
Q_NEVER_INLINE long long lookupLoopHash(const QHash<const char *, int> &hash, const std::vector<const char *> &keys,
                                        int count)
{
    // The hash compares pointers, not text: the keys passed in must be the very addresses that
    // were inserted. An equal string stored elsewhere would miss, and value() would return 0
    // without a sign of it.
    long long s = 0;
    const size_t n = keys.size();
    for (int i = 0; i < count; ++i)
        s += hash.value(keys[size_t(i) % n]);
    return s;
}

// Keeps the key rather than the picture, so that each ChangeTheme asks for the picture the key
// stands for at that moment and hands it to the widget.
class PictureBox : public PictureWidget, public ThemedControl
{
public:
    PictureBox(QWidget *parent, PictureKey key) : PictureWidget(parent, PictureWidget::Fill), m_key(key) {}
    void ChangeTheme() override { setPicture(themePicture(m_key)); }

private:
    PictureKey m_key;
};

class BenchBox : public Container, public ThemedControl
{
public:
    explicit BenchBox(QWidget *parent) : Container(parent) {}
    // The style sheets in main set these same two colours, a border and a background. A colour
    // added or changed here needs the same there, or the style sheet ratios no longer compare like
    // with like.
    void ChangeTheme() override
    {
        setBorderColor(themeColour(kContainerBorderColor));
        setBackColor(themeColour(kPanelVerticalNotFocusedBackColor));
    }
};

// The number holds red in its lowest byte, then green, then blue, the reverse of the #rrggbb text
// that a style sheet reads. For example 0x0080FF gives red 255, green 128, blue 0, and so
// "#ff8000". Bits above the 24th are ignored.
QString hexColour(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF).name();
}

// Times are held in seconds throughout and scaled only here: 0.0025 with the default scale prints
// as 2.500 ms. Unit and scale must be passed as a pair, such as "ns" with 1e9.
void line(const char *what, double seconds, const char *unit = "ms", double scale = 1e3)
{
    std::printf("  %-56s %10.3f %s\n", what, seconds * scale, unit);
}

void ratio(const char *what, double a, double b) { std::printf("  %-56s %10.2f x\n", what, a / b); }

} // namespace

int main(int argc, char **argv)
{
    // QApplication picks its platform plugin while it is constructed, so the variable must be set
    // before it. A value already in the environment wins, which lets the bench run on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Warnings from these categories are switched off before any work starts, so that none is
    // formatted and written inside a timed span.
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false"));
    const int lookups = argc > 1 ? std::atoi(argv[1]) : 2000000;
    // atoi yields 0 for text that is not a number, and 0 leaves out both sections that show a
    // form, the switching back as well as the switch.
    const int controls = argc > 2 ? std::atoi(argv[2]) : 2000;

    QTemporaryDir dir;
    // From here on the relative name Themes.xml means the file in the temporary folder, for the
    // write just below and for the read baselines further down. The folder is removed when dir
    // goes out of scope.
    QDir::setCurrent(dir.path());
    const QByteArray xml = bench::artThemesFile();
    bench::writeFile(QStringLiteral("Themes.xml"), xml);
    std::printf("themes file: 6 themes x %d members, %.1f MiB\n", themeKeyCount(), xml.size() / 1048576.0);

    ThemesManager *manager = ThemesManager::ensure();
    manager->setThemeNumber(1);

    // --- lookups ---------------------------------------------------------------------------
    QStringList keys;
    QHash<const char *, int> plain;
    // Three views of one key table in the same order: QString keys for GetMember, the table's own
    // pointers for themeColour, and a hash from those pointers to the numbers of theme 1. A member
    // that does not convert to an integer is stored as 0; only the cost of finding it matters.
    for (int i = 0; i < themeKeyCount(); ++i) {
        keys.append(QString::fromLatin1(themeKeys()[i].key));
        plain.insert(themeKeys()[i].key, manager->GetMember(keys.last()).toInt());
    }
    const int n = int(keys.size());
    std::vector<const char *> keyPointers;
    for (int i = 0; i < n; ++i)
        keyPointers.push_back(themeKeys()[i].key);
    // The colour keys, typed and as text.
    std::vector<ColourKey> colourKeys;
    std::vector<const char *> colourTexts;
    QHash<const char *, int> colourPlain;
    for (int i = 0; i < n; ++i)
        if (themeKeys()[i].kind == MemberKind::Colour) {
            // ColourKey covers the colour members only, so the text lookup and the hash are
            // measured again over just these keys. Each typed figure is then set against times
            // over the same keys and a hash of the same size.
            colourKeys.push_back(ColourKey(themeKeys()[i].key));
            colourTexts.push_back(themeKeys()[i].key);
            colourPlain.insert(themeKeys()[i].key, plain.value(themeKeys()[i].key));
        }
    const double tGet = median(5, [&] {
        long long s = 0;
        // typeId() uses the returned value without converting it, so the loop times the lookup and
        // not a conversion.
        for (int i = 0; i < lookups; ++i)
            s += manager->GetMember(keys[i % n]).typeId();
        g_sink = g_sink + s;
    });
    const double tColour = median(5, [&] { g_sink = g_sink + lookupLoopThemeColour(keyPointers, lookups); });
    const double tHash = median(5, [&] { g_sink = g_sink + lookupLoopHash(plain, keyPointers, lookups); });
    const double tTyped = median(5, [&] { g_sink = g_sink + lookupLoopTyped(colourKeys, lookups); });
    const double tColourText = median(5, [&] { g_sink = g_sink + lookupLoopThemeColour(colourTexts, lookups); });
    const double tColourHash = median(5, [&] { g_sink = g_sink + lookupLoopHash(colourPlain, colourTexts, lookups); });
    std::printf("\nLookups (%d over the %d colour keys)\n", lookups, int(colourKeys.size()));
    // The whole run is divided by the number of lookups: 0.02 s over 2,000,000 lookups prints as
    // 10.000 ns. The ratios take the undivided times, since the count is the same on both sides
    // and cancels out.
    line("themeColour(ColourKey) per lookup", tTyped / lookups, "ns", 1e9);
    line("themeColour(const char *) per lookup", tColourText / lookups, "ns", 1e9);
    line("QHash<const char *, int>::value() per lookup (baseline)", tColourHash / lookups, "ns", 1e9);
    ratio("themeColour(ColourKey) / address-keyed QHash lookup", tTyped, tColourHash);
    ratio("themeColour(const char *) / address-keyed QHash lookup", tColourText, tColourHash);
    std::printf("\nLookups (%d over the %d keys)\n", lookups, n);
    line("themeColour(const char *) per lookup", tColour / lookups, "ns", 1e9);
    line("GetMember(QString) per lookup", tGet / lookups, "ns", 1e9);
    line("QHash<const char *, int>::value() per lookup (baseline)", tHash / lookups, "ns", 1e9);
    ratio("themeColour / address-keyed QHash lookup", tColour, tHash);
    ratio("GetMember / address-keyed QHash lookup", tGet, tHash);

    // --- loading ---------------------------------------------------------------------------
    const QString temp = manager->TempFolder();
    // Preparation for the cold loads, kept apart from the timed body so that deleting is not
    // counted as loading. It removes the files directly in the folder and leaves subfolders alone.
    auto emptyTemp = [&] {
        QDir d(temp);
        for (const QString &f : d.entryList(QDir::Files))
            d.remove(f);
    };
    const double tCold = median(7, [&] { manager->LoadThemes(); }, emptyTemp);
    // One untimed load after the cold runs, so that the first warm run already finds what a load
    // leaves on disk.
    manager->LoadThemes();
    const double tWarm = median(11, [&] { manager->LoadThemes(); });
    const double tRead = median(11, [&] {
        QFile f(QStringLiteral("Themes.xml"));
        f.open(QIODevice::ReadOnly);
        g_sink = g_sink + f.readAll().size();
    });
    const double tStream = median(11, [&] {
        QFile f(QStringLiteral("Themes.xml"));
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader r(f.readAll());
        long long s = 0;
        // atEnd() also turns true on a parse error, so malformed input ends the loop as well.
        // Adding up token types and text sizes makes the result depend on every token read.
        while (!r.atEnd()) {
            s += r.readNext();
            if (r.isCharacters())
                s += r.text().size();
        }
        g_sink = g_sink + s;
    });
    const double tPugi = median(11, [&] {
        QFile f(QStringLiteral("Themes.xml"));
        f.open(QIODevice::ReadOnly);
        // The in-place parse writes into this buffer and the document keeps pointers into it. The
        // bytes must therefore be read afresh for each run and declared before doc, so that they
        // are destroyed after it.
        QByteArray bytes = f.readAll();
        pugi::xml_document doc;
        g_sink = g_sink + bool(doc.load_buffer_inplace(bytes.data(), size_t(bytes.size())));
    });
    std::printf("\nLoadThemes (%d pictures per load)\n", 6 * 33);
    // The count of pictures is written in by hand, not taken from the load, so it has to follow
    // the themes file when that changes.
    line("LoadThemes cold (empty TempFolder)", tCold);
    line("LoadThemes warm (pictures on disk)", tWarm);
    line("QFile::readAll of the file", tRead);
    line("QXmlStreamReader pass over every token", tStream);
    line("pugixml parse in place (for reference)", tPugi);
    ratio("warm / readAll", tWarm, tRead);
    ratio("warm / QXmlStreamReader pass", tWarm, tStream);
    ratio("cold / readAll", tCold, tRead);
    ratio("cold / QXmlStreamReader pass", tCold, tStream);
    ratio("cold / warm", tCold, tWarm);

    // --- switching back -------------------------------------------------------------------
    // Every picture of the theme, each shown by two controls: switching to theme 2 and back to 1,
    // timed for the switch back, with the pictures of theme 1 kept decoded (now) and dropped when
    // theme 2 came (as every switch did before: PictureCache::dropUnused), against one repaint.
    if (controls > 0) {
        HostWindow *host = HostWindow::instance();
        host->resize(1280, 900);
        host->show();
        auto *form = new QWidget;
        form->resize(1100, 700);
        QList<QWidget *> pictures;
        for (int i = 0; i < themeKeyCount(); ++i)
            if (themeKeys()[i].kind == MemberKind::Picture)
                for (int twice = 0; twice < 2; ++twice) {
                    auto *b = new PictureBox(form, PictureKey(themeKeys()[i].key));
                    // The index is taken before the append, so it is this control's own place in a
                    // grid of 16 columns. For k = 17 that is column 1, row 1, at x = 70 and y =
                    // 48; the steps of 66 and 44 leave 2 pixels between controls, so none hides
                    // another.
                    const int k = int(pictures.size());
                    b->setGeometry(4 + (k % 16) * 66, 4 + (k / 16) * 44, 64, 42);
                    pictures.append(b);
                }
        host->openForm(form, true);
        bench::PaintWatch watch({form, pictures.first(), pictures.last()});
        bench::untilPainted(watch, "first showing");
        manager->setThemeNumber(1);
        bench::untilPainted(watch, "theme 1");
        quint64 decodes[2] = {0, 0};
        double tBack[2] = {0, 0};
        // The flag doubles as the array index: 0 holds the results with pictures kept, 1 those
        // with pictures dropped.
        for (const bool dropped : {false, true}) {
            quint64 before = 0;
            tBack[dropped] = medianPainted(
                11, watch, "switch back",
                [&] {
                    before = PictureCache::decodeCount();
                    manager->setThemeNumber(1);
                },
                [&] {
                    manager->setThemeNumber(2);
                    // Theme 2 must be fully painted before the timed part begins, or its painting
                    // would run into the switch back. It also means the controls show the pictures
                    // of theme 2 by the time dropUnused is called.
                    bench::untilPainted(watch, "switch to theme 2");
                    if (dropped)
                        PictureCache::dropUnused();
                    before = PictureCache::decodeCount();
                });
            // The counter's start is overwritten on each run, so this difference is the number of
            // decodes in the last run alone, not a sum over all 11. It is read after the painting,
            // so pictures decoded only when drawn are counted too.
            decodes[dropped] = PictureCache::decodeCount() - before;
        }
        const double tRepaint = medianPainted(11, watch, "repaint", [&] { form->update(); });
        std::printf("\nSwitching back to the theme before, %d controls showing its %d pictures (event loop)\n",
                    int(pictures.size()), int(pictures.size() / 2));
        line("one repaint of the form (update, event loop)", tRepaint);
        line("switch back, pictures kept decoded", tBack[0]);
        line("switch back, pictures dropped at the switch (before)", tBack[1]);
        std::printf("  %-56s %10llu\n", "pictures decoded by the switch back, kept", (unsigned long long)decodes[0]);
        std::printf("  %-56s %10llu\n", "pictures decoded by the switch back, dropped", (unsigned long long)decodes[1]);
        ratio("switch back, kept / repaint", tBack[0], tRepaint);
        ratio("switch back, dropped / repaint", tBack[1], tRepaint);
        ratio("switch back, dropped / kept", tBack[1], tBack[0]);
        // The form has to go before the next section, or its picture controls would take part in
        // the theme switches timed there.
        delete form;
    }

    // --- the switch ------------------------------------------------------------------------
    if (controls > 0) {
        HostWindow *host = HostWindow::instance();
        host->resize(1280, 900);
        host->show();
        auto *form = new QWidget;
        form->resize(1100, 700);
        QList<BenchBox *> boxes;
        const int columns = 50;
        for (int i = 0; i < controls; ++i) {
            auto *b = new BenchBox(form);
            // Box 51 lands in column 1, row 1, at x = 25 and y = 18. With the default 2,000 boxes
            // the last row starts at 4 + 39 * 14 = 550, inside the form's height of 700; the last
            // box must stay in view, because the watch below waits for its paint.
            b->setGeometry(4 + (i % columns) * 21, 4 + (i / columns) * 14, 20, 13);
            boxes.append(b);
        }
        host->openForm(form, true);
        // Painted means: the form, its first and its last control have had their paint event.
        bench::PaintWatch watch({form, boxes.first(), boxes.last()});
        bench::untilPainted(watch, "first showing");

        int theme = 1;
        // The results come back in the order of this list, which the indexes 0, 1 and 2 below rely
        // on.
        const std::vector<double> t = bench::mediansPainted(
            21, watch,
            {{"repaint", [&] { form->update(); }},
             {"switch", [&] { manager->setThemeNumber(theme = 3 - theme); }},
             {"updates", [&] {
                  // Repaints every box without any theme work, which shows how much of a switch is
                  // plain drawing.
                  for (BenchBox *b : std::as_const(boxes))
                      b->update();
              }}});
        const double tRepaint = t[0], tSwitch = t[1], tUpdates = t[2];
        // The same switch leaving the application's palette alone: the cost of passing the theme's
        // palette on to every widget of the application is Qt's palette propagation.
        manager->setApplicationPalette(false);
        bench::untilPainted(watch, "palette given back");
        const double tSwitchOwn = medianPainted(21, watch, "switch, ApplicationPalette off",
                                                [&] { manager->setThemeNumber(theme = 3 - theme); });
        manager->setApplicationPalette(true);
        // The palette change is painted out here, so that its work does not fall into the style
        // sheet times.
        bench::untilPainted(watch, "palette taken again");

        // Style sheets giving the same borders and colours; the controls paint nothing of their own
        // meanwhile, so each box is drawn once, by the style.
        QString sheets[2];
        for (int t = 1; t <= 2; ++t) {
            manager->setThemeNumber(t);
            // In a style sheet selector the :: of a C++ namespace is written as --, so this names
            // corvane::Container, and a type selector matches subclasses too. Colours are read for
            // the theme set just above: sheets[0] is theme 1, sheets[1] theme 2.
            sheets[t - 1] = QStringLiteral("corvane--Container { border: 1px solid %1; background-color: %2; }")
                                .arg(hexColour(manager->GetMember(QStringLiteral("Container.BorderColor")).toInt()),
                                     hexColour(manager->GetMember(QStringLiteral("PanelVertical.NotFocused.BackColor")).toInt()));
        }
        for (BenchBox *b : std::as_const(boxes)) {
            b->setTransparent(true);
            b->setBorderWidth(0);
            // A plain QWidget subclass draws a style sheet background only with this attribute;
            // without it the sheets would be timed with less drawing than the theme switch.
            b->setAttribute(Qt::WA_StyledBackground);
        }
        bench::untilPainted(watch, "style sheet set-up");
        int sheet = 0;
        // Flipping the index first makes the runs alternate between the two texts, starting with
        // sheets[1], so each call really changes the sheet.
        const double tAppSheet = medianPainted(9, watch, "qApp->setStyleSheet", [&] { qApp->setStyleSheet(sheets[sheet ^= 1]); });
        // The application's sheet is cleared and painted out before the form's own is timed, or
        // the boxes would be styled from both.
        qApp->setStyleSheet(QString());
        bench::untilPainted(watch, "qApp->setStyleSheet(empty)");
        const double tFormSheet = medianPainted(9, watch, "form->setStyleSheet", [&] { form->setStyleSheet(sheets[sheet ^= 1]); });
        form->setStyleSheet(QString());

        std::printf("\nTheme switch of %d themed controls in a shown form, through the event loop (offscreen)\n", controls);
        line("one repaint of the form (update, event loop)", tRepaint);
        line("ThemeNumber assignment (event loop)", tSwitch);
        line("the same, ApplicationPalette off (event loop)", tSwitchOwn);
        line("update() of every control (event loop)", tUpdates);
        line("qApp->setStyleSheet, same colours (event loop)", tAppSheet);
        line("form->setStyleSheet, same colours (event loop)", tFormSheet);
        ratio("switch / repaint", tSwitch, tRepaint);
        ratio("switch, ApplicationPalette off / repaint", tSwitchOwn, tRepaint);
        ratio("update() of every control / repaint", tUpdates, tRepaint);
        ratio("qApp->setStyleSheet / switch", tAppSheet, tSwitch);
        ratio("form->setStyleSheet / switch", tFormSheet, tSwitch);
    }

    HostWindow *host = HostWindow::instance();
    // The name is removed through the host, so this has to come before the host is deleted. The
    // host in turn must go before main returns, because a widget may not outlive the QApplication.
    host->removeNamedObject(QStringLiteral("ThemesManager"));
    delete host;
    return 0;
}
