/*
 * Shows lines of text in a list whose rows have two parts: a prefix drawn on one line and a
 * message wrapped beneath its own column. The list asks the delegate for a row's height through
 * sizeHint() and for its drawing through paint(); both split the line with the same prefix
 * function and take their width from the viewport, so measuring and drawing agree. When the
 * viewport is resized, an event filter has the list lay its rows out again. Header and list share
 * one fixed-width font, without which the columns would not line up.
 */
#include "columnlist.h"

#include "fingerlistwidget.h"
#include "wraptext.h"

#include "config/systemconfiguration.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace NCommon {

namespace {
const char* const g_pcFONT = "DejaVu Sans Mono";
constexpr int g_iFONT_POINTS = 12;

class CWrappedRows : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CWrappedRows(QListView* a_poList, const CColumnList::TPrefix& a_oPrefix)
        : QStyledItemDelegate(a_poList), m_poList(a_poList), m_oPrefix(a_oPrefix)
    {
    }

    // The message as it is wrapped beneath its column, and that column's width (for a check of the page).
    Q_INVOKABLE QVariantMap wrappedText(const QModelIndex& a_roIndex) const
    {
        const QString oLine = a_roIndex.data(Qt::DisplayRole).toString();
        const QFontMetrics oMetrics(m_poList->font());
        return {{QStringLiteral("text"), rest(oLine)},
                {QStringLiteral("width"), restRect(oLine, textRect(rowWidth(), 0), oMetrics).width()}};
    }

    // The height is that of the wrapped message or of one text line, whichever is taller, plus 5
    // pixels above and below, and at least the finger row's height. A message 45 pixels high asks
    // for 55 before that minimum is applied.
    QSize sizeHint(const QStyleOptionViewItem& a_roOption, const QModelIndex& a_roIndex) const override
    {
        const QFontMetrics oMetrics(a_roOption.font);
        const QRect oText = textRect(rowWidth(), 0);
        const QString oLine = a_roIndex.data(Qt::DisplayRole).toString();
        const int iHeight = oMetrics.boundingRect(restRect(oLine, oText, oMetrics), g_iFLAGS, rest(oLine)).height();
        return QSize(rowWidth(), std::max(std::max(iHeight, oMetrics.height()) + 2 * m_iROW_PADDING,
                                          CFingerListWidget::m_iROW_HEIGHT));
    }

    void paint(QPainter* a_poPainter, const QStyleOptionViewItem& a_roOption,
               const QModelIndex& a_roIndex) const override
    {
        QStyleOptionViewItem oOption(a_roOption);
        initStyleOption(&oOption, a_roIndex);
        const QString oLine = oOption.text;
        // The style draws only the row's ground here; with the text left in, it would draw the
        // line a second time under the two parts drawn below.
        oOption.text.clear();
        m_poList->style()->drawControl(QStyle::CE_ItemViewItem, &oOption, a_poPainter, m_poList);
        const QFontMetrics oMetrics(oOption.font);
        // Wrapped at the same width as measured in sizeHint(), so the text never needs more lines than its row has.
        const QRect oText = textRect(rowWidth(), oOption.rect.top()).translated(oOption.rect.left(), 0);
        a_poPainter->save();
        a_poPainter->setFont(oOption.font);
        a_poPainter->setPen(oOption.palette.color(QPalette::Text));
        a_poPainter->drawText(oText, Qt::AlignLeft | Qt::AlignTop, oLine.left(prefixLength(oLine)));
        a_poPainter->drawText(restRect(oLine, oText, oMetrics), g_iFLAGS, rest(oLine));
        a_poPainter->restore();
    }

private:
    static constexpr int m_iROW_PADDING = 5;
    static constexpr int m_iTEXT_MARGIN = 3;
    static constexpr int g_iFLAGS = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    // A row spans the viewport less the list's spacing on either side.
    int rowWidth() const { return m_poList->viewport()->width() - 2 * m_poList->spacing(); }

    int prefixLength(const QString& a_oLine) const
    {
        // Without a prefix function the whole line counts as message. A result below 0 or past the
        // end of the line is held to the line's length.
        return std::clamp(m_oPrefix ? m_oPrefix(a_oLine) : 0, 0, int(a_oLine.size()));
    }
    // A path breaks at its slashes, a serial or number at the end stays with the word before it.
    QString rest(const QString& a_oLine) const { return wrapReady(a_oLine.mid(prefixLength(a_oLine))); }

    QRect textRect(int a_iWidth, int a_iTop) const
    {
        // The height of 10000 is only room to wrap in; boundingRect() returns what the text really
        // needs.
        return QRect(m_iTEXT_MARGIN, a_iTop + m_iROW_PADDING, a_iWidth - 2 * m_iTEXT_MARGIN, 10000);
    }
    QRect restRect(const QString& a_oLine, const QRect& a_roText, const QFontMetrics& a_roMetrics) const
    {
        // A prefix of 20 characters indents the message by 20 blanks, which matches the drawn
        // prefix only in a fixed-width font.
        const int iIndent = a_roMetrics.horizontalAdvance(QString(prefixLength(a_oLine), QLatin1Char(' ')));
        return a_roText.adjusted(iIndent, 0, 0, 0);
    }

    QListView* m_poList;
    CColumnList::TPrefix m_oPrefix;
};

// A narrower viewport (the scroll bar appearing) changes where the messages wrap: lay the rows out again at
// once rather than after the view's own delay, so no row is drawn cut meanwhile.
class CRewrapOnResize : public QObject
{
public:
    explicit CRewrapOnResize(QListView* a_poList) : QObject(a_poList), m_poList(a_poList)
    {
        a_poList->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* a_poWatched, QEvent* a_poEvent) override
    {
        if (a_poEvent->type() == QEvent::Resize && a_poWatched == m_poList->viewport())
            m_poList->doItemsLayout();
        // The filter only watches: the viewport must still handle the resize itself.
        return false;
    }

private:
    QListView* m_poList;
};
} // namespace

// The message column is searched in a_oHeader, not in the captions shown, so captions in another
// language do not change it. It is -1 when the header has no "Message".
CColumnList::CColumnList(const QString& a_oHeader, const TPrefix& a_oPrefix, QWidget* a_poParent,
                         const QStringList& a_oCaptions)
    : QGroupBox(a_poParent)
    , m_iMessageColumn(a_oHeader.indexOf(QLatin1String("Message")))
    , m_poHeader(new QLabel(a_oCaptions.isEmpty() ? a_oHeader : placedCaptions(a_oHeader, a_oCaptions), this))
    , m_poList(new CFingerListWidget(this))
{
    auto* poLayout = new QVBoxLayout(this);
    poLayout->setContentsMargins(0, 0, 0, 0);
    poLayout->setSpacing(1);
    // Lines up with the text of the list rows (frame and item margin).
    m_poHeader->setContentsMargins(5, 0, 0, 0);
    poLayout->addWidget(m_poHeader);
    poLayout->addWidget(m_poList);

    if (NConfig::CSystemConfiguration::instance()->isNightMode())
        m_poList->setStyleSheet(QStringLiteral("alternate-background-color: rgb(80, 80, 80)"));
    m_poList->setAlternatingRowColors(true);
    m_poList->setSelectionMode(QAbstractItemView::NoSelection);
    // Rows differ in height with their wrapping, so the view must not take one row's size for all.
    m_poList->setUniformItemSizes(false);
    m_poList->setWordWrap(true);
    m_poList->setResizeMode(QListView::Adjust);
    m_poList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_poList->setItemDelegate(new CWrappedRows(m_poList, a_oPrefix));
    // Not stored: the list is its parent and deletes it.
    new CRewrapOnResize(m_poList);
    QFont oFont(QString::fromLatin1(g_pcFONT), g_iFONT_POINTS);
    // Lets Qt pick another fixed-width font where this family is not installed.
    oFont.setStyleHint(QFont::Monospace);
    m_poList->setFont(oFont);
    m_poHeader->setFont(oFont);
}

// Walks the header word by word and pads the result with blanks up to each word's column. With the
// header "Time  Message" and the captions "Uhrzeit" and "Text", the second word stands at 6, but
// the first caption already fills 0 to 6, so "Text" goes to 7 + 1 = 8. Words without a caption
// keep their own text.
QString CColumnList::placedCaptions(const QString& a_oHeader, const QStringList& a_oCaptions)
{
    QString oPlaced;
    int iWord = 0;
    int iAt = 0;
    while (iAt < a_oHeader.size()) {
        if (a_oHeader.at(iAt) == QLatin1Char(' ')) {
            ++iAt;
            continue;
        }
        int iEnd = a_oHeader.indexOf(QLatin1Char(' '), iAt);
        if (iEnd < 0)
            iEnd = a_oHeader.size();
        const int iColumn = oPlaced.isEmpty() ? iAt : std::max(iAt, int(oPlaced.size()) + 1);
        oPlaced = oPlaced.leftJustified(iColumn, QLatin1Char(' '));
        oPlaced += iWord < a_oCaptions.size() ? a_oCaptions.at(iWord) : a_oHeader.mid(iAt, iEnd - iAt);
        ++iWord;
        iAt = iEnd;
    }
    return oPlaced;
}

} // namespace NCommon
#include "columnlist.moc"
