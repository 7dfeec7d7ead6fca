#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace Vexbrook {

// The simulation report as a text table, written from the report's JSON so that both always say
// the same.
class ReportText {
public:
    static std::string Of(const nlohmann::json& report);

private:
    static std::string Title(const nlohmann::json& report);
    static std::string Spreads(const nlohmann::json& report);
    static std::string Reached(const nlohmann::json& report);
    static std::string Coins(const nlohmann::json& report);
    static std::string Rest(const nlohmann::json& report);
};

}  // namespace Vexbrook
