// The game-wide settings of "game_info_config.json": the game's tag, its design resolution and
// the debug switches. The shared object is handed out only when the whole file was read.
#pragma once

#include <string>

namespace Common
{

#define QM_CONFIG_PROPERTY(type, name)                                                                       \
public:                                                                                                      \
    const type& get##name() const                                                                            \
    {                                                                                                        \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void set##name(const type& value)                                                                        \
    {                                                                                                        \
        m_##name = value;                                                                                    \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name{};

class GameCommonConfig
{
public:
    static constexpr const char* kFileName = "game_info_config.json";

    // Reads the file once, on the first call; null for good when it could not be read whole.
    static GameCommonConfig* GetInstance();

    // Reads the given file, found along the resource search paths.
    explicit GameCommonConfig(const std::string& fileName = kFileName);

    QM_CONFIG_PROPERTY(std::string, Name)
    QM_CONFIG_PROPERTY(std::string, ID)
    QM_CONFIG_PROPERTY(std::string, Verson) // holds "Version"
    QM_CONFIG_PROPERTY(double, Width)
    QM_CONFIG_PROPERTY(double, Height)
    QM_CONFIG_PROPERTY(bool, DebugMode)
    QM_CONFIG_PROPERTY(bool, DebugInfo)
    QM_CONFIG_PROPERTY(bool, DebugPay)
    QM_CONFIG_PROPERTY(bool, PayResult)
    QM_CONFIG_PROPERTY(std::string, DeviceID)
    QM_CONFIG_PROPERTY(bool, Inited) // every field above was read
};

#undef QM_CONFIG_PROPERTY

} // namespace Common
