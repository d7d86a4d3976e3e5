// Times the main window's creation (the whole start-up sequence) on the data folder beside the program,
// or on the folder named by ZARUVI_APP_FOLDER.
#include "app/TForm1.h"
#include "course_data/AppFolder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

static void BM_MainWindowCreation(benchmark::State& state) {
    zaruvi::FakeSystem system;
    zaruvi::FakeDialogs dialogs;
    zaruvi::Services services;
    services.system = &system;
    services.dialogs = &dialogs;
    for (auto _ : state) {
        zaruvi::TForm1 form(services);
        benchmark::DoNotOptimize(form.state().texts.py.size());
    }
}
BENCHMARK(BM_MainWindowCreation)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = qEnvironmentVariable("ZARUVI_APP_FOLDER");
    if (!folder.isEmpty())
        zaruvi::AppFolder::setCurrentForTesting(folder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
