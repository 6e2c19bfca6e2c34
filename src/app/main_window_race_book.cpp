// The race book on the General page: slope colours, the statistics tooltip, picture export.
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "analysis/profile_line.h"
#include "analysis/profile_statistics.h"
#include "analysis/stage_name.h"
#include "app/climbs_page.h"
#include "app/document_pane.h"
#include "app/general_page.h"
#include "app/main_window.h"
#include "app/readout_panel.h"
#include "io/atomic_file.h"
#include "view/chart_export.h"
#include "view/race_book.h"

namespace qex {
namespace {

// Turns the profile into the figures of a tooltip, switches the slope colours and writes the chart
// out as a picture. UpdateStatistics takes profile_ through ProfileLineOf and ComputeStatistics,
// and StatisticsText fills the translated templates with the results. Both click handlers call
// DrawProfile: the colour switch after view_ has the new setting, the export before view_ is
// encoded.
QString Figure(double v, int decimals = 0) { return QString::number(v == 0 ? 0.0 : v, 'f', decimals); }

QString Text(const MessageTable& messages, MessageKey key) { return QString::fromStdString(messages[key]); }

QString StatisticsText(const analysis::ProfileStatistics& s, const MessageTable& messages) {
    QString text =
        Text(messages, MsgStatistics)
            .replace(QLatin1Char('|'), QLatin1Char('\n'))
            .arg(Figure(s.lengthKm, 1), Figure(s.startM), Figure(s.endM), Figure(s.ascentM), Figure(s.descentM),
                 Figure(s.highest.m), Figure(s.highest.km, 1), Figure(s.lowest.m), Figure(s.lowest.km, 1))
            .arg(Figure(s.maxSlope, 1), Figure(s.minSlope, 1));
    const std::optional<analysis::Stretch> stretches[] = {s.steepestKm, s.steepest500m};
    for (std::size_t part = 0; part < std::size(stretches); ++part)
        if (const std::optional<analysis::Stretch>& stretch = stretches[part])
            text += QLatin1Char('\n') + QString::fromStdString(MessagePart(messages[MsgSteepestStretches], part))
                                            .arg(Figure(stretch->gradient, 1), Figure(stretch->fromKm, 1));
    if (s.climbs.empty()) return text + QLatin1Char('\n') + Text(messages, MsgNoClimb);
    for (const analysis::Climb& c : s.climbs)
        text += QLatin1Char('\n') + Text(messages, MsgStatisticsClimb)
                                        .arg(view::ClimbCaption(c), Figure(c.startKm, 1), Figure(c.endKm, 1),
                                             Figure(c.gainM), Figure(c.maxSlope, 1));
    return text;
}

} // namespace

// A keystroke that leaves the profile's line as it was (in a tag's name, a blank, the route)
// leaves the figures and their texts as they are, to the last bit of every point.
void MainWindow::UpdateStatistics() {
    try {
        analysis::FillProfileLine(profile_, nextStatisticsLine_);
        const auto bytes = [](const std::vector<analysis::ProfilePoint>& line) {
            return std::string_view(reinterpret_cast<const char*>(line.data()), line.size() * sizeof(line[0]));
        };
        if (statisticsShown_ && bytes(nextStatisticsLine_) == bytes(statisticsLine_)) return;
        statisticsShown_ = false;
        std::swap(statisticsLine_, nextStatisticsLine_);
        const analysis::ProfileStatistics s = analysis::ComputeStatistics(statisticsLine_);
        readouts_->setToolTip(StatisticsText(s, messages_));
        climbsPage_->SetClimbs(s.climbs);
        statisticsShown_ = true;
    } catch (const Error& e) {
        // A profile whose sums fault has no figures; the tooltip says why.
        statisticsShown_ = false;
        readouts_->setToolTip(QString::fromStdString(e.what()));
        climbsPage_->SetClimbs({});
    }
}

// Only a chart with slope colours shows the title's place: a keystroke in a long text without
// them never searches it for the stage's name.
void MainWindow::UpdateChartTitle() {
    view_.SetTitle(view_.SlopeColours() ? QString::fromStdString(analysis::StageName(pane_->Document())) // UTF-8
                                        : QString());
}

// The chart fitted to the stage, its distances narrowed to the climb's; the stage's altitudes,
// not those of an earlier zoom, so that the whole climb stands in the chart.
void MainWindow::ShowClimb(double startKm, double endKm) {
    if (!view_.FitToStage()) {
        generalPage_->SetOptions(generalPage_->ShowCheckpoints(), generalPage_->SlopeColours(), true);
        view_.SetFitToStage(true);
    }
    view_.ReturnToFit();
    DrawProfile();
    view_.ShowDistances(startKm, endKm);
    DrawProfile();
}

// The picture shows the chart as drawn, without the range band the user measured on screen.
void MainWindow::ExportPictureClicked() {
    const QString folder =
        currentFile_.empty() ? QString() : QFileInfo(QFile::decodeName(currentFile_.c_str())).absolutePath();
    const std::optional<QString> path = Prompts.savePicture(this, folder);
    if (!path) return;
    const std::string name = QFile::encodeName(*path).toStdString();
    const std::optional<view::PictureType> type = view::PictureTypeOf(*path);
    if (!type) throw Error(QString::fromStdString(messages_[MsgPictureNameType]).arg(*path).toStdString());
    const view::ChartView::KmRange range = view_.Range();
    view_.ClearRange();
    DrawProfile();
    const auto restore = qScopeGuard([&] {
        view_.SetRange(range);
        DrawProfile(); // a redraw never raises
    });
    const QByteArray picture = view::EncodeChart(view_, *type);
    WriteFileAtomically(name, std::string_view(picture.constData(), static_cast<std::size_t>(picture.size())));
}

} // namespace qex
