#pragma once

#include "window/controles/SurfaceImage.h"

#include <QPoint>
#include <QWidget>

#include <optional>

// The picture box: shows its surface, every one of its pixels, with no border.
class CadreImage final : public QWidget {
    Q_OBJECT

public:
    explicit CadreImage(QWidget* parent);

    SurfaceImage& Surface() { return surface_; }
    const SurfaceImage& Surface() const { return surface_; }

    // A cross around that point, drawn over the picture; none with nothing.
    void MontreCroix(std::optional<QPoint> point);
    std::optional<QPoint> Croix() const { return croix_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfaceImage surface_;
    std::optional<QPoint> croix_;
};
