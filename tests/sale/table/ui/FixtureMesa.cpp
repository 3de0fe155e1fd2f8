// The table terminal fixture of the folder above, shared by the screen tests.
#include "../MesaTeste.cpp"
