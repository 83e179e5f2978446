#pragma once

#include <QObject>
#include <QString>

namespace NCommunication {

// Every device the panel talks to. Kind 0 is a CANopen node, the only kind this system creates.
class IDevice : public QObject
{
    Q_OBJECT

public:
    explicit IDevice(int a_iKind = 0) : QObject(nullptr), m_iKind(a_iKind) {}
    ~IDevice() override = default;

    int getKind() const { return m_iKind; }

    virtual QString getTypeName() const = 0;
    virtual QString getDisplayName() const = 0;

signals:
    void evConnectionLost();
    void evConnectionRestored();

private:
    const int m_iKind;
};

} // namespace NCommunication
