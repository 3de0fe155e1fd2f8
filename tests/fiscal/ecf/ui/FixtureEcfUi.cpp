// The fiscal-printer fixture of the facade tests, shared with the fiscal screens' tests.
#include "../EcfTeste.cpp"
