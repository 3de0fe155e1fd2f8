// Marks a function of a simulator library as one of its C entry points.
#pragma once

#define SIMECF_EXPORTA extern "C" __attribute__((visibility("default")))
