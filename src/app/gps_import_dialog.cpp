#include "app/gps_import_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "app/form_style.h"
#include "model/number_text.h"

namespace qex {

namespace {

QLineEdit* MakeField(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setGeometry(x, y, 60, 21);
    return field;
}

QString Metres(double value) { return QString::number(value, 'f', 0); }

QString Text(const MessageTable& messages, MessageKey key) { return QString::fromStdString(messages[key]); }
// The form of key's text for count.
QString Count(const MessageTable& messages, MessageKey key, long long count) {
    return QString::fromStdString(CountForm(messages[key], count));
}

} // namespace

GpsImportDialog::GpsImportDialog(GpxContent gpx, std::string name, const MessageTable& messages, QWidget* parent)
    : QDialog(parent), gpx_(std::move(gpx)), name_(std::move(name)), messages_(messages) {
    setObjectName("GpsImportDialog");
    setWindowTitle(Text(messages, MsgGpsImportTitle));
    setFont(FormFont());
    setFixedSize(480, 330);

    const GpsImportOptions defaults;
    MakeLabel(this, "Label1", Text(messages, MsgToleranceMetres), 8, 12);
    ed_tolerance = MakeField(this, "ed_tolerance", QString::fromStdString(FloatToStr(defaults.tolerance)), 100, 8);
    MakeLabel(this, "Label2", Text(messages, MsgSmoothingMetres), 180, 12);
    ed_smoothing = MakeField(this, "ed_smoothing", QString::fromStdString(FloatToStr(defaults.smoothing)), 272, 8);
    chk_waypoints = new QCheckBox(Text(messages, MsgWaypointCheckpoints), this);
    chk_waypoints->setObjectName("chk_waypoints");
    chk_waypoints->setGeometry(8, 36, 464, 17);
    Preview = new GpsPreview(this);
    Preview->setObjectName("Preview");
    Preview->setGeometry(8, 60, 464, 200);
    lb_summary = new QLabel(this);
    lb_summary->setObjectName("lb_summary");
    lb_summary->setGeometry(8, 266, 464, 26);
    lb_summary->setWordWrap(true);

    bt_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    bt_ok->setObjectName("bt_ok");
    bt_ok->setGeometry(272, 298, 95, 25);
    bt_ok->setDefault(true);
    bt_cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
    bt_cancel->setObjectName("bt_cancel");
    bt_cancel->setGeometry(377, 298, 95, 25);

    // Only the user's typing raises textEdited, so no recomputation runs inside a text set
    // by the program.
    connect(ed_tolerance, &QLineEdit::textEdited, this, [this] { Recompute(); });
    connect(ed_smoothing, &QLineEdit::textEdited, this, [this] { Recompute(); });
    connect(chk_waypoints, &QCheckBox::clicked, this, [this] { Recompute(); });
    connect(bt_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::reject);
    Recompute();
}

bool GpsImportDialog::WaypointCheckpoints() const { return chk_waypoints->isChecked(); }

void GpsImportDialog::Recompute() {
    // A field being typed is no error worth a box: the summary says what is wrong and OK
    // waits until the fields convert.
    import_.reset();
    try {
        GpsImportOptions options;
        options.tolerance = static_cast<double>(StrToFloat(ed_tolerance->text().toStdString()));
        options.smoothing = static_cast<double>(StrToFloat(ed_smoothing->text().toStdString()));
        options.waypointCheckpoints = chk_waypoints->isChecked();
        import_ = ImportGpsTrack(gpx_, name_, options);
    } catch (const Error& e) {
        lb_summary->setText(QString::fromStdString(e.what()));
    }
    if (import_) {
        const auto sections = static_cast<long long>(import_->profile.sections.size());
        QString summary = Count(messages_, MsgGpsSummary, sections)
                              .arg(sections)
                              .arg(Metres(import_->ascent), Metres(import_->descent));
        if (WaypointCheckpoints()) {
            const auto checkpoints = static_cast<long long>(import_->checkpoints.size());
            summary += QStringLiteral(", ") + Count(messages_, MsgCheckpointCount, checkpoints).arg(checkpoints);
        }
        if (import_->toleranceRaised)
            summary += QStringLiteral("; ") +
                       Text(messages_, MsgToleranceRaised)
                           .arg(QString::fromStdString(FloatToStr(std::ceil(import_->tolerance * 10) / 10)));
        lb_summary->setText(summary);
    }
    bt_ok->setEnabled(import_.has_value());
    Preview->Show(import_ ? &*import_ : nullptr);
}

void GpsPreview::Show(const GpsImport* import) {
    import_ = import;
    update();
}

void GpsPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!import_ || import_->track.size() < 2) return;

    const auto& track = import_->track;
    double low = track.front().altitude, high = low;
    for (const ProfileSample& s : track) {
        low = std::min(low, s.altitude);
        high = std::max(high, s.altitude);
    }
    std::vector<QPointF> corners;
    for (const ProfilePlace& end : SectionEnds(import_->profile)) {
        corners.emplace_back(static_cast<double>(end.km * 1000), static_cast<double>(end.altitude));
        low = std::min(low, corners.back().y());
        high = std::max(high, corners.back().y());
    }
    const double length = std::max(track.back().distance - track.front().distance, corners.back().x());
    const double margin = 4, w = width() - 2 * margin, h = height() - 2 * margin;
    const double span = std::max(high - low, 10.0);
    const auto at = [&](double d, double a) {
        return QPointF(margin + d / length * w, margin + h - (a - low) / span * h);
    };

    QPainterPath sections(at(0, low));
    for (const QPointF& c : corners) sections.lineTo(at(c.x(), c.y()));
    sections.lineTo(at(corners.back().x(), low));
    sections.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(sections, QColor(120, 200, 120));
    painter.setPen(QPen(QColor(0, 100, 0), 1));
    painter.drawPath(sections);

    // The track thinned to a point per pixel column or so: a million points draw no better.
    QPolygonF line;
    const std::size_t step = std::max<std::size_t>(1, track.size() / static_cast<std::size_t>(4 * width()));
    for (std::size_t i = 0; i < track.size(); i += step)
        line << at(track[i].distance - track.front().distance, track[i].altitude);
    line << at(track.back().distance - track.front().distance, track.back().altitude);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolyline(line);
}

} // namespace qex
