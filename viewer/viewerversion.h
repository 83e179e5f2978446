/*
 * Compile-time identity strings; being constexpr, they can be included in several sources.
 */
#pragma once

namespace NViewer {

constexpr const char* g_pcVERSION = "1.0.0";
constexpr const char* g_pcORGANISATION = "Veldantik";
constexpr const char* g_pcORGANISATION_DOMAIN = "veldantik.com";
constexpr const char* g_pcAPPLICATION = "Sorvalist";

} // namespace NViewer
