#pragma once

#include <QImage>
#include <QWidget>

// The preview of the scan window: a sunken frame around a white picture
// area of 340 × 475 pixels, into which a scan is fitted. Screen readers hear
// whether a page is shown.
class TScanPreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize PictureSize{340, 475};
    static constexpr int Bevel = 2;

    explicit TScanPreview(QWidget *parent = nullptr);

    // Fits the scan into the picture area (white around it); a null scan
    // empties the preview.
    void SetScan(const QImage &scan);
    // What is shown, at the device's pixels.
    const QImage &Picture() const { return m_picture; }
    bool HasScan() const { return m_hasScan; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_hasScan = false;
};
