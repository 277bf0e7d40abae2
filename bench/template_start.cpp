// Building the template list of a large library at start, and loading one template with the
// loader's waits taken by a clock that does not wait.
//
// Budgets: the list of a 5,000-template library (15,000 files) is built at 100,000 templates
// per second or more ("templates/s": the list in 50 ms at start, about the cost of reading the
// folder itself), and a template loads at 100 per second or more ("loads/s", wall time, the
// Busy window's rounding left out): a tenth of the second the Busy window stays up anyway.

#include "document/configuration.h"
#include "document/template_catalogue.h"
#include "document/template_files.h"
#include "document/template_loader.h"
#include "document/value_forms.h"
#include "document/settings_store.h"
#include "platform/clock.h"
#include "platform/input_boxes.h"
#include "platform/message_boxes.h"
#include "platform/printing_service.h"
#include "platform/screen.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tw;

namespace {

constexpr int libraryTemplates = 5000;

// The outside world of a load that asks nothing and waits for nothing.
class QuietMessages : public MessageBoxes
{
public:
    Answer ask(const QString &, Buttons buttons, Icon) override { return defaultAnswer(buttons); }
};
class QuietInputs : public InputBoxes
{
public:
    std::optional<QString> ask(const QString &, const QString &) override { return std::nullopt; }
};
class InstantClock : public Clock
{
public:
    qint64 nowMs() const override { return 0; }
    void letEventsRun() override {}

protected:
    WaitResult wait(const std::function<bool()> &, qint64) override { return WaitResult::Done; }
};
class WideScreen : public Screen
{
public:
    QSize sizePixels() const override { return {1920, 1080}; }
};
class EveryFont : public PrintingService
{
public:
    std::optional<QStringList> fontNames() const override { return QStringList{QStringLiteral("Arial")}; }
    bool fontAvailable(const QString &) const override { return true; }
};
class NoWindows : public LoaderView
{
public:
    QString name;
    void setListText(const QString &t) override { name = t; }
    void showBusy(const QString &) override {}
    void abandonBusy() override {}
    void applyGeometry(const LoaderGeometry &, const QString &, const QString &) override {}
    int frameExtraHeight() const override { return 0; }
    void setPlainPictureMarker(bool) override {}
    void labelLoaded() override {}
    void showLoadedLabel() override {}
    void setAuthorMarker(const QString &) override {}
    void focusResize() override {}
    void focusTextBox() override {}
};

// A small GIF: one pixel, one colour.
QByteArray tinyGif()
{
    static const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 200, 180, 120, 0, 0, 0,
                                        ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';'};
    return QByteArray(reinterpret_cast<const char *>(gif), sizeof gif);
}

LabelDocument sampleLabel()
{
    LabelDocument doc;
    doc.height = {45, std::nullopt};
    doc.width = {70, std::nullopt};
    doc.backgroundColor = 12632256;
    for (int i = 0; i < 5; ++i) {
        TextField &f = doc.fields[i];
        f.top = 150 + 300 * i;
        f.left = 200;
        f.fontName = QStringLiteral("Arial");
        f.text = QStringLiteral("Roll text %1").arg(i);
        f.visible = true;
    }
    doc.fieldCentred[1] = true;
    return doc;
}

void BM_CatalogueOfALargeLibrary(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString templates = WorkingFolder(dir.path()).templates();
    QDir().mkpath(templates);
    for (int i = 0; i < libraryTemplates; ++i) {
        const QString base = templates + QStringLiteral("/%1_roll_%2").arg(i % 2 ? "QRS" : "ampico").arg(i, 4, 10, QChar(u'0'));
        for (const char *ext : {".gif", ".twl", ".txc"}) {
            QFile f(base + QLatin1String(ext));
            f.open(QIODevice::WriteOnly);
        }
    }
    TemplateCatalogue catalogue;
    for (auto _ : state) {
        catalogue.buildFromThumbnails(templates);
        benchmark::DoNotOptimize(catalogue.count());
    }
    state.counters["templates/s"] = benchmark::Counter(double(state.iterations()) * libraryTemplates, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CatalogueOfALargeLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadOneTemplate(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir().mkpath(WorkingFolder(dir.path()).templates());
    if (!writeFileAtomically(WorkingFolder(dir.path()).layout(QStringLiteral("qrs_100")), composeLayout(sampleLabel()))
        || !writeFileAtomically(WorkingFolder(dir.path()).picture(QStringLiteral("qrs_100")), scramble(tinyGif()))
        || !writeFileAtomically(WorkingFolder(dir.path()).settingsFile(), composeSettings(Settings{}))) {
        state.SkipWithError("the fixture could not be written");
        return;
    }

    QuietMessages messages;
    QuietInputs inputs;
    InstantClock clock;
    WideScreen screen;
    EveryFont printing;
    LabelSession session;
    const WorkingFolder folder(dir.path());
    SettingsStore store(folder);
    TemplateCatalogue catalogue;
    catalogue.setNames({QStringLiteral("qrs_100")});
    NoWindows view;
    const Configuration configuration;
    TemplateLoader loader(session, store, catalogue, TemplateLoader::Seams{messages, inputs, clock, screen, printing},
                          view, folder, configuration);
    for (auto _ : state) {
        if (loader.load(LoadRequest::templateNamed(QStringLiteral("qrs_100"))) != TemplateLoader::Result::Loaded)
            state.SkipWithError("the template did not load");
    }
    state.counters["loads/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadOneTemplate)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Field sizes are measured in their fonts, which needs the font system but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
