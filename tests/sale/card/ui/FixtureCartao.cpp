// The tab-card terminal fixture of the folder above, shared by the screen tests.
#include "../CartaoTeste.cpp"
