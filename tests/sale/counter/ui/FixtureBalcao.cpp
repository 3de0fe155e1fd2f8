// The counter terminal fixture of the folder above, shared by the dialog tests.
#include "../BalcaoTeste.cpp"
