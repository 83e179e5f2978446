#pragma once

#include <QWidget>

namespace NCore {

class CDeviceGUIHandler;
class CSidePanel;

// The panel's one top-level window, 800 x 480: the page area at the left, the side panel at the right.
class CWidgetQuillorin : public QWidget
{
    Q_OBJECT

public:
    static constexpr int m_iWIDTH = 800;
    static constexpr int m_iHEIGHT = 480;
    static constexpr int m_iPAGE_AREA_WIDTH = 680;

    CWidgetQuillorin();
    ~CWidgetQuillorin() override;

    static CSidePanel* getMenuPanel();
    CDeviceGUIHandler* getRootHandler() const { return m_poRootHandler; }

public slots:
    void onNightmode();
    void onCalibration(bool a_bOn);
    void onDeviceMenu();

private:
    static CSidePanel* m_poMenuPanel;
    CDeviceGUIHandler* m_poRootHandler = nullptr;
};

} // namespace NCore
