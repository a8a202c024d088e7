#pragma once

/// The record the host hands to BKC_OnPlugInInfo: four fixed-size texts, each
/// ending in a zero byte.
struct PlugInInfo {
    char name[80];
    char vendor[80];
    char version[80];
    char description[256];
};
