#pragma once

#include <QAbstractItemModel>
#include <QDebug>
#include <QList>

namespace NCommon {
namespace NLog {

// A flat list model that keeps the newest items up to a fixed capacity; once full, each appended item
// overwrites the oldest. Rows run from the oldest to the newest.
template <typename T>
class CLogBuffer : public QAbstractItemModel
{
public:
    CLogBuffer(int a_iCapacity, QObject* a_poParent)
        : QAbstractItemModel(a_poParent), m_iCapacity(qMax(1, a_iCapacity))
    {
    }
    ~CLogBuffer() override { qDeleteAll(m_oItems); }

    QModelIndex index(int a_iRow, int a_iColumn, const QModelIndex& a_oParent = QModelIndex()) const override
    {
        if (a_oParent.isValid() || a_iRow < 0 || a_iRow >= rowCount() || a_iColumn < 0 ||
            a_iColumn >= columnCount(a_oParent))
            return QModelIndex();
        return createIndex(a_iRow, a_iColumn);
    }

    QModelIndex parent(const QModelIndex&) const override { return QModelIndex(); }

    int rowCount(const QModelIndex& a_oParent = QModelIndex()) const override
    {
        return a_oParent.isValid() ? 0 : m_oItems.size();
    }

    T getMessage(int a_iRow) const
    {
        if (a_iRow < 0 || a_iRow >= m_oItems.size()) {
            qDebug() << "CLogBuffer::getMessage: index out of range";
            return T();
        }
        return *m_oItems.at((a_iRow + m_iStart) % m_iCapacity);
    }

    // While not full: at the front or the end. Once full: appending overwrites the oldest, a front item is dropped.
    void addMessage(const T& a_oItem, bool a_bAtFront)
    {
        if (m_oItems.size() < m_iCapacity) {
            const int iRow = a_bAtFront ? 0 : m_oItems.size();
            beginInsertRows(QModelIndex(), iRow, iRow);
            m_oItems.insert(iRow, new T(a_oItem));
            endInsertRows();
            return;
        }
        if (a_bAtFront)
            return;
        *m_oItems[m_iStart] = a_oItem;
        m_iStart = (m_iStart + 1) % m_iCapacity;
        emit dataChanged(createIndex(0, 0), createIndex(rowCount() - 1, columnCount() - 1));
    }

    // The name the pages use for addMessage.
    void addItem(const T& a_oItem, bool a_bAtFront) { addMessage(a_oItem, a_bAtFront); }

    // Removes shown rows; the rest keep their order and the ring starts over at position 0.
    bool removeRows(int a_iRow, int a_iCount, const QModelIndex& a_oParent = QModelIndex()) override
    {
        if (a_oParent.isValid() || a_iRow < 0 || a_iCount <= 0 || a_iRow + a_iCount > m_oItems.size())
            return false;
        beginRemoveRows(QModelIndex(), a_iRow, a_iRow + a_iCount - 1);
        QList<T*> oRows;
        for (int i = 0; i < m_oItems.size(); ++i)
            oRows.append(m_oItems.at((i + m_iStart) % m_iCapacity));
        for (int i = a_iRow; i < a_iRow + a_iCount; ++i)
            delete oRows.at(i);
        oRows.erase(oRows.begin() + a_iRow, oRows.begin() + a_iRow + a_iCount);
        m_oItems = oRows;
        m_iStart = 0;
        endRemoveRows();
        return true;
    }

    // Empties the buffer, as the message-log page does when a controller connects again.
    void clear()
    {
        if (!m_oItems.isEmpty())
            removeRows(0, m_oItems.size());
    }

protected:
    int m_iCapacity;
    QList<T*> m_oItems;
    int m_iStart = 0;
};

} // namespace NLog
} // namespace NCommon
