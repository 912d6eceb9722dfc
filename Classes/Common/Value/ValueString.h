// One int, float, double, bool or text value kept as text with a tag of its type. The text may be
// filled up with "0" characters to a multiple of a block length; the getters strip the fill
// again, and a getter of the wrong type throws std::runtime_error.
#pragma once

#include <string>

namespace Common
{

class ValueString
{
public:
    enum Type
    {
        kNone = 0,
        kInt = 1,
        kFloat = 2,
        kDouble = 3,
        kBool = 4,
        kString = 5,
    };
    static constexpr int kDefaultPrecision = 5;

    ValueString();
    // Each takes the value, then the block length (0: no fill), then the decimals kept.
    ValueString(int value, int blockLength);
    ValueString(float value, int blockLength, int decimals);
    ValueString(double value, int blockLength, int decimals);
    ValueString(bool value, int blockLength);
    ValueString(std::string value, int blockLength);
    // A literal is text: without this it would be taken as a bool.
    ValueString(const char* value, int blockLength) : ValueString(std::string(value), blockLength) {}

    ValueString(const ValueString& other) = default;
    ValueString& operator=(const ValueString& other);

    int GetIntData() const;
    float GetFloatData() const;
    double GetDoubleData() const;
    bool GetBoolData() const;
    std::string GetStringData() const;

    // The text filled up to a multiple of n ("" for n = 0), leaving the object as it is.
    std::string AlignTo(unsigned int n) const;
    // The text without its last n characters, or whole when it is shorter.
    std::string UnAlignTo(unsigned int n) const;
    // Fills the stored text up to a multiple of n and adds the fill to the recorded length.
    void LocalAligin(unsigned int n);
    void LocalUnAligin();

    int GetType() const { return m_type; }
    const std::string& GetText() const { return m_text; }
    int GetPrecision() const { return m_precision; }
    int GetFillLength() const { return m_fillLength; }

private:
    // The plain value text, after checking the type tag.
    std::string plainText(Type wanted, const char* error) const;

    int m_type;
    std::string m_text;
    int m_precision;
    int m_fillLength;
};

} // namespace Common
