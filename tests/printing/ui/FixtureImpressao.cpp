// The printing tests' store fixture, shared with the screens of this folder.
#include "../ImpressaoFixture.cpp"
