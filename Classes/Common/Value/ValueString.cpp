#include "Common/Value/ValueString.h"

#include "Common/Helper/CommonHelper.h"

#include <stdexcept>

namespace Common
{

namespace
{

const char* const kTrueText = "11111111";
const char* const kFalseText = "00000000";
constexpr char kFill = '0';

} // namespace

ValueString::ValueString() : m_type(kNone), m_precision(kDefaultPrecision), m_fillLength(0)
{
}

ValueString::ValueString(int value, int blockLength)
    : m_type(kInt), m_text(CommonHelper::Int2String(value)), m_precision(kDefaultPrecision), m_fillLength(0)
{
    LocalAligin(static_cast<unsigned int>(blockLength));
}

ValueString::ValueString(float value, int blockLength, int decimals)
    : m_type(kFloat), m_text(CommonHelper::ClipFloatString(CommonHelper::Float2String(value), decimals)),
      m_precision(decimals), m_fillLength(0)
{
    LocalAligin(static_cast<unsigned int>(blockLength));
}

ValueString::ValueString(double value, int blockLength, int decimals)
    : m_type(kDouble), m_text(CommonHelper::ClipFloatString(CommonHelper::Double2String(value), decimals)),
      m_precision(decimals), m_fillLength(0)
{
    LocalAligin(static_cast<unsigned int>(blockLength));
}

ValueString::ValueString(bool value, int blockLength)
    : m_type(kBool), m_text(value ? kTrueText : kFalseText), m_precision(kDefaultPrecision), m_fillLength(0)
{
    LocalAligin(static_cast<unsigned int>(blockLength));
}

ValueString::ValueString(std::string value, int blockLength)
    : m_type(kString), m_text(std::move(value)), m_precision(kDefaultPrecision), m_fillLength(0)
{
    LocalAligin(static_cast<unsigned int>(blockLength));
}

ValueString& ValueString::operator=(const ValueString& other)
{
    if (this != &other)
    {
        m_text = other.m_text;
        m_fillLength = other.m_fillLength;
        m_precision = other.m_precision;
        m_type = other.m_type;
    }
    return *this;
}

std::string ValueString::AlignTo(unsigned int n) const
{
    if (n == 0)
        return "";
    const size_t rest = m_text.size() % n;
    if (rest == 0)
        return m_text;
    return m_text + std::string(n - rest, kFill);
}

std::string ValueString::UnAlignTo(unsigned int n) const
{
    if (n > m_text.size())
        return m_text;
    return m_text.substr(0, m_text.size() - n);
}

void ValueString::LocalAligin(unsigned int n)
{
    const std::string aligned = AlignTo(n);
    if (aligned.empty() || aligned == m_text)
        return;
    // Added to, not replaced: a value aligned twice still knows its whole fill.
    m_fillLength += static_cast<int>(aligned.size() - m_text.size());
    m_text = aligned;
}

void ValueString::LocalUnAligin()
{
    if (m_fillLength == 0)
        return;
    m_text = UnAlignTo(static_cast<unsigned int>(m_fillLength));
    m_fillLength = 0;
}

std::string ValueString::plainText(Type wanted, const char* error) const
{
    if (m_type != wanted)
        throw std::runtime_error(error);
    return UnAlignTo(static_cast<unsigned int>(m_fillLength));
}

int ValueString::GetIntData() const
{
    return CommonHelper::String2Int(plainText(kInt, "storage data is not int type"));
}

float ValueString::GetFloatData() const
{
    return CommonHelper::String2Float(plainText(kFloat, "storage data is not float type"));
}

double ValueString::GetDoubleData() const
{
    return CommonHelper::String2Double(plainText(kDouble, "storage data is not double type"));
}

bool ValueString::GetBoolData() const
{
    return CommonHelper::String2Bool(plainText(kBool, "storage data is not bool type"));
}

std::string ValueString::GetStringData() const
{
    return plainText(kString, "storage data is not string type");
}

} // namespace Common
