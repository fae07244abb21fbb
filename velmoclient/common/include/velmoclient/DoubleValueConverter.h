#pragma once

#include <velmoclient/Units.h>

#include <QObject>
#include <QPoint>
#include <QString>

namespace velmoclient {

// Sits between a value stored in one unit and the text a user sees and
// types. It never changes its stored value by itself: the invokable methods
// return results and QML decides what to assign.
class DoubleValueConverter : public QObject {
    Q_OBJECT
    Q_PROPERTY(double storedValue READ getStoredValue WRITE setStoredValue NOTIFY storedValueChanged)
    Q_PROPERTY(QString storedValueUnit READ getStoredValueUnit WRITE setStoredValueUnit NOTIFY storedValueUnitChanged)
    Q_PROPERTY(QString displayValueUnit READ getDisplayValueUnit WRITE setDisplayValueUnit NOTIFY displayValueUnitChanged)
    Q_PROPERTY(bool displayValueVisible READ getDisplayValueVisible WRITE setDisplayValueVisible NOTIFY displayValueVisibleChanged)
    Q_PROPERTY(int displayValueDecimals READ getDisplayValueDecimals WRITE setDisplayValueDecimals NOTIFY displayValueDecimalsChanged)
    Q_PROPERTY(bool removeTrailingZeros READ getRemoveTrailingZeros WRITE setRemoveTrailingZeros NOTIFY removeTrailingZerosChanged)
    Q_PROPERTY(int leadingZeros READ getLeadingZeros WRITE setLeadingZeros NOTIFY leadingZerosChanged)
    Q_PROPERTY(QString displayValueString READ getDisplayValueString NOTIFY displayValueStringChanged)
    Q_PROPERTY(double min READ getMin WRITE setMin NOTIFY minChanged)
    Q_PROPERTY(double max READ getMax WRITE setMax NOTIFY maxChanged)

public:
    explicit DoubleValueConverter(QObject* parent = nullptr);
    ~DoubleValueConverter() override;

    double getStoredValue() const { return storedValue_; }
    QString getStoredValueUnit() const { return unitToString(storedUnit_); }
    QString getDisplayValueUnit() const { return unitToString(displayUnit_); }
    bool getDisplayValueVisible() const { return displayVisible_; }
    int getDisplayValueDecimals() const { return decimals_; }
    bool getRemoveTrailingZeros() const { return removeTrailingZeros_; }
    int getLeadingZeros() const { return leadingZeros_; }
    QString getDisplayValueString() const { return displayString_; }
    double getMin() const { return min_; }
    double getMax() const { return max_; }

    void setStoredValue(double value);
    void setStoredValueUnit(QString unit);
    void setDisplayValueUnit(QString unit);
    void setDisplayValueVisible(bool visible);
    void setDisplayValueDecimals(int decimals);
    void setRemoveTrailingZeros(bool remove);
    void setLeadingZeros(int leadingZeros);
    void setMin(double min);
    void setMax(double max);

    // Typed text to a stored value, optionally moved one step, limited to [min, max].
    Q_INVOKABLE double convert(QString input, double change = 0, bool round = true);
    Q_INVOKABLE double convertToIsoFrequency(QString input, int change = 0);
    // What the display would show once the typed text were taken over.
    Q_INVOKABLE QString convertToStr(QString input);
    // Start and end of the number part of a text, for selecting it.
    Q_INVOKABLE QPoint storedValueSelection(QString input);

    void refreshDisplayValueString();

signals:
    void storedValueChanged(double storedValue);
    void storedValueUnitChanged(QString storedValueUnit);
    void displayValueStringChanged(QString storedValueStr);
    void minChanged(double min);
    void maxChanged(double max);
    void displayValueVisibleChanged(bool displayValueVisible_);
    void displayValueUnitChanged(QString displayValueUnit_);
    void displayValueDecimalsChanged(int displayValueDecimals_);
    void removeTrailingZerosChanged(bool removeTrailingZeros_);
    void leadingZerosChanged(int leadingZeros_);

private:
    double baseValueFromInput(const QString& input) const;
    double limitToRange(double value) const;
    QString formatForDisplay(double value) const;

    QString displayString_;
    double storedValue_ = 0.0;
    Unit storedUnit_ = Unit::None;
    double min_;
    double max_;
    bool displayVisible_ = true;
    Unit displayUnit_ = Unit::None;
    int decimals_ = 0;
    bool removeTrailingZeros_ = false;
    int leadingZeros_ = 1;
};

} // namespace velmoclient
