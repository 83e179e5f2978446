/*
 * Cells collected by append() wait in m_Row until writeRow() joins them with the separator into
 * one line. writeLine() puts lines through m_Stream, which encodes them into m_Buffer, and close()
 * hands the bytes to the durable write. Lines written while no file is open are dropped without an
 * error. m_bWriteError and m_oError keep the outcome after close() until the next open() clears
 * them.
 */
#include "csv.h"

#include "platform/durablefile.h"

#include <QDebug>
#include <QFileInfo>
#include <QTextCodec>

#include <cerrno>
#include <cstring>

namespace NCommon {

CCSV::CCSV(QChar a_cSeparator, const QString& a_oLineEnd)
    : m_Locale(QLocale::c()), m_Separator(a_cSeparator), m_LineEnd(a_oLineEnd)
{
}

CCSV::CCSV() : m_LineEnd(QStringLiteral("\r\n"))
{
    const bool bComma = m_Locale.decimalPoint() == QLatin1Char(',') || m_Locale.groupSeparator() == QLatin1Char(',');
    m_Separator = bComma ? QLatin1Char(';') : QLatin1Char(',');
}

CCSV::~CCSV()
{
    // Leaving scope with a file still open writes it, with the result unseen; a caller that wants
    // no file must call discard() first.
    close();
}

bool CCSV::setSeparator(QChar a_cSeparator)
{
    if (a_cSeparator != QLatin1Char(';') && a_cSeparator != QLatin1Char('\t'))
        return false;
    m_Separator = a_cSeparator;
    return true;
}

bool CCSV::open(const QString& a_oFileName, const char* a_pcCodecName)
{
    // A file still open is written out first; its outcome is lost, since the error state is
    // cleared right after.
    close();
    m_bWriteError = false;
    m_oError.clear();
    if (!QFileInfo(QFileInfo(a_oFileName).absolutePath()).isDir()) {
        qCritical() << "Open" << a_oFileName << "folder missing";
        return false;
    }
    m_oFileName = a_oFileName;
    m_Buffer.setData(QByteArray());
    m_Buffer.open(QIODevice::WriteOnly);
    m_Stream.setDevice(&m_Buffer);
    m_Stream.resetStatus();
    if (QTextCodec* poCodec = QTextCodec::codecForName(a_pcCodecName))
        m_Stream.setCodec(poCodec);
    return true;
}

void CCSV::noteStreamState()
{
    if (m_bWriteError)
        return;
    if (m_Stream.status() != QTextStream::Ok) {
        m_bWriteError = true;
        m_oError = QStringLiteral("stream error");
    }
}

bool CCSV::flush()
{
    if (!m_Buffer.isOpen())
        return !m_bWriteError;
    // Only moves text from the stream into m_Buffer; the file is not touched before close().
    m_Stream.flush();
    noteStreamState();
    return !m_bWriteError;
}

bool CCSV::close()
{
    if (!m_Buffer.isOpen())
        return !m_bWriteError;
    flush();
    m_Stream.setDevice(nullptr);
    m_Buffer.close();
    if (!m_bWriteError) {
        // Zeroed so that an old errno is not reported as the reason of this failure.
        errno = 0;
        if (!NPlatform::CDurableFile::write(m_oFileName, m_Buffer.data())) {
            m_bWriteError = true;
            m_oError = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("write failed");
        }
    }
    m_Buffer.setData(QByteArray());
    return !m_bWriteError;
}

void CCSV::discard()
{
    if (!m_Buffer.isOpen())
        return;
    m_Stream.setDevice(nullptr);
    m_Buffer.close();
    m_Buffer.setData(QByteArray());
}

bool CCSV::hasWriteError() const
{
    return m_bWriteError;
}

QString CCSV::errorString() const
{
    return m_oError;
}

void CCSV::writeLine(const QString& a_oText)
{
    if (!m_Buffer.isOpen())
        return;
    m_Stream << a_oText << m_LineEnd;
}

void CCSV::writeLine(const QStringList& a_oCells)
{
    writeLine(a_oCells.join(m_Separator));
}

void CCSV::writeKeyValue(const QString& a_oKey, const QString& a_oValue)
{
    writeLine(a_oKey + m_Separator + a_oValue);
}

void CCSV::endLine()
{
    writeLine(QString());
}

void CCSV::append(const QString& a_oText)
{
    m_Row << a_oText;
}

void CCSV::append(double a_dValue)
{
    // Six significant digits: 0.1234567 becomes 0.123457, with the decimal point of m_Locale.
    QString oText = m_Locale.toString(a_dValue, 'g', 6);
    if (oText == QLatin1String("-inf"))
        oText = QStringLiteral("ninf");
    m_Row << oText;
}

void CCSV::append(const QList<double>& a_oValues)
{
    for (double dValue : a_oValues)
        append(dValue);
}

void CCSV::append(const QList<float>& a_oValues)
{
    for (float fValue : a_oValues)
        append(double(fValue));
}

void CCSV::append(uint32_t a_u32Value)
{
    // Bypasses m_Locale, so 86400 gets no group separator in any locale.
    m_Row << QString::number(a_u32Value);
}

void CCSV::append(const QList<uint32_t>& a_oValues)
{
    for (uint32_t u32Value : a_oValues)
        append(u32Value);
}

void CCSV::append(bool a_bValue)
{
    m_Row << (a_bValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void CCSV::writeRow()
{
    writeLine(m_Row);
    // Without this the next row would repeat these cells.
    m_Row.clear();
}

} // namespace NCommon
