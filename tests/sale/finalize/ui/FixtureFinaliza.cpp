// The counter terminal fixture (fiscal printer simulator, counter module), shared with the
// counter tests: the payment screen is driven on a counter sale opened through it.
#include "../../counter/BalcaoTeste.cpp"
