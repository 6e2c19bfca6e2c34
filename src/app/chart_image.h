// The chart widget: shows its bitmap pixel for pixel and reports presses and drags.
#pragma once

#include <QImage>
#include <QWidget>

namespace qex {

class ChartImage : public QWidget {
    Q_OBJECT
public:
    explicit ChartImage(QWidget* parent = nullptr);

    // The picture on screen, owned by the chart; its pixel (x, y) is the widget's pixel (x, y).
    void SetBitmap(const QImage* bitmap) { bitmap_ = bitmap; }
    const QImage* Bitmap() const { return bitmap_; }

signals:
    // held: the buttons held after the press, including the one that caused it.
    void MouseDown(Qt::MouseButtons held, int x, int y);
    void MouseMove(Qt::MouseButtons held, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const QImage* bitmap_ = nullptr;
};

} // namespace qex
