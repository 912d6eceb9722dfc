// Typed values under text keys, whatever keeps them.
#pragma once

#include <string>

namespace Common
{

class StorageInterface
{
public:
    virtual int getIntData(std::string key, int defaultValue) = 0;
    virtual void setIntData(std::string key, int value) = 0;
    virtual float getFloatData(std::string key, float defaultValue) = 0;
    virtual void setFloatData(std::string key, float value) = 0;
    virtual std::string getStrData(std::string key) = 0;
    virtual void setStrData(std::string key, std::string value) = 0;
    // The raw stored text.
    virtual std::string getData(std::string key) = 0;

protected:
    ~StorageInterface() = default;
};

} // namespace Common
