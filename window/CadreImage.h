#pragma once

#include "SurfaceImage.h"

#include <QWidget>

// The picture box: shows its surface, every one of its pixels, with no border.
class CadreImage final : public QWidget {
    Q_OBJECT

public:
    explicit CadreImage(QWidget* parent);

    SurfaceImage& Surface() { return surface_; }
    const SurfaceImage& Surface() const { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfaceImage surface_;
};
