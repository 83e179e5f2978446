/*
 * Shows a lamp as a picture in a label and switches between a lit and a grey one. Each lamp keeps
 * both pictures ready, so switching only exchanges the label's pixmap. The pictures come from
 * renderLamp(), which shares them between lamps through the application-wide QPixmapCache.
 * setColor() replaces the lit picture, while the grey one stays as the constructor loaded it.
 */
#include "ledwidget.h"

#include "icons.h"

#include <QBitmap>
#include <QDebug>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmapCache>

namespace NCommon {

namespace {
const QString g_oLED_OFF = QStringLiteral(":/png/led_grey");

// A lamp's picture, rendered once per colour for the program: a page may hold dozens of lamps. The lit picture a
// new lamp starts with is masked to its shape.
QPixmap renderLamp(const QString& a_oFile, bool a_bMasked)
{
    // File and masking both belong to the key, because the masked and the plain picture of one
    // colour differ: a masked red lamp has the key "CLedWidget::/png/led_red:1".
    const QString oKey = QStringLiteral("CLedWidget:%1:%2").arg(a_oFile).arg(a_bMasked ? 1 : 0);
    QPixmap oLamp;
    if (QPixmapCache::find(oKey, &oLamp))
        return oLamp;
    oLamp = loadPicture(a_oFile, QSize(CLedWidget::m_i32WIDTH, CLedWidget::m_i32WIDTH), Qt::KeepAspectRatio);
    // A failed load is not cached, so the next request tries again.
    if (oLamp.isNull())
        return oLamp;
    if (a_bMasked)
        oLamp.setMask(oLamp.createHeuristicMask(true));
    QPixmapCache::insert(oKey, oLamp);
    return oLamp;
}
} // namespace

QString CLedWidget::pictureFile(int a_iColor)
{
    switch (a_iColor) {
    case eRED:
        return QStringLiteral(":/png/led_red");
    case eYELLOW:
        return QStringLiteral(":/png/led_yellow");
    case eGREY:
        return QStringLiteral(":/png/led_grey");
    case eBLUE:
        return QStringLiteral(":/png/led_blue");
    case eWHITE:
        return QStringLiteral(":/png/led_white");
    case eORANGE:
        return QStringLiteral(":/png/led_orange");
    case eGREEN:
    default:
        return QStringLiteral(":/png/led_green");
    }
}

CLedWidget::CLedWidget(QWidget* a_poParent, int a_iColor)
    : QWidget(a_poParent)
    , m_poLabel(new QLabel())
    , m_poLayout(new QGridLayout())
    , m_iColor(a_iColor)
{
    m_poLayout->setContentsMargins(0, 0, 0, 0);
    m_poLabel->setAutoFillBackground(false);
    m_poLayout->addWidget(m_poLabel, 0, 0, 1, 1);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background-color: transparent;"));
    // Installing the layout makes this widget the parent of the label, which was created without
    // one, and so its owner.
    setLayout(m_poLayout);
    setFixedSize(m_i32WIDTH, m_i32WIDTH);

    m_oOnPixmap = renderLamp(pictureFile(m_iColor), true);
    m_oOffPixmap = renderLamp(g_oLED_OFF, false);

    // Without a lit picture the label stays empty and isOn() false until a later switch.
    if (m_oOnPixmap.isNull()) {
        qWarning() << "CLedWidget::CLedWidget() Error: pixmap is empty";
    } else {
        m_poLabel->setPixmap(m_oOnPixmap);
        m_bOn = true;
        m_poLabel->show();
    }
}

CLedWidget::~CLedWidget() = default;

void CLedWidget::switchOn()
{
    m_poLabel->setPixmap(m_oOnPixmap);
    m_bOn = true;
}

void CLedWidget::switchOff()
{
    m_poLabel->setPixmap(m_oOffPixmap);
    m_bOn = false;
}

void CLedWidget::setState(bool a_bOn)
{
    if (a_bOn)
        switchOn();
    else
        switchOff();
}

void CLedWidget::setColor(int a_iColor)
{
    // The number is kept as given: for an unlisted one getColor() returns it unchanged, while the
    // lamp shows green.
    m_iColor = a_iColor;
    m_oOnPixmap = renderLamp(pictureFile(m_iColor), false);
    // Lights the lamp even if it was off; a caller that wants it dark must call switchOff()
    // afterwards.
    switchOn();
}

QPixmap CLedWidget::currentPixmap() const
{
    return m_poLabel->pixmap(Qt::ReturnByValue);
}

} // namespace NCommon
