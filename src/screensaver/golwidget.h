#pragma once

#include <QByteArray>
#include <QWidget>

namespace NScreenSaver {

// Draws the Life grid: only cells that changed in the last generation are painted; the rest keep their pixels.
class GolWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int m_iCOLUMNS = 50;
    static constexpr int m_iROWS = 30;
    static constexpr int m_iCELLS = m_iCOLUMNS * m_iROWS;

    explicit GolWidget(QWidget* a_poParent = nullptr);
    ~GolWidget() override;

    // Copies the cell bytes and repaints at once.
    void setCells(const QByteArray& a_roCells);
    const QByteArray& cells() const { return m_oCells; }
    // Cells drawn by the last paint (tests).
    int lastPaintedCells() const { return m_iLastPainted; }

protected:
    void paintEvent(QPaintEvent* a_poEvent) override;

private:
    QByteArray m_oCells;
    int m_iLastPainted = 0;
};

} // namespace NScreenSaver
