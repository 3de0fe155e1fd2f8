// The simulated-printer terminal of the facade's tests, built into this executable too.
#include "../ecf/EcfTeste.cpp"
