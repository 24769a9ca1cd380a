#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The options of an open SANE device, found by their names ("resolution",
// "mode", "tl-x" …). Only single values are handled, which is all a page
// scan needs. Options are looked up anew on every call: setting one can
// make others appear, vanish or change their limits.
class TSaneOptions
{
public:
    // handle: an open SANE_Handle, which must outlive this object.
    explicit TSaneOptions(void *handle) : m_handle(handle) {}

    struct TRange
    {
        double Min = 0;
        double Max = 0;
        double Quant = 0;   // 0: any value
    };

    // Whether the device has the option now, active and settable by
    // software.
    bool Has(const QByteArray &name) const;

    // A number option (integer or fixed point) and its limits.
    std::optional<double> Number(const QByteArray &name) const;
    std::optional<TRange> Range(const QByteArray &name) const;
    // The allowed values of a number option with a list of values.
    std::vector<double> NumberList(const QByteArray &name) const;
    // Whether the number option counts millimetres.
    bool InMillimetres(const QByteArray &name) const;

    std::optional<QString> Text(const QByteArray &name) const;
    // The allowed values of a text option.
    QStringList TextList(const QByteArray &name) const;

    // Each throws ESaneError when the device has no such settable option
    // or refuses the value. The device may round a value to one it takes.
    void SetNumber(const QByteArray &name, double value);
    void SetText(const QByteArray &name, const QString &value);
    void SetBool(const QByteArray &name, bool value);

private:
    int Find(const QByteArray &name) const;
    int FindSettable(const QByteArray &name) const;
    void Set(int index, void *value);

    void *m_handle;
};
